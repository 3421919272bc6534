#include "engine/ui/line_breaks.h"

#include <algorithm>
#include <string_view>

namespace eng {

namespace {

// Han characters, kana and the CJK symbols and punctuation: each stands on its own, no spaces between.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool Contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Marks that must not begin a line, and marks that must not end one.
constexpr std::u32string_view kNoLineStart = U"，。、：；！？）」』》〉】…,.;:!?)]}%";
constexpr std::u32string_view kNoLineEnd = U"（「『《〈【([{";

// A line may break between `a` and `b` without eating a character.
bool BreakBetween(char32_t a, char32_t b) {
  if (!IsCjk(a) && !IsCjk(b)) return false;
  return !Contains(kNoLineStart, b) && !Contains(kNoLineEnd, a) && a != U' ' && b != U' ';
}

}  // namespace

std::vector<char32_t> BreakLines(const std::vector<char32_t>& text, float width, const AdvanceOf& advance) {
  std::vector<char32_t> out;
  std::vector<float> widths;  // each character's advance where it stands
  out.reserve(text.size() + 8);
  std::size_t lineStart = 0;
  float lineWidth = 0.0f;
  // Puts a line feed before out[at] (over it when it is a space) and starts the line after it.
  auto breakAt = [&](std::size_t at, bool overSpace) {
    if (overSpace) {
      out[at - 1] = U'\n';
      widths[at - 1] = 0.0f;
    } else {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), U'\n');
      widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(at), 0.0f);
      ++at;
    }
    lineStart = at;
    lineWidth = 0.0f;
    for (std::size_t i = at; i < out.size(); ++i) lineWidth += widths[i];
  };
  for (const char32_t c : text) {
    const char32_t previous = out.size() > lineStart ? out.back() : 0;
    const float w = c == U'\n' ? 0.0f : advance(previous, c);
    if (c != U'\n' && c != U' ' && out.size() > lineStart && lineWidth + w > width) {
      // The last place on the line where it may break, looking back from before `c`.
      std::size_t at = out.size();
      bool found = false, overSpace = false;
      for (; at > lineStart && !found; --at) {
        const char32_t next = at < out.size() ? out[at] : c;
        overSpace = out[at - 1] == U' ' && at - 1 > lineStart;
        found = overSpace || (at - 1 >= lineStart && BreakBetween(out[at - 1], next));
        if (found) break;
      }
      breakAt(found ? at : out.size(), found && overSpace);
    }
    out.push_back(c);
    widths.push_back(w);
    lineWidth += w;
    if (c == U'\n') {
      lineStart = out.size();
      lineWidth = 0.0f;
    }
  }
  return out;
}

}  // namespace eng
