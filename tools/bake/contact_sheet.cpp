#include "contact_sheet.h"

#include "shapes.h"
#include "tile_art.h"

namespace bake {

namespace {

constexpr int kColumns = 9;
constexpr float kCell = ContactSheet::kTile + 16.0f;
constexpr float kLabel = 20.0f;
constexpr float kHeader = 56.0f;

// A tile as the board shows it: the face on the flat, the jade bevel around.
void DrawTile(Image& sheet, const Image& face, Vec2 at) {
  const float t = ContactSheet::kTile;
  sheet.fill(shapes::RectBox(at.x + 2, at.y + 4, at.x + t + 2, at.y + t + 4, 14.0f), Hex(0x000000, 0.35f), 4.0f);
  sheet.fill(shapes::RectBox(at.x, at.y, at.x + t, at.y + t, 14.0f),
             Linear(at, Mix(TileArt::bodyColour(), Hex(0xFFFFFF), 0.2f), at + Vec2(0, t), Mix(TileArt::bodyColour(), Hex(0x000000), 0.3f)));
  const float inset = t * 0.08f;
  sheet.draw(face, at.x + inset, at.y + inset, t - 2 * inset, t - 2 * inset);
}

std::string Title(const StyleTable& table, Vision vision) {
  std::string title = table.style + (table.set == FaceSet::ColourBlind ? " faces, colour-blind friendly" : " faces");
  if (vision != Vision::Normal) title += std::string(", as seen with ") + VisionName(vision);
  return title;
}

}  // namespace

Image ContactSheet::build(const StyleTable& table, const std::string& assetDir, Lettering& lettering, Vision vision) {
  const int count = static_cast<int>(table.names.size());
  const int rows = (count + kColumns - 1) / kColumns;
  Image sheet(static_cast<int>(kColumns * kCell + 16), static_cast<int>(kHeader + rows * (kCell + kLabel) + 8));
  sheet.fill([](Vec2) { return -1.0f; }, Linear(Vec2(0, 0), Hex(0x15384A), Vec2(0, static_cast<float>(sheet.height())), Hex(0x0C1B2E)));
  lettering.centred(sheet, Font::SansCjkBold, 30, Title(table, vision), Vec2(sheet.width() * 0.5f, kHeader * 0.5f),
                    Solid(Hex(0xF4EAD3)));
  for (int i = 0; i < count; ++i) {
    const std::string& name = table.names[i];
    const Image face = Image::loadPng(assetDir + "/Cells/Material/Normal/" + table.folder + "/" + name + ".png");
    if (face.width() == 0) return {};
    const Vec2 at(16.0f + static_cast<float>(i % kColumns) * kCell, kHeader + static_cast<float>(i / kColumns) * (kCell + kLabel));
    DrawTile(sheet, Seen(face, vision), at);
    lettering.centred(sheet, Font::SansCjkRegular, 15, name, at + Vec2(kTile * 0.5f, kTile + 16.0f),
                      Solid(Hex(i < kDealtFaces ? 0xD8E4E8 : 0x8AA0A8)));
  }
  return sheet;
}

Image ContactSheet::seen(const StyleTable& table, const std::string& assetDir, Lettering& lettering) {
  std::vector<Image> sheets;
  for (Vision vision : kVisions) {
    sheets.push_back(build(table, assetDir, lettering, vision));
    if (sheets.back().width() == 0) return {};
  }
  const int w = sheets.front().width(), h = sheets.front().height();
  Image all(w, h * static_cast<int>(sheets.size()));
  for (size_t i = 0; i < sheets.size(); ++i)
    all.draw(sheets[i], 0.0f, static_cast<float>(h * static_cast<int>(i)), static_cast<float>(w), static_cast<float>(h));
  return all;
}

Image ContactSheet::gallery(const std::string& title, const std::vector<std::string>& paths, const std::string& assetDir,
                           Lettering& lettering, int cell, int columns) {
  const int rows = (static_cast<int>(paths.size()) + columns - 1) / columns;
  const float c = static_cast<float>(cell) + 16.0f;
  Image sheet(static_cast<int>(columns * c + 16), static_cast<int>(kHeader + rows * (c + kLabel) + 8));
  sheet.fill([](Vec2) { return -1.0f; }, Linear(Vec2(0, 0), Hex(0x15384A), Vec2(0, static_cast<float>(sheet.height())), Hex(0x0C1B2E)));
  lettering.centred(sheet, Font::SansCjkBold, 30, title, Vec2(sheet.width() * 0.5f, kHeader * 0.5f), Solid(Hex(0xF4EAD3)));
  for (size_t i = 0; i < paths.size(); ++i) {
    const Image pic = Image::loadPng(assetDir + "/" + paths[i] + ".png");
    if (pic.width() == 0) return {};
    const Vec2 at(16.0f + static_cast<float>(i % columns) * c, kHeader + static_cast<float>(i / columns) * (c + kLabel));
    sheet.drawFitted(pic, at.x + cell * 0.5f, at.y + cell * 0.5f, static_cast<float>(cell));
    const size_t slash = paths[i].rfind('/');
    lettering.centred(sheet, Font::SansCjkRegular, 14, paths[i].substr(slash + 1), at + Vec2(cell * 0.5f, cell + 14.0f), Solid(Hex(0xD8E4E8)));
  }
  return sheet;
}

}  // namespace bake
