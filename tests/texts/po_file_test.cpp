// The PO reader: what a catalogue's entries give, and the lines it refuses.
#include <gtest/gtest.h>

#include "texts/po_file.h"

namespace {

using texts::PoFile;

struct Found {
  const char* context;
  const char* english;
  const char* text;  // null: no translation
};

struct ParseCase {
  const char* name;
  const char* po;
  std::vector<Found> found;
};

const ParseCase kCases[] = {
    {"a plain entry", "msgid \"Done\"\nmsgstr \"完成\"\n", {{"", "Done", "完成"}}},
    {"strings joined across lines, with escapes",
     "msgid \"\"\n\"Two\\n\"\n\"lines\"\nmsgstr \"\"\n\"兩\\n\"\n\"行 \\\"引\\\" \\\\\"\n",
     {{"", "Two\nlines", "兩\n行 \"引\" \\"}}},
    {"a context tells two entries apart",
     "msgctxt \"guide step\"\nmsgid \"Next\"\nmsgstr \"下一步\"\n\nmsgctxt \"next level\"\nmsgid \"Next\"\nmsgstr \"下一關\"\n",
     {{"guide step", "Next", "下一步"}, {"next level", "Next", "下一關"}, {"", "Next", nullptr}}},
    {"fuzzy and untranslated entries give nothing",
     "#, fuzzy\nmsgid \"Hint\"\nmsgstr \"提示\"\n\nmsgid \"Undo\"\nmsgstr \"\"\n\n#, c-format\nmsgid \"Level %s\"\nmsgstr \"第 %s 關\"\n",
     {{"", "Hint", nullptr}, {"", "Undo", nullptr}, {"", "Level %s", "第 %s 關"}}},
    {"the header, comments and entries without a blank line between",
     "# a comment\nmsgid \"\"\nmsgstr \"Language: zh_TW\\n\"\n#: src/a.cpp\nmsgid \"A\"\nmsgstr \"甲\"\nmsgid \"B\"\nmsgstr \"乙\"\n",
     {{"", "", nullptr}, {"", "A", "甲"}, {"", "B", "乙"}}},
    {"plural forms give their first", "msgid \"tile\"\nmsgid_plural \"tiles\"\nmsgstr[0] \"塊\"\nmsgstr[1] \"x\"\n",
     {{"", "tile", "塊"}, {"", "tiles", nullptr}}},
    {"an obsolete entry is a comment", "#~ msgid \"Old\"\n#~ msgstr \"舊\"\n", {{"", "Old", nullptr}}},
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class PoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PoParse, GivesTheTranslationsOfItsEntries) {
  const PoFile file = PoFile::Parse(GetParam().po);
  EXPECT_TRUE(file.errors().empty()) << file.errors().front();
  for (const Found& f : GetParam().found) {
    const std::string* text = file.find(f.context, f.english);
    if (!f.text) {
      EXPECT_EQ(text, nullptr) << f.english;
    } else {
      ASSERT_NE(text, nullptr) << f.english;
      EXPECT_EQ(*text, f.text);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PoParse, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(PoParse, NamesTheLinesItCannotRead) {
  const PoFile file = PoFile::Parse(
      "msgid \"A\"\nmsgstr \"甲\"\n\nmsgid \"B\nmsgstr \"乙\"\n\nmsgid \"C\"\nmsgstring \"丙\"\n\nmsgid \"D\\q\"\nmsgstr \"丁\"\n"
      "\n\"stray\"\n");
  ASSERT_EQ(file.errors().size(), 4u);
  EXPECT_EQ(file.errors()[0], "line 4: a string without its quotes");
  EXPECT_EQ(file.errors()[1], "line 8: an unknown keyword \"msgstring\"");
  EXPECT_EQ(file.errors()[2], "line 10: an unknown escape \\q");
  EXPECT_EQ(file.errors()[3], "line 13: a string outside an entry");
  ASSERT_NE(file.find("", "A"), nullptr);  // what it could read stays
}

}  // namespace
