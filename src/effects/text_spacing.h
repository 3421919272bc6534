#pragma once
// Wider (or, below 0, tighter) letter spacing for a UI text: each time the
// text's mesh is built, every character moves right by _textSpacing times the
// number of characters before it on its line; the first of each line stays.
// Sits beside the text element and hooks itself into its mesh modifier.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

class TextSpacing : public eng::Behaviour {
 public:
  float _textSpacing = 1.0f;  // reference units per character
  // Lines grow to the right; with this on, a centred text's lines move back by
  // half their growth and stay centred.
  bool keepCentred = false;

  // The part of the vertex stream that belongs to one line: six vertices a character.
  struct Line {
    Line(int startVertexIndex, int length)
        : StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + 6 * length - 1), VertexCount(6 * length) {}
    int StartVertexIndex;
    int EndVertexIndex;
    int VertexCount;
  };

  // On creation: hooks into the text element of the object, when there is one.
  void Awake() override;
  // Moves the characters of the text's stream (six vertices each) in place.
  void ModifyMesh(std::vector<eng::UiVertex>& vh);

 private:
  eng::UiText* text_ = nullptr;
};
