// The fonts text is drawn with: found through fontconfig for each need, both
// Chinese scripts among them, and the packaged files where fontconfig has none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/text_fonts.h"
#include "temp_folder.h"

namespace {

using eng::FindFontFace;
using eng::FontNeed;

std::string FileName(const eng::FontFace& face) { return std::filesystem::path(face.file).filename().string(); }

// The machine's fonts are the Noto packages the set-up installs.
TEST(TextFonts, FontconfigFindsAFaceForEachNeed) {
  EXPECT_EQ(FileName(FindFontFace(FontNeed::ChineseTraditional)), "NotoSansCJK-Regular.ttc");
  EXPECT_EQ(FindFontFace(FontNeed::ChineseTraditional).index, 3);
  EXPECT_EQ(FileName(FindFontFace(FontNeed::ChineseTraditional, true)), "NotoSansCJK-Bold.ttc");
  EXPECT_EQ(FindFontFace(FontNeed::ChineseSimplified).index, 2);
  EXPECT_EQ(FindFontFace(FontNeed::ChineseSimplified, true).index, 2);
  EXPECT_EQ(FileName(FindFontFace(FontNeed::Latin)), "NotoSans-Regular.ttf");
  EXPECT_EQ(FileName(FindFontFace(FontNeed::Latin, true)), "NotoSans-Bold.ttf");
  EXPECT_EQ(FileName(FindFontFace(FontNeed::Emoji)), "NotoColorEmoji.ttf");
}

TEST(TextFonts, EachScriptOfChineseHasItsFaceWithLatinAndEmojiBeside) {
  const eng::TextFonts& fonts = eng::SystemTextFonts(FontNeed::ChineseTraditional);
  EXPECT_EQ(fonts.regular.index, 3);
  EXPECT_FALSE(fonts.latin.empty());
  EXPECT_FALSE(fonts.emoji.empty());
  EXPECT_EQ(eng::SystemTextFonts(FontNeed::ChineseSimplified).regular.index, 2);
}

// A fontconfig that knows no fonts at all (a bare system, a sandbox) leaves the packaged files.
TEST(TextFontsDeathTest, WithoutFontconfigFontsThePackagedFilesServe) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempFolder folder;
  std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << folder.path()
                                       << "/none</dir><cachedir>" << folder.path() << "/cache</cachedir></fontconfig>\n";
  const std::string config = folder / "fonts.conf";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        const eng::FontFace chinese = FindFontFace(FontNeed::ChineseTraditional);
        const eng::FontFace emoji = FindFontFace(FontNeed::Emoji);
        const bool packaged = chinese.file == "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" &&
                              chinese.index == 3 && emoji.file == "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
        std::exit(packaged ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
