#pragma once
// The framing rule every packaged level keeps, judged by the play screen's own
// framing (levels/opening_view.h): at the opening, on a phone's screen and on a
// tall phone's, the first pile lies whole in the play area between the HUD's
// buttons and the tray, and no other pile hides it or looms in front of it, so
// the first tap always lands on the pile the level opens with.
#include <string>
#include <vector>

#include "levels/opening_view.h"

namespace levels {

class OpeningFraming {
 public:
  // The screens the rule holds on: a phone's and a tall phone's, the second with the HUD moved down.
  static const std::vector<eng::Vec2>& Screens();

  struct Verdict {
    int shape = -1;  // the first pile; -1 for a level without tiles
    bool fits = true;   // whole in the play area on every screen
    bool clear = true;  // nothing hides it or stands before it on every screen
    std::string where;  // the first screen it fails on and how, for a report
    bool ok() const { return shape >= 0 && fits && clear; }
  };

  // The framing of the level's first pile.
  static Verdict Judge(const std::string& levelText, const std::string& shapeText);
  // True when `tiles`, alone on the board as pile 0, fit the play area of a phone's
  // screen from the front at the nearest opening distance, without the camera backing out.
  static bool FitsNearest(const std::vector<OpeningView::Tile>& tiles);
};

}  // namespace levels
