#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using eng::Vec2;

// 540 × 960 window: canvas scale 0.5, centre (270, 480).
class ButtonInput : public test::UiFixture {
 protected:
  void SetUp() override {
    root_ = canvas("Canvas");
    // 200 × 100 reference units at (0, 0): pixels x 220..320, y 455..505.
    ok_ = button("Ok", root_, {0, 0}, {200, 100}, clicks_);
    frames(1);
  }
  eng::GameObject* root_ = nullptr;
  eng::UiButton* ok_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonInput, PressAndReleaseInsideClicksOnce) {
  input().press({270, 480});
  input().moveTo({300, 490});
  input().release({300, 490});
  frames(5);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(ok_->pressed());
}

TEST_F(ButtonInput, HeldButtonIsPressedAndOverUi) {
  input().press({270, 480});
  frames(2);
  EXPECT_TRUE(ok_->pressed());
  EXPECT_TRUE(engine_->ui().pointerOverUi());
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonInput, SlidingOffShowsTheButtonReleased) {
  input().press({270, 480});
  input().moveTo({270, 700});
  frames(2);
  EXPECT_FALSE(ok_->pressed());
  input().moveTo({280, 490});
  frames(1);
  EXPECT_TRUE(ok_->pressed());
}

TEST_F(ButtonInput, ReleaseOutsideCancels) {
  input().press({270, 480});
  input().moveTo({270, 700});
  input().release({270, 700});
  frames(5);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(ok_->pressed());
  EXPECT_FALSE(engine_->ui().pointerOverUi());
}

TEST_F(ButtonInput, PressOutsideThenReleaseInsideDoesNotClick) {
  input().press({50, 50});
  input().moveTo({270, 480});
  input().release({270, 480});
  frames(5);
  EXPECT_EQ(clicks_, 0);
}

struct Disabled {
  const char* what;
  void (*apply)(eng::UiButton&);
};

class DisabledButton : public ButtonInput, public ::testing::WithParamInterface<Disabled> {};

TEST_P(DisabledButton, IgnoresTaps) {
  eng::GameObject* object = ok_->gameObject();
  GetParam().apply(*ok_);
  input().tap({270, 480});
  frames(4);
  EXPECT_EQ(clicks_, 0) << GetParam().what;
  // A destroyed button is gone with its object at the end of the frame: nothing left to ask.
  if (engine_->scene().contains(object)) {
    EXPECT_FALSE(ok_->pressed());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DisabledButton,
    ::testing::Values(Disabled{"inactive object", [](eng::UiButton& b) { b.gameObject()->setActive(false); }},
                      Disabled{"inactive parent", [](eng::UiButton& b) { b.gameObject()->parent()->setActive(false); }},
                      Disabled{"not interactable", [](eng::UiButton& b) { b.interactable = false; }},
                      Disabled{"destroyed", [](eng::UiButton& b) { b.gameObject()->scene().destroy(b.gameObject()); }}));

TEST_F(ButtonInput, TopmostCanvasWinsWhateverTheCreationOrder) {
  int backClicks = 0, frontClicks = 0;
  eng::GameObject* front = canvas("Front", 5);
  eng::GameObject* back = canvas("Back", -1);
  button("FrontButton", front, {0, 0}, {100, 100}, frontClicks);
  button("BackButton", back, {0, 0}, {100, 100}, backClicks);
  input().tap({270, 480});
  frames(4);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(clicks_, 0);  // the sortOrder 0 canvas lies between them
}

TEST_F(ButtonInput, LaterSiblingIsOnTop) {
  int coverClicks = 0;
  button("Cover", root_, {0, 0}, {100, 100}, coverClicks);
  input().tap({270, 480});
  frames(4);
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(clicks_, 0);
}

// An icon on a button is part of it: a tap on the icon clicks the button.
TEST_F(ButtonInput, ChildImageClicksItsButton) {
  eng::GameObject* icon = element("Icon", ok_->gameObject(), {0, 0}, {50, 50});
  icon->addComponent<eng::UiImage>();
  input().tap({270, 480});
  frames(4);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonInput, ImageWithoutRaycastDoesNotBlock) {
  eng::GameObject* glow = element("Glow", root_, {0, 0}, {400, 400});
  glow->addComponent<eng::UiImage>()->raycastTarget = false;
  input().tap({270, 480});
  frames(4);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonInput, ClickHandlerMayDestroyTheButton) {
  ok_->onClick = [this] {
    ++clicks_;
    scene().destroy(ok_->gameObject());
  };
  input().tap({270, 480});
  input().tap({270, 480});
  frames(6);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
