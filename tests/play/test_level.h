#pragma once
// E-1 as a small level of two piles, registered as text resources, so whole
// levels can be played whatever the packaged levels hold; and a losing policy.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board/board_resources.h"
#include "engine/core/engine.h"
#include "levels/autoplay_policy.h"
#include "levels/table_name.h"

namespace playtest {

// A shape record of a level text: layout number and anchor x (hundredths of a unit).
inline std::string ShapeRecord(int layout, int x) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "001,000,%03d,%05d,01000,10000,0000,0000,0000,000,000,000,", layout, x);
  return buf;
}

// A pile of `count` tiles, four by four per layer, lowest layer first.
inline std::string Pile(int count) {
  const int pitch = static_cast<int>(kTileSize * 100.0f);
  std::string text;
  for (int k = 0; k < count; ++k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "0,0,0,%05d,%05d,%05d,0000,0000,0000*", 10000 + (k % 4 - 2) * pitch,
                  1000 + (k / 16) * pitch, 10000 + ((k / 4) % 4 - 2) * pitch);
    text += buf;
  }
  return text + "z\n";
}

// E-1 (or another easy level) as two piles, 21 and 12 tiles, side by side: a shape
// switch is needed to finish.
inline void RegisterTestLevel(eng::Engine& engine, int level = 0) {
  const std::string& name = TableName::LevelName(0, level);
  engine.resources().addText("LevelTab/MjE_level/" + name + "_level",
                             ShapeRecord(0, 10000) + ShapeRecord(1, 17000) +
                                 "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
  engine.resources().addText("LevelTab/MjE_shape/" + name + "_shape", Pile(21) + Pile(12));
}

// E-1 (or another easy level) as two piles of 12 tiles far apart (400 units): from where the camera looks at
// the first, the second stands above the play area (under the top bar) until the
// camera tilts or draws back.
inline void RegisterFarPilesLevel(eng::Engine& engine, int level = 0) {
  const std::string& name = TableName::LevelName(0, level);
  engine.resources().addText("LevelTab/MjE_level/" + name + "_level",
                             ShapeRecord(0, 10000) + ShapeRecord(1, 50000) +
                                 "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
  engine.resources().addText("LevelTab/MjE_shape/" + name + "_shape", Pile(12) + Pile(12));
}

// A tile record at whole-tile steps (x, y, z) from a shape's middle.
inline std::string TileAt(int x, int y, int z) {
  const int pitch = static_cast<int>(kTileSize * 100.0f);
  char buf[96];
  std::snprintf(buf, sizeof buf, "0,0,0,%05d,%05d,%05d,0000,0000,0000*", 10000 + x * pitch, 1000 + y * pitch,
                10000 + z * pitch);
  return buf;
}

// E-1 (or another easy level) as a pile in front and, behind it, a row of six tiles (pile 1)
// bored through a block of another pile (pile 2) that is open only at the row's +x end:
// from the front, pile 1 shows nothing a tap could take.
inline void RegisterTunnelLevel(eng::Engine& engine, int level = 0) {
  const std::string& name = TableName::LevelName(0, level);
  engine.resources().addText("LevelTab/MjE_level/" + name + "_level",
                             ShapeRecord(0, 10000) + ShapeRecord(1, 10000) + ShapeRecord(2, 10000) +
                                 "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
  std::string lead, row, block;
  for (int k = 0; k < 12; ++k) lead += TileAt(k % 4 - 2, k / 4, -8);
  for (int x = -1; x <= 5; ++x)
    for (int y = 0; y <= 2; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (x >= 0 && y == 1 && z == 0) row += TileAt(x, y, z);
        else block += TileAt(x, y, z);
      }
  engine.resources().addText("LevelTab/MjE_shape/" + name + "_shape", lead + "z\n" + row + "z\n" + block + "z\n");
}

// Takes the face the tray holds least of, never a third: the quickest way to fill the tray.
inline autoplay::Choice Spread(const autoplay::BoardView& view, eng::Random& random) {
  autoplay::Choice best;
  long fewest = 2;
  for (const autoplay::TileView& t : view.tiles) {
    const long held = std::count(view.trayFaces.begin(), view.trayFaces.end(), t.face);
    if (t.shape == view.activeShape && t.faceVisible && t.reachable && held < fewest) {
      fewest = held;
      best = {autoplay::Choice::Kind::Take, t.tile, t.shape};
    }
  }
  return best.kind != autoplay::Choice::Kind::None ? best : autoplay::ChooseMove(view, random);
}

}  // namespace playtest
