/*
 * Checks text from UTF-8 string to glyph quads, and from there to the vertices of the UI draw
 * list. The layout tests call the rasteriser directly and rely on one quad per character, blank
 * ones included, so they can pick glyphs by index. The drawing tests place a label on a half-scale
 * canvas and look at the vertices before and after a mesh modifier. Tests that need a font file
 * skip themselves when it is not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace {

using eng::Vec2;

constexpr const char* kTextFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool Has(const char* file) { return std::filesystem::exists(file); }
bool Visible(const eng::GlyphQuad& g) { return g.texture && g.max.x > g.min.x && g.max.y > g.min.y; }

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here also keeps the test body from running, so no test meets the null text_ left by
    // the early return.
    if (!Has(kTextFont)) GTEST_SKIP() << "no " << kTextFont;
    log_.setEchoToStderr(false);
    text_ = eng::TextRasterizer::create(log_);
  }
  eng::TextLayout layout(const std::string& s, float px = 48.0f, int align = -1) {
    return text_->layout(s, px, align, false, 1.0f);
  }
  // Declared before text_, so it is destroyed after the rasteriser that was created with it.
  eng::Log log_;
  std::unique_ptr<eng::TextRasterizer> text_;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChineseText : public TextLayout, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChineseText, EveryCharacterHasAGlyph) {
  const std::string s = GetParam();
  const eng::TextLayout l = layout(s);
  // Counts code points, not bytes: the four characters of the last string take twelve bytes and
  // must give four glyphs.
  ASSERT_EQ(l.glyphs.size(), eng::DecodeUtf8(s).size());
  for (const auto& g : l.glyphs) {
    EXPECT_TRUE(Visible(g));
    EXPECT_FALSE(g.colored);
    // Chinese characters are about one em wide.
    EXPECT_GT(g.max.x - g.min.x, 30.0f);
    EXPECT_LT(g.max.x - g.min.x, 50.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Traditional, ChineseText,
                         ::testing::Values("已無空間可放置", "此區域無可選擇的牌", "最高分數"));

TEST_F(TextLayout, SpacesAndLineFeedsKeepTheirPlaceWithEmptyQuads) {
  const eng::TextLayout l = layout("a b\ncd");
  // By index: 0 is a, 1 the space, 2 b, 3 the line feed, 4 c and 5 d.
  ASSERT_EQ(l.glyphs.size(), 6u);
  EXPECT_FALSE(Visible(l.glyphs[1]));
  EXPECT_FALSE(Visible(l.glyphs[3]));
  EXPECT_GT(l.glyphs[2].min.x, l.glyphs[0].max.x);  // the space advanced the pen
  // The second line lies one line lower and starts again at the left.
  EXPECT_LT(l.glyphs[4].max.y, l.glyphs[0].min.y);
  EXPECT_LT(l.glyphs[4].min.x, l.glyphs[2].min.x);
  EXPECT_GT(l.size.y, 80.0f);
}

TEST_F(TextLayout, AlignmentPlacesEachLineAroundTheAnchor) {
  // -1, 0 and 1 align left, centre and right. In the string below, glyphs 0 to 8 are the first
  // line, 9 is the line feed, and 10 and 11 are the second line.
  for (int align : {-1, 0, 1}) {
    const eng::TextLayout l = layout("wide line\nab", 40.0f, align);
    const auto& first = l.glyphs.front();
    const auto& last = l.glyphs.back();
    if (align < 0) {
      EXPECT_NEAR(l.glyphs[10].min.x, first.min.x, 4.0f);
    }
    if (align > 0) {
      EXPECT_NEAR(last.max.x, l.glyphs[8].max.x, 4.0f);
    }
    // Centred lines reach equally far to both sides of x = 0, so the left and right edges of each
    // line add up to about zero.
    if (align == 0) {
      EXPECT_NEAR(first.min.x + l.glyphs[8].max.x, 0.0f, 4.0f);
      EXPECT_NEAR(l.glyphs[10].min.x + last.max.x, 0.0f, 4.0f);
    }
    EXPECT_GT(l.size.x, 150.0f);
  }
}

TEST_F(TextLayout, SizeScalesTheQuads) {
  const eng::TextLayout small = layout("Hi", 20.0f), big = layout("Hi", 80.0f);
  EXPECT_NEAR(big.size.x / small.size.x, 4.0f, 0.3f);
  EXPECT_NEAR((big.glyphs[0].max.y - big.glyphs[0].min.y) / (small.glyphs[0].max.y - small.glyphs[0].min.y), 4.0f,
              0.4f);
}

TEST_F(TextLayout, GlyphsAreRenderedOnceAndShared) {
  const eng::TextLayout a = layout("ABA", 47.0f), b = layout("A", 48.0f);
  // Equal texture rectangles mean that both quads show the same picture in the atlas, not two
  // renderings of it.
  EXPECT_EQ(a.glyphs[0].uvRect, a.glyphs[2].uvRect);
  EXPECT_EQ(a.glyphs[0].uvRect, b.glyphs[0].uvRect);  // 47 and 48 share a size bucket
  EXPECT_EQ(a.glyphs[0].texture, a.glyphs[1].texture);
}

TEST_F(TextLayout, EmojiKeepTheirColoursBesideText) {
  if (!Has(kEmojiFont)) GTEST_SKIP() << "no " << kEmojiFont;
  // The literal is split before B because B is a hex digit and would otherwise be read as part of
  // the \x8F escape. The string has five code points and gives four quads: unlike a space, the
  // variation selector does not even leave an empty one.
  const eng::TextLayout l = layout("A\xF0\x9F\x98\x80\xE2\x9D\xA4\xEF\xB8\x8F" "B");  // A😀❤️B
  ASSERT_EQ(l.glyphs.size(), 4u);  // the variation selector draws nothing
  EXPECT_FALSE(l.glyphs[0].colored);
  EXPECT_TRUE(l.glyphs[1].colored);
  EXPECT_TRUE(l.glyphs[2].colored);
  EXPECT_FALSE(l.glyphs[3].colored);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Visible(l.glyphs[i])) << i;
  for (size_t i = 1; i < 4; ++i) EXPECT_GE(l.glyphs[i].min.x, l.glyphs[i - 1].max.x - 2.0f) << i;
  // A colour glyph holds colour, not just white coverage.
  const auto& g = l.glyphs[1];
  const auto& t = *g.texture;
  int coloured = 0;
  // uvRect holds x, y, width and height as fractions of the page; multiplying by the page size
  // gives the texels that belong to this glyph alone.
  for (int y = int(g.uvRect.y * t.height); y < int((g.uvRect.y + g.uvRect.w) * t.height); ++y)
    for (int x = int(g.uvRect.x * t.width); x < int((g.uvRect.x + g.uvRect.z) * t.width); ++x) {
      const unsigned char* p = &t.rgba[(y * t.width + x) * 4];
      // Adds 1 for each texel that is mostly opaque and low in blue; bytes 2 and 3 are blue and
      // alpha.
      coloured += p[3] > 128 && p[2] < 100;  // yellow: little blue
    }
  EXPECT_GT(coloured, 100);
  // Scaled from the single bitmap size to about the text's em.
  EXPECT_NEAR(g.max.y - g.min.y, 48.0f, 10.0f);
}

TEST_F(TextLayout, EmojiSequencesDrawTheirPartsWithoutMarks) {
  if (!Has(kEmojiFont)) GTEST_SKIP() << "no " << kEmojiFont;
  // 🀄 (a mahjong tile), then 👩‍👧: woman, zero-width joiner, girl.
  const eng::TextLayout l = layout("\xF0\x9F\x80\x84\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
  // Four code points give three glyphs: the joiner gets no quad, and woman and girl stay two
  // separate pictures.
  ASSERT_EQ(l.glyphs.size(), 3u);
  for (const auto& g : l.glyphs) {
    EXPECT_TRUE(g.colored);
    EXPECT_TRUE(Visible(g));
  }
}

// Uses no fixture, so it also runs where the fonts are absent; create must still return an object,
// as it is used at once.
TEST(TextWithoutFonts, EmptyStringsAndSizesGiveEmptyLayouts) {
  eng::Log log;
  log.setEchoToStderr(false);
  auto text = eng::TextRasterizer::create(log);
  EXPECT_TRUE(text->layout("", 48.0f, 0, false, 1.0f).glyphs.empty());
  EXPECT_TRUE(text->layout("abc", 0.0f, 0, false, 1.0f).glyphs.empty());
  EXPECT_TRUE(text->layout("abc", -5.0f, 0, false, 1.0f).glyphs.empty());
}

// --- UI text through the draw list ---

class UiTextDraw : public test::UiFixture {
 protected:
  void SetUp() override {
    if (!Has(kTextFont)) GTEST_SKIP() << "no " << kTextFont;
    raster_ = eng::TextRasterizer::create(engine_->log());
    eng::GameObject* root = canvas("Canvas");
    eng::GameObject* o = element("Label", root, {0, 0}, {800, 200});
    text_ = o->addComponent<eng::UiText>();
    text_->text = "Hello";
    text_->fontSize = 60.0f;
    text_->color = eng::Color(0.2f, 0.4f, 0.6f, 1.0f);
    frames(1);
  }
  // Joins the batches in draw order, so six vertices in a row belong to one character and the
  // index gives its place in the text.
  std::vector<eng::UiDrawVertex> drawn() {
    std::vector<eng::UiDrawVertex> all;
    for (const auto& b : eng::BuildUiDrawList(scene(), engine_->screenSize(), *raster_))
      all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
  }
  std::unique_ptr<eng::TextRasterizer> raster_;
  eng::UiText* text_ = nullptr;
};

TEST_F(UiTextDraw, ModifierSeesSixVerticesPerCharacterAndMovesTheDrawing) {
  const auto plain = drawn();
  ASSERT_EQ(plain.size(), 30u);
  for (const auto& v : plain) EXPECT_EQ(v.color, text_->color);

  size_t seen = 0;
  text_->meshModifier = [&](std::vector<eng::UiVertex>& vh) {
    seen = vh.size();
    // Starts at 6 to leave the first letter in place. The integer division gives the letter's
    // index, so the last of the five moves by 40 units, or 20 pixels.
    for (size_t i = 6; i < vh.size(); ++i) vh[i].position.x += 10.0f * float(i / 6);  // spread the letters
  };
  const auto spread = drawn();
  EXPECT_EQ(seen, 30u);
  ASSERT_EQ(spread.size(), 30u);
  for (size_t i = 0; i < 30; ++i) {
    // 10 reference units are 5 pixels at canvas scale 0.5.
    EXPECT_NEAR(spread[i].position.x - plain[i].position.x, 5.0f * float(i / 6), 1e-3f) << i;
    EXPECT_EQ(spread[i].position.y, plain[i].position.y);
  }
}

TEST_F(UiTextDraw, LineFeedsAndSpacesCountInTheStream) {
  text_->text = "ab c\nd";
  size_t seen = 0;
  text_->meshModifier = [&](std::vector<eng::UiVertex>& vh) { seen = vh.size(); };
  // Called only to run the modifier. Six characters, with the space and the line feed among them,
  // make 36 vertices.
  drawn();
  EXPECT_EQ(seen, 36u);
}

TEST_F(UiTextDraw, TextIsCentredInItsRect) {
  const eng::Vec4 lo_hi = [&] {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : drawn()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return eng::Vec4(lo, hi);
  }();
  EXPECT_NEAR((lo_hi.x + lo_hi.z) * 0.5f, 270.0f, 3.0f);
  EXPECT_NEAR((lo_hi.y + lo_hi.w) * 0.5f, 480.0f, 8.0f);
  EXPECT_NEAR(lo_hi.w - lo_hi.y, 30.0f * 0.75f, 6.0f);  // "Hello" at 30 pixels: cap and ascender height
}

TEST_F(UiTextDraw, OutlineDrawsTheGlyphsAroundInItsColour) {
  text_->outlineColor = eng::Color(0, 0, 0, 1);
  const auto v = drawn();
  // Nine copies of the 30 vertices: the text itself and eight for the outline. The outline comes
  // first in the list so that the text is drawn over it.
  ASSERT_EQ(v.size(), 30u * 9u);
  EXPECT_EQ(v.front().color, eng::Color(0, 0, 0, 1));
  EXPECT_EQ(v.back().color, text_->color);
}

}  // namespace
