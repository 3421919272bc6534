#pragma once
// Lines of sight among the tiles of a level, for framing a pile: which faces
// of a tile are open (no tile stands against them), whether other piles hide a
// tile the eye would otherwise see, and how much of a pile's screen box other
// piles cover in front of it. Not for use from two threads at once.
#include <unordered_map>
#include <vector>

#include "levels/opening_view.h"

class PileSight {
 public:
  explicit PileSight(const std::vector<OpeningView::Tile>& tiles);

  // Tiles of pile `shape` that the eye would see past its own pile (an open face
  // turned to it with nothing of the pile in the way) but other piles hide whole.
  int HiddenByOthers(int shape, const eng::Vec3& eye, bool stopAtFirst = false) const;
  // Of the rays through the screen rectangle `box` that meet pile `shape`, the
  // share that meet another pile first.
  float FrontCoverage(int shape, const eng::Mat4& viewProjection, eng::Vec2 screen,
                      const OpeningView::Rect& box) const;
  // True when no tile's centre is nearer the eye than `clearance`.
  bool Clear(const eng::Vec3& eye, float clearance) const;
  // Some tile of pile `shape` shows the eye an open face with no tile in the way, its middle
  // inside `area` on the screen of `viewProjection`: a tap from there can take it.
  bool ShowsTakeable(int shape, const eng::Vec3& eye, const eng::Mat4& viewProjection, eng::Vec2 screen,
                     const OpeningView::Rect& area) const;

 private:
  struct Face {
    eng::Vec3 point;   // just off the face's middle
    eng::Vec3 normal;
  };
  struct Bounds {
    eng::Vec3 centre{0.0f};
    float radius = -1.0f;
  };

  bool Occupied(const eng::Vec3& point) const;
  long long CellKey(const eng::Vec3& point) const;
  // The nearest entry into a tile of the piles that `own` picks (or the others), short of
  // `limit`, skipping tile `self`.
  float NearestEntry(const eng::Vec3& from, const eng::Vec3& direction, float limit, int shape, bool own,
                     std::size_t self) const;
  bool HiddenByOthers(std::size_t tile, const eng::Vec3& eye) const;

  const std::vector<OpeningView::Tile>& tiles_;
  std::vector<Bounds> piles_;
  const std::vector<Face>& OpenFaces(std::size_t tile) const;

  mutable std::vector<std::vector<Face>> openFaces_;  // the faces no tile stands against, once asked for
  mutable std::vector<char> facesFound_;
  std::unordered_map<long long, std::vector<std::size_t>> cells_;
};
