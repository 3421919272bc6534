#pragma once
// Wider letter spacing for the titles and dialog headings, kept centred.
#include <string_view>

namespace eng {
class Scene;
class UiText;
}  // namespace eng

// Spaces the letters of `text` by `spacing` reference units.
void SpaceLetters(eng::UiText& text, float spacing);
// The same for the text of the object at `path`, when the scene has it.
void SpaceLetters(eng::Scene& scene, std::string_view path, float spacing);
