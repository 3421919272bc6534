#pragma once
// The piles a level can be built from: geometric piles, letters, animals and
// objects in voxel-art style, each at a range of sizes, solid or hollow.
#include <string>
#include <vector>

#include "levels/voxel_shape.h"

namespace levels {

enum class ShapeKind {
  Pyramid, StepPyramid, Tower, Wall, Cross, Ring, Arch, Heart, Star, Sphere, Diamond, Donut, Cone, Stairs, Frame,
  Letter, Cat, Fish, Duck, Turtle, Rabbit, Owl, House, Tree, Mushroom, Cup, Rocket, Boat, Snowman, Castle,
  // Small figures, five tiles across, that stand at the foot of a hard level's structure.
  Crown, Bird, Flower, Bell, Moon, Gem, Leaf, Frog, Kitten, Sprout, Sailboat, Lantern, Acorn, Bee, Anchor, Apple,
  Arrow, Balloon, Bat, Bear, Bolt, Butterfly, Cactus, Candle, Car, Carrot, Cherry, Clock, Cloud, Crab, Cupcake, Dice,
  Drop, Feather, Minnow, Flag, Fox, Ghost, Gift, Hammer, Hourglass, Key, Kite, Lemon, Padlock, Mouse, Note, Palm,
  Pawn, Pear, Penguin, Pine, Plane, Rook, Shield, Snail, Snowflake, Spider, Sun, Teapot, Tent, Train, Trophy, Tulip,
  Umbrella, Whale,
};

struct ShapeRecipe {
  ShapeKind kind = ShapeKind::Pyramid;
  int size = 1;        // 1 .. MaxSize(kind); grows the pile
  bool hollow = false; // keep only the shell: no tile is hidden on every side
  int variant = 0;     // which letter, which way the art faces
};

class ShapeLibrary {
 public:
  static VoxelShape Build(const ShapeRecipe& recipe);
  static int MaxSize(ShapeKind kind);
  static std::string Name(const ShapeRecipe& recipe);
  static const std::vector<ShapeKind>& AllKinds();
  // The piles an easy level is made of, and the figures that crown hard ones.
  static const std::vector<ShapeKind>& OpenPileKinds();
  static const std::vector<ShapeKind>& FigureKinds();
  static bool IsFigure(ShapeKind kind) { return kind >= ShapeKind::Crown; }
  // Letters available to ShapeKind::Letter, one per variant.
  static const std::string& Letters();

  // Whole-tile helpers shared by the builders.
  // Rows are drawn top row first; a digit is how many tiles deep that cell is, '.' is empty.
  static VoxelShape FromArt(const std::vector<std::string>& rows, int depthScale);
  // A silhouette standing upright (top row first), `depth` tiles deep.
  static VoxelShape Extrude(const std::vector<std::string>& rows, int depth);
  // Only the tiles that show on at least one side.
  static VoxelShape Shell(const VoxelShape& solid);
  // A solid box of whole tiles, w across, h high, d deep; with battlements on
  // every other tile of its top rim.
  static VoxelShape Box(int w, int h, int d, bool battlements);

 private:
  // Geometric piles (shape_library_geometric.cpp).
  static VoxelShape Pyramid(int size, bool hollow);
  static VoxelShape StepPyramid(int size);
  static VoxelShape Tower(int size);
  static VoxelShape Wall(int size);
  static VoxelShape Cross(int size);
  static VoxelShape Ring(int size);
  static VoxelShape Arch(int size);
  static VoxelShape Heart(int size);
  static VoxelShape Star(int size);
  static VoxelShape Sphere(int size);
  static VoxelShape Diamond(int size);
  static VoxelShape Donut(int size);
  static VoxelShape Cone(int size);
  static VoxelShape Stairs(int size);
  static VoxelShape Frame(int size);
  // Letters, animals and objects (shape_library_art.cpp).
  static VoxelShape Letter(int size, int variant);
  static VoxelShape Art(ShapeKind kind, int size);
  // The small figures (shape_library_figures.cpp).
  static VoxelShape Figure(ShapeKind kind, int size);
  // The kinds of AllKinds() that are figures, or those that are not.
  static std::vector<ShapeKind> KindsThatAre(bool figures);
};

}  // namespace levels
