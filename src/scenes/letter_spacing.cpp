#include "scenes/letter_spacing.h"

#include "effects/text_spacing.h"
#include "engine/core/scene.h"

void SpaceLetters(eng::UiText& text, float spacing) {
  auto* spaced = text.gameObject()->addComponent<TextSpacing>();
  spaced->_textSpacing = spacing;
  spaced->keepCentred = true;
}

void SpaceLetters(eng::Scene& scene, std::string_view path, float spacing) {
  eng::GameObject* object = scene.find(path);
  if (auto* text = object ? object->getComponent<eng::UiText>() : nullptr) SpaceLetters(*text, spacing);
}
