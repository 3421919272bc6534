// Lines broken to a width: at spaces, between Chinese characters but never
// before closing or after opening punctuation, and inside a word only when it
// alone is wider than the line. Every character is one unit wide here.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/line_breaks.h"
#include "engine/ui/utf8.h"

namespace {

std::string Broken(const std::string& text, float width) {
  const std::vector<char32_t> out =
      eng::BreakLines(eng::DecodeUtf8(text), width, [](char32_t, char32_t) { return 1.0f; });
  std::string utf8;
  for (char32_t c : out) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

struct BreakCase {
  const char* text;
  float width;
  const char* lines;
};

const BreakCase kCases[] = {
    {"fits on one line", 20, "fits on one line"},
    {"the space that breaks becomes the line feed", 12, "the space\nthat breaks\nbecomes the\nline feed"},
    {"kept\nline feeds stay", 30, "kept\nline feeds stay"},
    {"一二三四五六七八", 3, "一二三\n四五六\n七八"},
    {"點一張方塊，它會飛進托盤。", 5, "點一張方\n塊，它會飛\n進托盤。"},  // no line begins with a comma
    {"一二三「四五」", 4, "一二三\n「四五」"},                          // nor ends with an opening bracket
    {"Enter 取走方塊", 6, "Enter\n取走方塊"},
    {"unbreakableword", 5, "unbre\nakabl\neword"},
};

TEST(LineBreaks, BreakWhereTheWritingAllows) {
  for (const BreakCase& c : kCases) EXPECT_EQ(Broken(c.text, c.width), c.lines) << c.text;
}

}  // namespace
