// The catalogues built into the program: each language's texts, the English
// that stands where a text has no translation, and each catalogue in its own
// script (a Simplified text pasted into the Traditional catalogue, or the
// other way round, would show the wrong characters to its readers).
#include <gtest/gtest.h>

#include <string>

#include "texts/catalogue.h"
#include "texts/po_file.h"

namespace {

using texts::Language;

struct TextCase {
  const char* context;
  const char* english;
  const char* simplified;
  const char* traditional;
};

const TextCase kTexts[] = {
    {"", "Settings", "设置", "設定"},
    {"", "Saved games", "存档", "存檔"},
    {"guide step", "Next", "下一步", "下一步"},
    {"next level", "Next", "下一关", "下一關"},
    {"", "Level %s", "第 %s 关", "第 %s 關"},
    {"", "Tripile", "三消方块", "三消方塊"},
    {"", "A text that no catalogue has", "A text that no catalogue has", "A text that no catalogue has"},
};

TEST(Catalogues, GiveEachLanguageItsTextAndTheEnglishWhereTheyHaveNone) {
  for (const TextCase& c : kTexts) {
    EXPECT_STREQ(texts::Text(Language::English, c.context, c.english), c.english);
    EXPECT_STREQ(texts::Text(Language::Simplified, c.context, c.english), c.simplified) << c.english;
    EXPECT_STREQ(texts::Text(Language::Traditional, c.context, c.english), c.traditional) << c.english;
  }
  // A text with a context is not the text without one.
  EXPECT_STREQ(texts::Text(Language::Simplified, "Next"), "Next");
}

TEST(Catalogues, AreWholeAndReadWithoutFaults) {
  const texts::PoFile* simplified = texts::Catalogue(Language::Simplified);
  const texts::PoFile* traditional = texts::Catalogue(Language::Traditional);
  ASSERT_NE(simplified, nullptr);
  ASSERT_NE(traditional, nullptr);
  EXPECT_EQ(texts::Catalogue(Language::English), nullptr);
  EXPECT_TRUE(simplified->errors().empty());
  EXPECT_TRUE(traditional->errors().empty());
  EXPECT_GT(simplified->size(), 100u);
  EXPECT_EQ(simplified->size(), traditional->size());
}

// Characters common in the game's texts whose two scripts differ: Simplified, then Traditional.
const std::pair<const char*, const char*> kScriptPairs[] = {
    {"关", "關"}, {"设", "設"}, {"档", "檔"}, {"戏", "戲"}, {"游", "遊"}, {"块", "塊"}, {"锁", "鎖"}, {"开", "開"},
    {"点", "點"}, {"单", "單"}, {"难", "難"}, {"续", "續"}, {"说", "說"}, {"声", "聲"}, {"隐", "隱"}, {"语", "語"},
    {"离", "離"}, {"试", "試"}, {"广", "廣"}, {"个", "個"}, {"页", "頁"}, {"数", "數"}, {"键", "鍵"}, {"择", "擇"},
    {"选", "選"}, {"转", "轉"}, {"动", "動"}, {"缩", "縮"}, {"显", "顯"}, {"这", "這"}, {"时", "時"}, {"发", "發"},
    {"图", "圖"}, {"盘", "盤"}, {"输", "輸"}, {"钮", "鈕"}, {"摇", "搖"}, {"换", "換"}, {"击", "擊"}, {"环", "環"},
};

std::string AllTexts(Language language) {
  std::string all;
  for (const auto& [english, text] : texts::Catalogue(language)->entries()) all += text;
  return all;
}

TEST(Catalogues, EachSpeaksOnlyItsOwnScript) {
  const std::string simplified = AllTexts(Language::Simplified), traditional = AllTexts(Language::Traditional);
  for (const auto& [s, t] : kScriptPairs) {
    EXPECT_EQ(simplified.find(t), std::string::npos) << "Traditional " << t << " in the Simplified catalogue";
    EXPECT_EQ(traditional.find(s), std::string::npos) << "Simplified " << s << " in the Traditional catalogue";
  }
}

}  // namespace
