#pragma once
// Pictures the UI pass makes itself: made once, never changed.
#include <memory>

#include "engine/resources/resources.h"

namespace eng {

// A white disc filling the texture, anti-aliased: its quarters are the corners
// of rounded rectangles and its middle row and column stretch.
const std::shared_ptr<Texture>& RoundedCornerTexture();
// A soft white dot for particles without a texture.
const std::shared_ptr<Texture>& SoftDotTexture();

}  // namespace eng
