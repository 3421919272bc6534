#include "levels/opening_framing.h"

#include <cstdio>

namespace levels {

const std::vector<eng::Vec2>& OpeningFraming::Screens() {
  static const std::vector<eng::Vec2> screens = {{540.0f, 960.0f}, {1125.0f, 2436.0f}};
  return screens;
}

OpeningFraming::Verdict OpeningFraming::Judge(const std::string& levelText, const std::string& shapeText) {
  const std::vector<OpeningView::Tile> tiles = OpeningView::FromLevelTexts(levelText, shapeText);
  Verdict verdict;
  verdict.shape = OpeningView::FirstShape(tiles);
  if (verdict.shape < 0) return verdict;
  for (eng::Vec2 screen : Screens()) {
    const OpeningView::Pose pose = OpeningView::Frame(tiles, verdict.shape, screen);
    const OpeningView::Rect area = OpeningView::PlayArea(screen);
    const OpeningView::Rect box = OpeningView::ProjectedBox(tiles, verdict.shape, pose, screen);
    const bool fits = area.contains(box);
    const bool clear = OpeningView::Check(tiles, verdict.shape, pose, screen);
    if (fits && clear) continue;
    if (verdict.ok()) {
      char where[160];
      std::snprintf(where, sizeof where, "at %.0f x %.0f: box %.0f to %.0f across, %.0f to %.0f up, play area %.0f to %.0f up",
                    screen.x, screen.y, box.left, box.right, box.bottom, box.top, area.bottom, area.top);
      verdict.where = where;
    }
    verdict.fits = verdict.fits && fits;
    verdict.clear = verdict.clear && (clear || !fits);
  }
  return verdict;
}

bool OpeningFraming::FitsNearest(const std::vector<OpeningView::Tile>& tiles) {
  const OpeningView::Pose pose = OpeningView::FitAt(tiles, 0, 0.0f, OpeningView::kOpeningTilt, Screens()[0]);
  return pose.distance <= OpeningView::kOpeningDistance;
}

}  // namespace levels
