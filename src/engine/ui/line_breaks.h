#pragma once
// Breaking a text into lines no wider than a width, greedily: a line breaks at
// a space (the space becomes the line feed) or between two Chinese characters,
// but never before closing punctuation ("，" "。" ")") nor after opening
// punctuation ("「" "("); a word longer than the line breaks where it must.
#include <functional>
#include <vector>

namespace eng {

// How far the pen moves for character `c` after `previous` (0 at a line's start).
using AdvanceOf = std::function<float(char32_t previous, char32_t c)>;

// The characters with line feeds where the lines break; existing line feeds stay.
std::vector<char32_t> BreakLines(const std::vector<char32_t>& text, float width, const AdvanceOf& advance);

}  // namespace eng
