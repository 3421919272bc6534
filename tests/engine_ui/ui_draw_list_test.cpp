#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/components.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_textures.h"
#include "ui_fixture.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec4;

// The pixel bounding box (x0, y0, x1, y1) of some vertices.
Vec4 Bounds(const std::vector<eng::UiDrawVertex>& v, size_t first = 0, size_t count = SIZE_MAX) {
  // Starts with an inside-out box, so the first vertex sets both corners; with no vertices the box
  // stays inside out and fails a comparison.
  Vec2 lo(1e9f), hi(-1e9f);
  for (size_t i = first; i < std::min(v.size(), first + count); ++i)
    lo = glm::min(lo, v[i].position), hi = glm::max(hi, v[i].position);
  return Vec4(lo, hi);
}

void ExpectBounds(const Vec4& got, const Vec4& want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << "component " << i;
}

class UiDrawList : public test::UiFixture {
 protected:
  void SetUp() override {
    text_ = eng::TextRasterizer::create(engine_->log());
    root_ = canvas("Canvas");
  }
  // Returns the component so that a test can still set a sprite or corner radius before build().
  eng::UiImage* image(const char* name, eng::GameObject* parent, Vec2 local, Vec2 size, Color color = Color(1.0f)) {
    eng::UiImage* i = element(name, parent, local, size)->addComponent<eng::UiImage>();
    i->color = color;
    return i;
  }
  std::vector<eng::UiBatch> build() {
    frames(1);  // lays the canvases out
    return eng::BuildUiDrawList(scene(), engine_->screenSize(), *text_);
  }
  std::unique_ptr<eng::TextRasterizer> text_;
  eng::GameObject* root_ = nullptr;
};

TEST_F(UiDrawList, ImageBecomesTwoTrianglesInWindowPixels) {
  image("Image", root_, {100, 0}, {200, 100}, Color(1, 0, 0, 1));
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].texture, nullptr);
  ASSERT_EQ(batches[0].vertices.size(), 6u);
  // The centre is 270 + 100 × 0.5 = 320 across and 480 up, and the size is 100 × 50 pixels.
  ExpectBounds(Bounds(batches[0].vertices), {270, 455, 370, 505});
  EXPECT_EQ(batches[0].vertices[0].color, Color(1, 0, 0, 1));
}

TEST_F(UiDrawList, CanvasesDrawBySortOrderThenTreeOrder) {
  eng::GameObject* top = canvas("Top", 3);
  // Created before the other images but expected last, because its canvas has sort order 3 and
  // root_ has 0. Within root_, a parent comes before its child, and the child before the parent's
  // next sibling.
  image("OnTop", top, {0, 0}, {10, 10}, Color(0, 0, 1, 1));
  eng::GameObject* parent = element("Parent", root_, {0, 0}, {10, 10});
  parent->addComponent<eng::UiImage>()->color = Color(1, 0, 0, 1);
  image("Child", parent, {0, 0}, {10, 10}, Color(0, 1, 0, 1));
  image("Sibling", root_, {0, 0}, {10, 10}, Color(1, 1, 0, 1));
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);  // one plain texture: a single draw
  const auto& v = batches[0].vertices;
  ASSERT_EQ(v.size(), 24u);
  EXPECT_EQ(v[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(v[6].color, Color(0, 1, 0, 1));
  EXPECT_EQ(v[12].color, Color(1, 1, 0, 1));
  EXPECT_EQ(v[18].color, Color(0, 0, 1, 1));
}

TEST_F(UiDrawList, NeighboursMergeOnlyWhenTextureAndBlendMatch) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->texture = std::make_shared<eng::Texture>();
  sprite->uvRect = {0.25f, 0.5f, 0.5f, 0.25f};
  image("A", root_, {0, 0}, {10, 10});
  image("B", root_, {0, 0}, {10, 10});
  image("C", root_, {0, 0}, {10, 10})->sprite = sprite;
  image("D", root_, {0, 0}, {10, 10})->sprite = sprite;
  image("E", root_, {0, 0}, {10, 10});
  const auto batches = build();
  // A and B merge, then C and D. E has the same look as A and B but starts a third batch, since
  // joining them would draw it before C and D.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].vertices.size(), 12u);
  EXPECT_EQ(batches[1].texture, sprite->texture);
  EXPECT_EQ(batches[1].vertices.size(), 12u);
  EXPECT_EQ(batches[2].vertices.size(), 6u);
  // The sprite's part of the texture: u 0.25..0.75, v 0.5..0.75.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const auto& v : batches[1].vertices) lo = glm::min(lo, v.uv), hi = glm::max(hi, v.uv);
  EXPECT_EQ(lo, Vec2(0.25f, 0.5f));
  EXPECT_EQ(hi, Vec2(0.75f, 0.75f));
}

