#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// A horizontal list: the view is 1000 × 600 reference units at the centre of a
// 540 × 960 window (pixels 20..520 × 330..630), its content slides from -2000 to 0.
class ScrollViewInput : public test::UiFixture {
 protected:
  void SetUp() override {
    eng::GameObject* root = canvas("Canvas");
    eng::GameObject* viewObject = element("List", root, {0, 0}, {1000, 600});
    content_ = scene().create("Content", viewObject);
    view_ = viewObject->addComponent<eng::ScrollView>();
    view_->content = content_;
    view_->minPosition = Vec2(-2000.0f, 0.0f);
    view_->maxPosition = Vec2(0.0f, 0.0f);
    item_ = button("Item", content_, {0, 0}, {200, 200}, clicks_);
    frames(1);
  }

  // Press at `from`, move in `steps` frames to `to`, release there.
  void drag(Vec2 from, Vec2 to, int steps) {
    input().press(from);
    for (int i = 1; i <= steps; ++i) input().moveTo(from + (to - from) * (float(i) / steps));
    input().release(to);
    frames(steps + 2);
  }

  eng::ScrollView* view_ = nullptr;
  eng::GameObject* content_ = nullptr;
  eng::UiButton* item_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScrollViewInput, DragMovesContentInReferenceUnits) {
  view_->decelerationRate = 0.0f;  // no glide: only the drag counts
  input().press({400, 480});
  input().moveTo({380, 480});  // past the threshold: the scroll starts here
  input().moveTo({330, 480});
  input().moveTo({330, 400});  // vertical motion is ignored
  frames(5);
  EXPECT_TRUE(view_->dragging());
  // Once scrolling, the content follows the finger from the press: 70 pixels at canvas scale 0.5.
  EXPECT_NEAR(content_->localPosition().x, -140.0f, 1e-3f);
  EXPECT_NEAR(content_->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollViewInput, ContentIsClampedToItsLimits) {
  view_->decelerationRate = 0.0f;
  drag({500, 480}, {30, 480}, 4);  // wants +940 px to the left per drag, three times
  drag({500, 480}, {30, 480}, 4);
  drag({500, 480}, {30, 480}, 4);
  EXPECT_NEAR(content_->localPosition().x, -2000.0f, 1e-3f);
  drag({30, 480}, {520, 480}, 4);
  drag({30, 480}, {520, 480}, 4);
  drag({30, 480}, {520, 480}, 4);
  EXPECT_NEAR(content_->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollViewInput, ReleaseKeepsGlidingAndSlowsDown) {
  drag({400, 480}, {200, 480}, 10);
  const float atRelease = content_->localPosition().x;
  const float speed0 = std::abs(view_->velocity.x);
  ASSERT_GT(speed0, 0.0f);
  EXPECT_LT(view_->velocity.x, 0.0f);
  frames(30);  // half a second
  const float after = content_->localPosition().x;
  EXPECT_LT(after, atRelease);  // kept moving the same way
  // decelerationRate 0.135: about 0.135^0.5 of the speed is left after half a second.
  EXPECT_NEAR(std::abs(view_->velocity.x) / speed0, std::sqrt(0.135f), 0.03f);
  frames(600);
  EXPECT_EQ(view_->velocity.x, 0.0f);
  const float rest = content_->localPosition().x;
  frames(10);
  EXPECT_EQ(content_->localPosition().x, rest);
}

TEST_F(ScrollViewInput, GlideStopsAtTheLimit) {
  view_->decelerationRate = 0.9f;
  drag({500, 480}, {100, 480}, 3);
  frames(600);
  EXPECT_NEAR(content_->localPosition().x, -2000.0f, 1e-3f);
  EXPECT_EQ(view_->velocity.x, 0.0f);
}

TEST_F(ScrollViewInput, ScrollingNeverClicks) {
  drag({300, 480}, {240, 480}, 6);  // the item follows the finger: the release lands on it
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(item_->pressed());
}

TEST_F(ScrollViewInput, SmallWobbleStillClicks) {
  drag({270, 480}, {274, 483}, 3);
  EXPECT_EQ(clicks_, 1);
  EXPECT_NEAR(content_->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollViewInput, PressOutsideTheViewDoesNotScroll) {
  drag({270, 800}, {100, 800}, 6);
  EXPECT_NEAR(content_->localPosition().x, 0.0f, 1e-3f);
  EXPECT_FALSE(view_->dragging());
}

// Content scrolled out of the view takes no taps there.
TEST_F(ScrollViewInput, ContentOutsideTheViewIsNotTappable) {
  item_->gameObject()->setLocalPosition({0, 400, 0});  // above the view's top edge (y 630)
  frames(1);
  input().tap({270, 680});
  frames(3);
  EXPECT_EQ(clicks_, 0);
  view_->clip = false;
  input().tap({270, 680});
  frames(3);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollViewInput, DialogOverTheListKeepsItStill) {
  eng::GameObject* dialog = canvas("Dialog", 1);
  element("Panel", dialog, {0, 0}, {1080, 1920})->addComponent<eng::UiImage>();
  drag({400, 480}, {200, 480}, 6);
  EXPECT_NEAR(content_->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollViewInput, TouchStopsAGlide) {
  drag({400, 480}, {200, 480}, 10);
  ASSERT_NE(view_->velocity.x, 0.0f);
  input().press({300, 480});
  frames(2);
  EXPECT_EQ(view_->velocity.x, 0.0f);
}

}  // namespace
