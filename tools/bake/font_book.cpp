#include "font_book.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace bake {

namespace {

constexpr int kEmojiBitmapSize = 109;

struct FontFile {
  const char* path;
  int face;
};

FontFile FileOf(Font font) {
  switch (font) {
    case Font::SansCjkBold: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3};
    case Font::SansCjkBoldSimplified: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2};
    case Font::SansCjkRegular: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3};
    case Font::SerifCjkBold: return {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 3};
    case Font::SerifBold: return {"/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf", 0};
    case Font::SansBold: return {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0};
    case Font::Emoji: return {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0};
  }
  return {"", 0};
}

Image FromSurface(SDL_Surface* rendered) {
  if (!rendered) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  Image out = Image::fromRgba8(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

FontBook::FontBook() {
  if (TTF_Init() != 0) {
    error_ = TTF_GetError();
    return;
  }
  ok_ = open(Font::SansCjkBold, 32) && open(Font::SerifCjkBold, 32) && open(Font::Emoji, kEmojiBitmapSize) &&
        open(Font::SerifBold, 32) && open(Font::SansBold, 32);
  if (!ok_) error_ = TTF_GetError();
}

FontBook::~FontBook() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  TTF_Quit();
}

_TTF_Font* FontBook::open(Font font, int pixels) {
  auto it = open_.find({font, pixels});
  if (it != open_.end()) return it->second;
  const FontFile file = FileOf(font);
  TTF_Font* opened = TTF_OpenFontIndex(file.path, pixels, file.face);
  if (opened) open_[{font, pixels}] = opened;
  return opened;
}

Image FontBook::text(Font font, int pixels, const std::string& utf8) {
  std::lock_guard lock(mutex_);
  TTF_Font* f = open(font, pixels);
  if (!f || utf8.empty()) return {};
  return FromSurface(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
}

Image FontBook::ink(Font font, int pixels, const std::string& utf8) {
  Image full = text(font, pixels, utf8);
  if (full.width() == 0) return full;
  return full.cropped(full.inkBounds());
}

Image FontBook::emoji(const std::string& utf8) {
  Image full = text(Font::Emoji, kEmojiBitmapSize, utf8);
  if (full.width() == 0) return full;
  return full.cropped(full.inkBounds());
}

}  // namespace bake
