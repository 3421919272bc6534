#pragma once
// The sizes the levels are laid out in, shared by the board, the play camera and the level tools.

// Side of a board tile in world units. Shape texts lay tiles on a grid of this
// pitch (1800 hundredths); at the camera distance of about 204 a tile face is
// about a seventh of a portrait screen's width.
inline constexpr float kTileSize = 18.0f;
// Side of a tray tile in reference units of the 1080 × 1920 portrait canvas.
inline constexpr float kTraySlotSize = 150.0f;
