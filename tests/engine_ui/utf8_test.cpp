#include <gtest/gtest.h>

#include "engine/ui/utf8.h"

namespace {

struct Utf8Case {
  const char* bytes;
  std::vector<char32_t> points;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesCodePoints) { EXPECT_EQ(eng::DecodeUtf8(GetParam().bytes), GetParam().points); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Utf8Case{"Ab", {U'A', U'b'}}, Utf8Case{"\xE5\xB7\xB2", {0x5DF2}},       // 已
                      Utf8Case{"\xF0\x9F\x98\x80", {0x1F600}},                                  // 😀
                      Utf8Case{"\xC3\xA9\n", {0xE9, U'\n'}},                                    // é
                      Utf8Case{"\xFFx", {0xFFFD, U'x'}},                                        // stray byte
                      Utf8Case{"\xE5\xB7x", {0xFFFD, U'x'}},                                    // cut sequence
                      Utf8Case{"\xC0\xAF", {0xFFFD, 0xFFFD}},                                   // overlong
                      Utf8Case{"\xED\xA0\x80", {0xFFFD}},                                       // surrogate
                      Utf8Case{"\xE5", {0xFFFD}}));                                             // truncated

}  // namespace
