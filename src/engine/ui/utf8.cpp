/*
 * Decodes UTF-8 into code points, putting a replacement character where the bytes are malformed,
 * so bad input never stops the decoding.
 */
#include "engine/ui/utf8.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence that starts with `lead`, 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t LeadBits(unsigned char lead, int length) {
  static constexpr unsigned char kMasks[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  return lead & kMasks[length];
}

// Overlong forms, surrogates and values past U+10FFFF are not characters.
bool Valid(char32_t cp, int length) {
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= kMinimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool IsSequenceMark(char32_t c) { return c == 0xFE0F || c == 0xFE0E || c == 0x200D; }

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    // A sequence cut off by the end is replaced byte by byte: a trailing E2 82 gives two
    // replacements.
    if (length == 0 || i + length > utf8.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t cp = LeadBits(lead, length);
    int k = 1;
    for (; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) break;
      // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (k < length || !Valid(cp, length)) {
      out.push_back(kReplacement);
      // In E2 82 41, k stops at 2, so one replacement is written and 41 is still read as A.
      i += k;  // resume at the byte that broke the sequence
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

std::vector<char32_t> LaidOutCharacters(std::string_view utf8) {
  std::vector<char32_t> characters = DecodeUtf8(utf8);
  // Joined emoji therefore come out as separate characters.
  std::erase_if(characters, IsSequenceMark);
  return characters;
}

}  // namespace eng
