// The help page's paragraphs are laid out with as many lines as their texts
// have: in every language, each line fits the room the page gives it, so a
// translation never breaks into a line more and runs into the next paragraph.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "scenes/help_page.h"

namespace {

TEST(HelpPage, EveryParagraphKeepsItsLinesInEveryLanguage) {
  if (!std::filesystem::exists(eng::SystemTextFonts(eng::FontNeed::ChineseTraditional).regular.file))
    GTEST_SKIP() << "no fonts";
  eng::Log log;
  log.setEchoToStderr(false);
  auto rasterizer = eng::TextRasterizer::create(log);
  for (const texts::Language language :
       {texts::Language::English, texts::Language::Simplified, texts::Language::Traditional}) {
    rasterizer->setHanScript(language == texts::Language::Simplified ? eng::HanScript::Simplified
                                                                     : eng::HanScript::Traditional);
    for (const HelpParagraph& p : HelpParagraphs(language)) {
      const std::string text = texts::Text(language, p.english);
      const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
      const eng::TextLayout layout = rasterizer->layout(text, p.fontSize, -1, false, 1.0f, p.width);
      EXPECT_EQ(layout.lines, lines) << texts::CatalogueName(language) << ": " << text;
    }
  }
}

}  // namespace
