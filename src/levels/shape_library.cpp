#include "levels/shape_library.h"

#include <array>

namespace levels {

namespace {

struct KindInfo {
  ShapeKind kind;
  const char* name;
  int maxSize;
};

constexpr std::array<KindInfo, 96> kKinds{{
    {ShapeKind::Pyramid, "pyramid", 7},     {ShapeKind::StepPyramid, "step pyramid", 8},
    {ShapeKind::Tower, "tower", 11},        {ShapeKind::Wall, "wall", 6},
    {ShapeKind::Cross, "cross", 5},         {ShapeKind::Ring, "ring", 5},
    {ShapeKind::Arch, "arch", 4},           {ShapeKind::Heart, "heart", 5},
    {ShapeKind::Star, "star", 4},           {ShapeKind::Sphere, "sphere", 7},
    {ShapeKind::Diamond, "diamond", 5},     {ShapeKind::Donut, "donut", 4},
    {ShapeKind::Cone, "cone", 5},           {ShapeKind::Stairs, "stairs", 6},
    {ShapeKind::Frame, "frame", 6},         {ShapeKind::Letter, "letter", 3},
    {ShapeKind::Cat, "cat", 3},             {ShapeKind::Fish, "fish", 3},
    {ShapeKind::Duck, "duck", 3},           {ShapeKind::Turtle, "turtle", 3},
    {ShapeKind::Rabbit, "rabbit", 3},       {ShapeKind::Owl, "owl", 3},
    {ShapeKind::House, "house", 3},         {ShapeKind::Tree, "tree", 3},
    {ShapeKind::Mushroom, "mushroom", 3},   {ShapeKind::Cup, "cup", 3},
    {ShapeKind::Rocket, "rocket", 3},       {ShapeKind::Boat, "boat", 3},
    {ShapeKind::Snowman, "snowman", 3},     {ShapeKind::Castle, "castle", 3},
    {ShapeKind::Crown, "crown", 2},         {ShapeKind::Bird, "bird", 2},
    {ShapeKind::Flower, "flower", 2},       {ShapeKind::Bell, "bell", 2},
    {ShapeKind::Moon, "moon", 2},           {ShapeKind::Gem, "gem", 2},
    {ShapeKind::Leaf, "leaf", 2},           {ShapeKind::Frog, "frog", 2},
    {ShapeKind::Kitten, "kitten", 2},       {ShapeKind::Sprout, "sprout", 2},
    {ShapeKind::Sailboat, "sailboat", 2},   {ShapeKind::Lantern, "lantern", 2},
    {ShapeKind::Acorn, "acorn", 2},         {ShapeKind::Bee, "bee", 2},
    {ShapeKind::Anchor, "anchor", 2},
    {ShapeKind::Apple, "apple", 2},
    {ShapeKind::Arrow, "arrow", 2},
    {ShapeKind::Balloon, "balloon", 2},
    {ShapeKind::Bat, "bat", 2},
    {ShapeKind::Bear, "bear", 2},
    {ShapeKind::Bolt, "bolt", 2},
    {ShapeKind::Butterfly, "butterfly", 2},
    {ShapeKind::Cactus, "cactus", 2},
    {ShapeKind::Candle, "candle", 2},
    {ShapeKind::Car, "car", 2},
    {ShapeKind::Carrot, "carrot", 2},
    {ShapeKind::Cherry, "cherry", 2},
    {ShapeKind::Clock, "clock", 2},
    {ShapeKind::Cloud, "cloud", 2},
    {ShapeKind::Crab, "crab", 2},
    {ShapeKind::Cupcake, "cupcake", 2},
    {ShapeKind::Dice, "dice", 2},
    {ShapeKind::Drop, "drop", 2},
    {ShapeKind::Feather, "feather", 2},
    {ShapeKind::Minnow, "minnow", 2},
    {ShapeKind::Flag, "flag", 2},
    {ShapeKind::Fox, "fox", 2},
    {ShapeKind::Ghost, "ghost", 2},
    {ShapeKind::Gift, "gift", 2},
    {ShapeKind::Hammer, "hammer", 2},
    {ShapeKind::Hourglass, "hourglass", 2},
    {ShapeKind::Key, "key", 2},
    {ShapeKind::Kite, "kite", 2},
    {ShapeKind::Lemon, "lemon", 2},
    {ShapeKind::Padlock, "padlock", 2},
    {ShapeKind::Mouse, "mouse", 2},
    {ShapeKind::Note, "note", 2},
    {ShapeKind::Palm, "palm", 2},
    {ShapeKind::Pawn, "pawn", 2},
    {ShapeKind::Pear, "pear", 2},
    {ShapeKind::Penguin, "penguin", 2},
    {ShapeKind::Pine, "pine", 2},
    {ShapeKind::Plane, "plane", 2},
    {ShapeKind::Rook, "rook", 2},
    {ShapeKind::Shield, "shield", 2},
    {ShapeKind::Snail, "snail", 2},
    {ShapeKind::Snowflake, "snowflake", 2},
    {ShapeKind::Spider, "spider", 2},
    {ShapeKind::Sun, "sun", 2},
    {ShapeKind::Teapot, "teapot", 2},
    {ShapeKind::Tent, "tent", 2},
    {ShapeKind::Train, "train", 2},
    {ShapeKind::Trophy, "trophy", 2},
    {ShapeKind::Tulip, "tulip", 2},
    {ShapeKind::Umbrella, "umbrella", 2},
    {ShapeKind::Whale, "whale", 2},
}};

const KindInfo& Info(ShapeKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info;
  return kKinds[0];
}

}  // namespace

const std::vector<ShapeKind>& ShapeLibrary::AllKinds() {
  static const std::vector<ShapeKind> all = [] {
    std::vector<ShapeKind> kinds;
    for (const KindInfo& info : kKinds) kinds.push_back(info.kind);
    return kinds;
  }();
  return all;
}

std::vector<ShapeKind> ShapeLibrary::KindsThatAre(bool figures) {
  std::vector<ShapeKind> kinds;
  for (ShapeKind kind : AllKinds())
    if (IsFigure(kind) == figures) kinds.push_back(kind);
  return kinds;
}

const std::vector<ShapeKind>& ShapeLibrary::OpenPileKinds() {
  static const std::vector<ShapeKind> open = KindsThatAre(false);
  return open;
}

const std::vector<ShapeKind>& ShapeLibrary::FigureKinds() {
  static const std::vector<ShapeKind> figures = KindsThatAre(true);
  return figures;
}

int ShapeLibrary::MaxSize(ShapeKind kind) { return Info(kind).maxSize; }

const std::string& ShapeLibrary::Letters() {
  static const std::string letters = "TRIPLEHAOXSZ";
  return letters;
}

std::string ShapeLibrary::Name(const ShapeRecipe& recipe) {
  std::string name = Info(recipe.kind).name;
  if (recipe.kind == ShapeKind::Letter) name += std::string(" ") + Letters()[recipe.variant % Letters().size()];
  return name + (recipe.hollow ? ", hollow" : ", solid");
}

VoxelShape ShapeLibrary::Build(const ShapeRecipe& recipe) {
  const int size = recipe.size < 1 ? 1 : (recipe.size > MaxSize(recipe.kind) ? MaxSize(recipe.kind) : recipe.size);
  VoxelShape shape;
  switch (recipe.kind) {
    case ShapeKind::Pyramid: shape = Pyramid(size, recipe.hollow); break;
    case ShapeKind::StepPyramid: shape = StepPyramid(size); break;
    case ShapeKind::Tower: shape = Tower(size); break;
    case ShapeKind::Wall: shape = Wall(size); break;
    case ShapeKind::Cross: shape = Cross(size); break;
    case ShapeKind::Ring: shape = Ring(size); break;
    case ShapeKind::Arch: shape = Arch(size); break;
    case ShapeKind::Heart: shape = Heart(size); break;
    case ShapeKind::Star: shape = Star(size); break;
    case ShapeKind::Sphere: shape = Sphere(size); break;
    case ShapeKind::Diamond: shape = Diamond(size); break;
    case ShapeKind::Donut: shape = Donut(size); break;
    case ShapeKind::Cone: shape = Cone(size); break;
    case ShapeKind::Stairs: shape = Stairs(size); break;
    case ShapeKind::Frame: shape = Frame(size); break;
    case ShapeKind::Letter: shape = Letter(size, recipe.variant); break;
    default: shape = IsFigure(recipe.kind) ? Figure(recipe.kind, size) : Art(recipe.kind, size); break;
  }
  if (recipe.hollow && recipe.kind != ShapeKind::Pyramid) shape = Shell(shape);
  shape.setName(Name(recipe));
  shape.settle();
  shape.trimToTriples();
  return shape;
}

VoxelShape ShapeLibrary::FromArt(const std::vector<std::string>& rows, int depthScale) {
  VoxelShape shape;
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    const int y = height - 1 - r;
    for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
      const char c = rows[r][x];
      if (c < '1' || c > '9') continue;
      const int depth = (c - '0') * depthScale;
      for (int z = -(depth - 1) / 2; z <= depth / 2; ++z) shape.addTile(x, y, z);
    }
  }
  return shape;
}

VoxelShape ShapeLibrary::Extrude(const std::vector<std::string>& rows, int depth) {
  std::vector<std::string> art = rows;
  const char digit = static_cast<char>('0' + (depth < 1 ? 1 : (depth > 9 ? 9 : depth)));
  for (std::string& row : art)
    for (char& c : row) c = c == '.' ? '.' : digit;
  return FromArt(art, 1);
}

VoxelShape ShapeLibrary::Shell(const VoxelShape& solid) {
  VoxelShape shell;
  for (const HalfCell& t : solid.tiles()) {
    const bool inside = solid.hasHalf(t.x + 2, t.y, t.z) && solid.hasHalf(t.x - 2, t.y, t.z) &&
                        solid.hasHalf(t.x, t.y + 2, t.z) && solid.hasHalf(t.x, t.y - 2, t.z) &&
                        solid.hasHalf(t.x, t.y, t.z + 2) && solid.hasHalf(t.x, t.y, t.z - 2);
    if (!inside) shell.addHalf(t.x, t.y, t.z);
  }
  return shell;
}

}  // namespace levels
