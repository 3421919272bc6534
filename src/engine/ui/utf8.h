#pragma once
// UTF-8 to code points, for text layout.
#include <string_view>
#include <vector>

namespace eng {

// Code points of `utf8`; a malformed sequence becomes U+FFFD and decoding goes on.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace eng
