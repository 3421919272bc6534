#pragma once
// The inks of the mahjong faces: traditional red, green and blue on ivory,
// with a near-black for the winds. The colour-blind friendly faces take the
// Okabe-Ito colours instead (vermilion, bluish green, blue), which stay apart
// in every common kind of colour blindness, mostly by their lightness.
#include "face_tables.h"
#include "image.h"

namespace bake::ink {

inline Rgba Red() { return Hex(0xC8262B); }
inline Rgba Green() { return Hex(0x12804A); }
inline Rgba Blue() { return Hex(0x1D4FA8); }
inline Rgba Navy() { return Hex(0x1A2440); }
inline Rgba Ivory() { return Hex(0xFFFBF1); }

// The three suit inks, the dark one and the odd bamboo stick's of a face set.
struct SuitInks {
  Rgba red, green, blue, navy, accent;
};

inline SuitInks InksOf(FaceSet set) {
  if (set == FaceSet::ColourBlind) return {Hex(0xD55E00), Hex(0x064E3E), Hex(0x3B74C9), Navy(), Navy()};
  return {Red(), Green(), Blue(), Navy(), Red()};
}

}  // namespace bake::ink
