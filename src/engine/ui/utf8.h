#pragma once
// UTF-8 to code points, for text layout.
#include <string_view>
#include <vector>

namespace eng {

// Code points of `utf8`; a malformed sequence becomes U+FFFD and decoding goes on.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

// The characters a text's layout (and its mesh) has, one quad each: the code
// points without the joiners and presentation selectors (they shape emoji
// sequences and draw nothing of their own), line feeds included.
std::vector<char32_t> LaidOutCharacters(std::string_view utf8);

}  // namespace eng
