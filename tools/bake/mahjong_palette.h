#pragma once
// The inks of the mahjong faces: traditional red, green and blue on ivory,
// with a near-black for the winds.
#include "image.h"

namespace bake::ink {

inline Rgba Red() { return Hex(0xC8262B); }
inline Rgba Green() { return Hex(0x12804A); }
inline Rgba Blue() { return Hex(0x1D4FA8); }
inline Rgba Navy() { return Hex(0x1A2440); }
inline Rgba Ivory() { return Hex(0xFFFBF1); }

}  // namespace bake::ink
