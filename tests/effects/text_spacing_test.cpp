// Letter spacing on the UI text stream (six vertices a character): lines and
// their line feeds, negative and empty cases, characters counted as the text
// mesh counts them (multi-byte UTF-8, emoji, variation selectors), and the
// spaced text in the real UI pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/text_spacing.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_text_mesh.h"
#include "engine/ui/utf8.h"

namespace {

class Spacing : public ::testing::Test {
 protected:
  Spacing() {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = "English";
    engine = std::make_unique<eng::Engine>(std::move(services));
  }
  // A text element with spacing, on a canvas (so the UI pass draws it).
  TextSpacing* Spaced(const std::string& text, float spacing, eng::UiText::Align align = eng::UiText::Align::Left) {
    eng::GameObject* canvas = engine->scene().create("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* o = engine->scene().create("Label", canvas);
    o->addComponent<eng::UiRect>()->size = {900.0f, 200.0f};
    label = o->addComponent<eng::UiText>();
    label->text = text;
    label->align = align;
    auto* spaced = o->addComponent<TextSpacing>();
    spaced->_textSpacing = spacing;
    return spaced;
  }
  // Six vertices per character at x = 10 × the character's place, as a stream would hold them.
  static std::vector<eng::UiVertex> Stream(int characters) {
    std::vector<eng::UiVertex> stream;
    for (int k = 0; k < characters; ++k)
      for (int p = 0; p < 6; ++p) stream.push_back({eng::Vec3(10.0f * k + (p % 2), 0.0f, 0.0f), {}, eng::Color(1.0f)});
    return stream;
  }
  // How far each character's six vertices moved (all six must agree).
  static std::vector<float> Shifts(const std::vector<eng::UiVertex>& before, const std::vector<eng::UiVertex>& after) {
    std::vector<float> shifts;
    for (size_t k = 0; k * 6 < after.size(); ++k) {
      const float d = after[k * 6].position.x - before[k * 6].position.x;
      for (int p = 1; p < 6; ++p) EXPECT_FLOAT_EQ(after[k * 6 + p].position.x - before[k * 6 + p].position.x, d);
      shifts.push_back(d);
    }
    return shifts;
  }
  std::vector<float> ShiftsOf(TextSpacing& spaced, int characters) {
    const std::vector<eng::UiVertex> before = Stream(characters);
    std::vector<eng::UiVertex> after = before;
    spaced.ModifyMesh(after);
    return Shifts(before, after);
  }

  std::unique_ptr<eng::Engine> engine;
  eng::UiText* label = nullptr;
};

struct SpacingCase {
  const char* name;
  std::string text;
  float spacing;
  std::vector<float> shifts;  // per character of the stream, line feeds included
};

class SpacingCases : public Spacing, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(SpacingCases, EachCharacterMovesBySpacingTimesItsPlaceInItsLine) {
  const SpacingCase& c = GetParam();
  TextSpacing* spaced = Spaced(c.text, c.spacing);
  EXPECT_EQ(ShiftsOf(*spaced, static_cast<int>(c.shifts.size())), c.shifts);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpacingCases,
    ::testing::Values(
        SpacingCase{"TwoLetters", "ab", 2.0f, {0.0f, 2.0f}},
        // The line feed ending line one is its third character; line two starts again from 0.
        SpacingCase{"TwoLinesOfTwo", "ab\ncd", 2.0f, {0.0f, 2.0f, 4.0f, 0.0f, 2.0f}},
        SpacingCase{"AnEmptyLineBetween", "ab\n\ncd", 1.0f, {0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1.0f}},
        SpacingCase{"NegativeDrawsThemCloser", "abc", -3.0f, {0.0f, -3.0f, -6.0f}},
        // Three bytes each; the emoji's variation selector has no quad and takes no place.
        SpacingCase{"MultiByte", "日本語", 2.0f, {0.0f, 2.0f, 4.0f}},
        SpacingCase{"EmojiWithSelector", "❤️ok", 1.5f, {0.0f, 1.5f, 3.0f}},
        SpacingCase{"EmojiSequence", "👩‍🍳!", 1.0f, {0.0f, 1.0f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spacing, AnEmptyTextOrStreamIsLeftUntouched) {
  TextSpacing* spaced = Spaced("", 5.0f);
  std::vector<eng::UiVertex> none;
  spaced->ModifyMesh(none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(ShiftsOf(*spaced, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(Spacing, AnOffBehaviourLeavesTheStreamAsItIs) {
  TextSpacing* spaced = Spaced("abc", 5.0f);
  spaced->setEnabled(false);
  EXPECT_EQ(ShiftsOf(*spaced, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(Spacing, WithoutATextElementItSaysSoAndChangesNothing) {
  auto* spaced = engine->scene().create("Bare")->addComponent<TextSpacing>();
  EXPECT_EQ(ShiftsOf(*spaced, 2), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(engine->log().contains("Missing Text component"));
}

TEST_F(Spacing, KeptCentredEveryLineMovesBackByHalfItsGrowth) {
  TextSpacing* spaced = Spaced("abc\nde", 4.0f, eng::UiText::Align::Center);
  spaced->keepCentred = true;
  // Line one grows by 8 (back 4), the feed is its fourth character; line two grows by 4 (back 2).
  EXPECT_EQ(ShiftsOf(*spaced, 6), (std::vector<float>{-4.0f, 0.0f, 4.0f, 8.0f, -2.0f, 2.0f}));
}

// The real layout gives one quad per character as counted here, so the stream
// and the spacing stay in step on mixed text.
TEST_F(Spacing, TheMeshBuilderHasOneQuadPerCountedCharacter) {
  auto text = eng::TextRasterizer::create(engine->log());
  for (const std::string s : {"Tripile  三消方塊 🧩", "❤️ a\n日本", "👩‍🍳x", "e\xcc\x81t"}) {
    const eng::TextLayout layout = text->layout(s, 48.0f, 0, false, 1.0f);
    eng::UiText widget;
    widget.text = s;
    const auto stream = eng::BuildTextStream(layout, widget, eng::Vec4(0.0f, 0.0f, 900.0f, 100.0f), 1.0f);
    EXPECT_EQ(stream.size(), 6 * eng::LaidOutCharacters(s).size()) << s;
  }
}

TEST_F(Spacing, TheUiPassDrawsTheTextWiderBySpacingPerGap) {
  auto widthOf = [&](float spacing) {
    Spaced("Saved", spacing);
    engine->step();
    auto text = eng::TextRasterizer::create(engine->log());
    float lo = 1e9f, hi = -1e9f;
    for (const eng::UiBatch& b : eng::BuildUiDrawList(engine->scene(), engine->screenSize(), *text))
      for (const eng::UiDrawVertex& v : b.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    for (eng::GameObject* root : std::vector<eng::GameObject*>(engine->scene().roots())) engine->scene().destroy(root);
    engine->step();
    return hi - lo;
  };
  const float plain = widthOf(0.0f);
  // Four gaps of 10 reference units; the 540-wide window shows half a pixel per unit.
  EXPECT_NEAR(widthOf(10.0f) - plain, 4 * 10.0f * 0.5f, 0.5f);
}

}  // namespace
