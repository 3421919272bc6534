#pragma once
// A pile of cube tiles on a grid of half-tile steps: whole-tile piles use even
// coordinates, the classic half-offset layers of a mahjong pyramid odd ones.
#include <compare>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace levels {

// A tile's centre in half-tile steps; y counts up from the pile's floor.
struct HalfCell {
  int x = 0, y = 0, z = 0;
  auto operator<=>(const HalfCell&) const = default;
};

class VoxelShape {
 public:
  VoxelShape() = default;
  explicit VoxelShape(std::string name) : name_(std::move(name)) {}

  // Adds a tile at whole-tile coordinates; a tile overlapping one already there is dropped.
  void addTile(int x, int y, int z) { addHalf(2 * x, 2 * y, 2 * z); }
  void addHalf(int hx, int hy, int hz);
  bool hasTile(int x, int y, int z) const { return hasHalf(2 * x, 2 * y, 2 * z); }
  bool hasHalf(int hx, int hy, int hz) const;
  // True when a tile centred at h would overlap a tile of the pile.
  bool overlaps(const HalfCell& h) const;

  const std::vector<HalfCell>& tiles() const { return tiles_; }
  int count() const { return static_cast<int>(tiles_.size()); }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  HalfCell minCorner() const;
  HalfCell maxCorner() const;
  // Width, height and depth in tiles.
  int widthTiles() const { return (maxCorner().x - minCorner().x) / 2 + 1; }
  int heightTiles() const { return (maxCorner().y - minCorner().y) / 2 + 1; }
  int depthTiles() const { return (maxCorner().z - minCorner().z) / 2 + 1; }

  // Stands the pile on its floor (lowest y = 0) centred over the anchor; whole-tile
  // piles stay on whole coordinates across the floor.
  void settle();
  // Takes tiles off the top, nearest the middle first, until the count is a multiple of three.
  void trimToTriples();
  // The pile turned a quarter about the vertical.
  VoxelShape turnedQuarter() const;
  // The pile moved by whole tiles.
  VoxelShape movedBy(int x, int y, int z) const;

 private:
  static std::int64_t Key(const HalfCell& h);
  void rebuildIndex();

  std::string name_;
  std::vector<HalfCell> tiles_;
  std::unordered_set<std::int64_t> index_;  // the keys of tiles_, for quick look-ups
};

}  // namespace levels