TEST_F(UiDrawList, HiddenTransparentAndDestroyedAreSkipped) {
  image("Hidden", root_, {0, 0}, {10, 10})->gameObject()->setActive(false);
  image("Clear", root_, {0, 0}, {10, 10}, Color(1, 1, 1, 0));
  eng::GameObject* gone = image("Gone", root_, {0, 0}, {10, 10})->gameObject();
  image("Off", root_, {0, 0}, {10, 10})->setEnabled(false);
  eng::GameObject* hiddenCanvas = canvas("HiddenCanvas");
  image("Under", hiddenCanvas, {0, 0}, {10, 10});
  // The frame comes before the last two changes, and the list is built directly and not through
  // build(). No step runs after destroy(), so the builder itself has to pass over the object at
  // once.
  frames(1);
  hiddenCanvas->setActive(false);
  scene().destroy(gone);
  EXPECT_TRUE(eng::BuildUiDrawList(scene(), engine_->screenSize(), *text_).empty());
}

TEST_F(UiDrawList, PressedButtonShrinksWithItsChildren) {
  int clicks = 0;
  eng::UiButton* b = button("Button", root_, {0, 0}, {200, 100}, clicks);
  image("Label", b->gameObject(), {0, 0}, {200, 100});
  // The press is handled in the frame that build() runs. The label covers the whole button, yet
  // the press must still reach the button beneath it.
  input().press({270, 480});
  const auto batches = build();
  ASSERT_TRUE(b->pressed());
  ASSERT_EQ(batches.size(), 1u);
  // 100 × 50 pixels at 0.94 about the centre (270, 480).
  ExpectBounds(Bounds(batches[0].vertices, 0, 6), {223, 456.5f, 317, 503.5f});
  ExpectBounds(Bounds(batches[0].vertices, 6, 6), {223, 456.5f, 317, 503.5f});
}

TEST_F(UiDrawList, PreserveAspectLetterboxes) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->size = {100, 50};
  eng::UiImage* i = image("Picture", root_, {0, 0}, {200, 200});
  i->sprite = sprite;
  i->preserveAspect = true;
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);
  // The 2:1 picture fills the 100 pixel width of the square and gets a height of 50, centred on y
  // = 480.
  ExpectBounds(Bounds(batches[0].vertices), {220, 455, 320, 505});
}

TEST_F(UiDrawList, RoundedRectangleKeepsItsBoundsWithSoftCorners) {
  image("Panel", root_, {0, 0}, {400, 200})->cornerRadius = 40;
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_NE(batches[0].texture, nullptr);
  const auto& t = *batches[0].texture;
  ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width * t.height * 4));
  // Three by three quads, six vertices each, so the corners can keep their shape while the parts
  // between them stretch.
  EXPECT_EQ(batches[0].vertices.size(), 9u * 6u);
  ExpectBounds(Bounds(batches[0].vertices), {170, 430, 370, 530});
  // The texture's corner is clear and its middle solid.
  EXPECT_EQ(t.rgba[3], 0);
  EXPECT_EQ(t.rgba[((t.height / 2) * t.width + t.width / 2) * 4 + 3], 255);
}

// A text with a backdrop reads over anything: a rounded panel behind its glyphs, a little
// larger than them, fading with the text.
TEST_F(UiDrawList, ABackdropLiesBehindTheWholeTextAndFadesWithIt) {
  eng::UiText* text = element("Message", root_, {0, 0}, {600, 200})->addComponent<eng::UiText>();
  text->text = "Nothing to undo:\nmatched tiles stay matched.";
  text->fontSize = 50.0f;
  text->color = Color(1.0f, 1.0f, 1.0f, 0.5f);
  text->backdrop = Color(0.0f, 0.1f, 0.2f, 0.8f);
  const auto batches = build();
  ASSERT_GE(batches.size(), 2u);
  ASSERT_EQ(batches[0].texture, eng::RoundedCornerTexture()) << "the panel comes first, under the glyphs";
  ASSERT_EQ(batches[0].vertices.size(), 9u * 6u);
  EXPECT_EQ(batches[0].vertices[0].color, Color(0.0f, 0.1f, 0.2f, 0.4f));
  Vec4 glyphs(1e9f, 1e9f, -1e9f, -1e9f);
  for (size_t b = 1; b < batches.size(); ++b) {
    const Vec4 g = Bounds(batches[b].vertices);
    glyphs = Vec4(glm::min(Vec2(glyphs), Vec2(g)), glm::max(Vec2(glyphs.z, glyphs.w), Vec2(g.z, g.w)));
  }
  const Vec4 panel = Bounds(batches[0].vertices);
  EXPECT_LT(panel.x, glyphs.x - 5.0f);
  EXPECT_LT(panel.y, glyphs.y - 2.0f);
  EXPECT_GT(panel.z, glyphs.z + 5.0f);
  EXPECT_GT(panel.w, glyphs.w + 2.0f);
  text->text.clear();
  EXPECT_TRUE(build().empty()) << "no text, no panel";
}

TEST_F(UiDrawList, ScrollViewShowsItsContentOnlyInside) {
  // View: pixels 220..320 × 430..530; the image straddles its right edge.
  eng::GameObject* view = element("View", root_, {0, 0}, {200, 200});
  view->addComponent<eng::ScrollView>();
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->texture = std::make_shared<eng::Texture>();
  image("Item", view, {100, 0}, {200, 100})->sprite = sprite;  // pixels 270..370 × 455..505
  // Lies 500 pixels above the view's centre. It has no sprite, so if it were drawn it would need a
  // batch of its own and the count below would be 2.
  image("Outside", view, {0, 1000}, {50, 50});
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);
  ExpectBounds(Bounds(batches[0].vertices), {270, 455, 320, 505});
  // Texture coordinates are cut with the quad: half the picture shows.
  float uMax = 0.0f;
  for (const auto& v : batches[0].vertices) uMax = std::max(uMax, v.uv.x);
  EXPECT_NEAR(uMax, 0.5f, 1e-4f);
}

TEST_F(UiDrawList, ParticlesUnderACanvasAreQuadsInPixels) {
  eng::GameObject* fx = scene().create("Effect", root_);
  fx->setLocalPosition({200, 0, 0});
  auto* p = fx->addComponent<eng::ParticleSystem>();
  p->burstCount = 5;
  // Without speed the particles stay at the emitter, which is at 270 + 200 × 0.5 = 370 pixels
  // across.
  p->startSpeed = 0.0f;
  p->startSize = 40.0f;
  p->additive = true;
  const auto batches = build();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].additive);
  EXPECT_NE(batches[0].texture, nullptr);
  ASSERT_EQ(batches[0].vertices.size(), 5u * 6u);
  const Vec4 b = Bounds(batches[0].vertices, 0, 6);
  // Compares with the particle's current size and not with startSize, so the check holds even if
  // the size has changed during the frame.
  EXPECT_NEAR(b.z - b.x, p->particles()[0].size * 0.5f, 0.01f);  // canvas scale 0.5
  EXPECT_NEAR((b.x + b.z) * 0.5f, 370.0f, 0.01f);
}

}  // namespace
