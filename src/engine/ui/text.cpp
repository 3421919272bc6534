#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/platform/text_fonts.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/utf8.h"

namespace eng {

namespace {

constexpr int kEmojiNativeSize = 109;  // the colour font's only bitmap size
// The system's fonts hold 11 MB (emoji) to 20 MB (a CJK collection).
constexpr std::size_t kMaxFontBytes = 64u << 20;
constexpr float kEmojiEm = 0.9f;       // emoji pictures run large next to the text's em

// Regular and Bold: the text's own face (CJK where installed), in the Traditional
// script's glyph shapes, and their Simplified twins (text_fonts.h); Latin and
// LatinBold for characters they lack; Emoji for pictographs.
enum class Face { Regular, Bold, RegularSimplified, BoldSimplified, Latin, LatinBold, Emoji };

bool IsBold(Face face) { return face == Face::Bold || face == Face::BoldSimplified || face == Face::LatinBold; }

// Pictographs, symbols and dingbats: drawn by the colour font when it has them.
bool IsEmoji(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
}

// Sizes rendered are rounded so the glyph cache stays small; quads scale the rest.
int SizeBucket(float pixels) {
  const float p = std::clamp(pixels, 6.0f, 256.0f);
  const int step = p < 64.0f ? 2 : p < 128.0f ? 4 : 8;
  return std::max(step, static_cast<int>(std::lround(p / step)) * step);
}

// One cached glyph picture and where it sits from the pen on the baseline (y up).
struct Glyph {
  AtlasSlot slot;
  float left = 0.0f, top = 0.0f, advance = 0.0f;
  bool colored = false;
};

// The rows and columns of a surface that hold any coverage.
struct InkBox {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

InkBox FindInk(const SDL_Surface& s) {
  InkBox box{s.w, s.h, 0, 0};
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x)
      if (row[x * 4 + 3] != 0) {
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x + 1);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y + 1);
      }
  }
  return box;
}

// A face's line metrics at one size bucket, in pixels.
struct LineMetrics {
  float ascent = 0.0f, lineSkip = 0.0f, height = 0.0f;
};

// SDL_ttf over Noto Sans CJK (Latin and Chinese), Noto Sans for what it lacks
// and Noto Color Emoji (or what fontconfig finds in their place), with a
// glyph cache per face, code point and size bucket in a shared atlas. Each face
// is opened once and set to the size at hand: an open CJK face holds about 2 MB,
// and a font per size bucket held six of them. What a layout asks of a size
// (line metrics, advances, kerning) is cached, so laying out known text never
// switches sizes.
class SdlTextRasterizer final : public TextRasterizer {
 public:
  explicit SdlTextRasterizer(Log& log) : log_(log) { open(); }
  ~SdlTextRasterizer() override;
  TextLayout layout(const std::string& utf8, float pixelSize, int align, bool bold, float lineSpacing,
                    float wrapWidth) override;
  void setHanScript(HanScript script) override { script_ = script; }

 private:
  // A glyph's quad before its page's texture is known (pages may be replaced or grow mid-layout).
  struct Placed {
    GlyphQuad quad;
    AtlasSlot slot;
  };
  // An open face with its size now; null where the font file does not open.
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  void open();
  // The face set to `size`, opened on first use; null without its font file.
  TTF_Font* font(Face face, int size);
  TTF_Font* openFile(const std::string& file, int size, long face);
  const LineMetrics* lineMetrics(Face face, int size);
  const Glyph& glyph(Face face, char32_t cp, int size);
  float kerning(Face face, int size, char32_t previous, char32_t cp);
  Glyph render(TTF_Font* font, Face face, char32_t cp);
  Face faceFor(char32_t cp, bool bold);
  // The text face of the script now.
  Face textFace(bool bold) const;
  // The pen's advance for `cp` after `previous` at a size, as the layout moves it (for line breaks).
  float advance(Face textFace, int size, float scale, float emojiScale, char32_t previous, char32_t cp);
  bool provides(Face face, char32_t cp);
  // The face file for a face, with the Latin face standing in where no CJK face is installed.
  const FontFace& fileOf(Face face) const;
  void finishLine(std::vector<Placed>& placed, size_t lineStart, float width, int align) const;

  Log& log_;
  HanScript script_ = HanScript::Traditional;
  bool ttf_ = false;
  bool text_ = false, emoji_ = false, latin_ = false;
  const TextFonts& files_ = SystemTextFonts(FontNeed::ChineseTraditional);
  const TextFonts& simplified_ = SystemTextFonts(FontNeed::ChineseSimplified);
  std::map<Face, OpenFace> faces_;
  std::set<std::string> refusedFonts_;  // told once each
  std::map<std::pair<Face, int>, LineMetrics> lineMetrics_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;
  GlyphAtlas atlas_;
};

void SdlTextRasterizer::open() {
  if (TTF_Init() != 0) {
    log_.line(std::string("Text disabled: TTF_Init failed: ") + TTF_GetError());
    return;
  }
  ttf_ = true;
  text_ = font(Face::Regular, SizeBucket(32.0f)) != nullptr;
  // Opened only when a character needs it.
  latin_ = !files_.regular.empty() && !files_.latin.empty();
  emoji_ = font(Face::Emoji, kEmojiNativeSize) != nullptr;
  if (!text_)
    log_.line("Text disabled: no font for Latin or Chinese text (fontconfig and the packaged fonts have none); "
              "install fonts-noto-cjk");
  else if (files_.regular.empty())
    log_.line("No Chinese font: Chinese text shows as boxes (drawn with " + files_.latin.file +
              "); install fonts-noto-cjk");
  if (text_ && !emoji_) log_.line("Emoji disabled: no colour emoji font; install fonts-noto-color-emoji");
}

const FontFace& SdlTextRasterizer::fileOf(Face face) const {
  const bool cjk = !files_.regular.empty(), simplified = !simplified_.regular.empty();
  switch (face) {
    case Face::Regular: return cjk ? files_.regular : files_.latin;
    case Face::Bold: return cjk ? files_.bold : files_.latinBold;
    // Without the Simplified face, the Traditional one draws the same characters in its own shapes.
    case Face::RegularSimplified: return simplified ? simplified_.regular : fileOf(Face::Regular);
    case Face::BoldSimplified: return simplified ? simplified_.bold : fileOf(Face::Bold);
    case Face::Latin: return files_.latin;
    case Face::LatinBold: return files_.latinBold;
    case Face::Emoji: break;
  }
  return files_.emoji;
}

SdlTextRasterizer::~SdlTextRasterizer() {
  for (auto& [face, open] : faces_)
    if (open.font) TTF_CloseFont(open.font);
  if (ttf_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(Face face, int size) {
  auto [it, added] = faces_.try_emplace(face);
  OpenFace& open = it->second;
  if (!added) {
    if (open.font && open.size != size) {
      if (TTF_SetFontSize(open.font, size) != 0) return nullptr;
      open.size = size;
    }
    return open.font;
  }
  const FontFace& file = fileOf(face);
  if (!file.empty()) open.font = openFile(file.file, size, file.index);
  if (!open.font && IsBold(face)) {
    const Face plain = face == Face::Bold ? Face::Regular : face == Face::BoldSimplified ? Face::RegularSimplified : Face::Latin;
    const FontFace& regular = fileOf(plain);
    // Synthetic bold where no bold face is installed.
    if (!regular.empty() && (open.font = openFile(regular.file, size, regular.index)))
      TTF_SetFontStyle(open.font, TTF_STYLE_BOLD);
  }
  open.size = size;
  return open.font;
}

// FreeType reads the file as it needs it; a file far bigger than any font
// (damaged, or something else in its place) is refused first.
TTF_Font* SdlTextRasterizer::openFile(const std::string& file, int size, long face) {
  std::string why;
  if (!FileWithin(file, kMaxFontBytes, &why)) {
    if (refusedFonts_.insert(file).second) log_.line("Font " + file + " refused: " + why);
    return nullptr;
  }
  return TTF_OpenFontIndex(file.c_str(), size, face);
}

const LineMetrics* SdlTextRasterizer::lineMetrics(Face face, int size) {
  const auto key = std::pair(face, size);
  if (auto it = lineMetrics_.find(key); it != lineMetrics_.end()) return &it->second;
  TTF_Font* f = font(face, size);
  if (!f) return nullptr;
  const LineMetrics metrics{static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontLineSkip(f)),
                            static_cast<float>(TTF_FontHeight(f))};
  return &lineMetrics_.emplace(key, metrics).first->second;
}

Face SdlTextRasterizer::faceFor(char32_t cp, bool bold) {
  if (emoji_ && IsEmoji(cp) && TTF_GlyphIsProvided32(font(Face::Emoji, kEmojiNativeSize), cp)) return Face::Emoji;
  const Face text = textFace(bold);
  // Every text face has ASCII; beyond it, the Latin face fills what the CJK face lacks.
  if (cp < 0x80 || !latin_ || provides(text, cp)) return text;
  const Face latin = bold ? Face::LatinBold : Face::Latin;
  return provides(latin, cp) ? latin : text;
}

Face SdlTextRasterizer::textFace(bool bold) const {
  if (script_ == HanScript::Simplified) return bold ? Face::BoldSimplified : Face::RegularSimplified;
  return bold ? Face::Bold : Face::Regular;
}

float SdlTextRasterizer::advance(Face textFace, int size, float scale, float emojiScale, char32_t previous,
                                 char32_t cp) {
  const Face face = faceFor(cp, IsBold(textFace));
  if (face == Face::Emoji) return glyph(face, cp, kEmojiNativeSize).advance * emojiScale;
  const float kern = previous ? kerning(textFace, size, previous, cp) * scale : 0.0f;
  return kern + glyph(face, cp, size).advance * scale;
}

bool SdlTextRasterizer::provides(Face face, char32_t cp) {
  // Whatever size the face is set to: which characters it has does not change with size.
  const auto it = faces_.find(face);
  TTF_Font* f = it != faces_.end() ? it->second.font : font(face, SizeBucket(32.0f));
  return f && TTF_GlyphIsProvided32(f, cp);
}

Glyph SdlTextRasterizer::render(TTF_Font* f, Face face, char32_t cp) {
  Glyph g;
  g.colored = face == Face::Emoji;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) g.advance = static_cast<float>(advance);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!surface) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return g;
  const InkBox ink = FindInk(*rgba);
  if (!ink.empty()) {
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    g.slot = atlas_.insert(pixels + static_cast<size_t>(ink.y0) * rgba->pitch + ink.x0 * 4, ink.x1 - ink.x0,
                           ink.y1 - ink.y0, rgba->pitch);
    // The rendered cell starts at the pen (or at a negative bearing) and its row 0 is the ascent line.
    g.left = static_cast<float>(std::min(0, minX) + ink.x0);
    g.top = static_cast<float>(TTF_FontAscent(f) - ink.y0);
  }
  SDL_FreeSurface(rgba);
  return g;
}

const Glyph& SdlTextRasterizer::glyph(Face face, char32_t cp, int size) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(size) << 21) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  TTF_Font* f = font(face, size);
  return glyphs_.emplace(key, f ? render(f, face, cp) : Glyph{}).first->second;
}

float SdlTextRasterizer::kerning(Face face, int size, char32_t previous, char32_t cp) {
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 51) | (static_cast<std::uint64_t>(size) << 42) |
                            (static_cast<std::uint64_t>(previous) << 21) | cp;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  TTF_Font* f = font(face, size);
  const float pixels = f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, previous, cp)) : 0.0f;
  return kerning_.emplace(key, pixels).first->second;
}

void SdlTextRasterizer::finishLine(std::vector<Placed>& placed, size_t lineStart, float width, int align) const {
  const float shift = align < 0 ? 0.0f : align > 0 ? -width : -width * 0.5f;
  for (size_t i = lineStart; i < placed.size(); ++i) {
    placed[i].quad.min.x += shift;
    placed[i].quad.max.x += shift;
  }
}

TextLayout SdlTextRasterizer::layout(const std::string& utf8, float pixelSize, int align, bool bold,
                                     float lineSpacing, float wrapWidth) {
  TextLayout out;
  if (!text_ || utf8.empty() || !(pixelSize > 0.0f)) return out;
  const int size = SizeBucket(pixelSize);
  const Face textFace = this->textFace(bold);
  const LineMetrics* metrics = lineMetrics(textFace, size);
  if (!metrics) return out;
  const float scale = pixelSize / static_cast<float>(size);
  const float emojiScale = pixelSize * kEmojiEm / static_cast<float>(kEmojiNativeSize);
  const float ascent = metrics->ascent * scale;
  const float lineHeight = metrics->lineSkip * scale * lineSpacing;

  std::vector<Placed> placed;
  size_t lineStart = 0;
  int lines = 1;
  float pen = 0.0f, widest = 0.0f, baseline = -ascent;
  char32_t previous = 0;
  // SDL_ttf draws each part of an emoji sequence on its own: the marks are left out.
  std::vector<char32_t> characters = LaidOutCharacters(utf8);
  if (wrapWidth > 0.0f)
    characters = BreakLines(characters, wrapWidth, [&](char32_t before, char32_t cp) {
      return advance(textFace, size, scale, emojiScale, before, cp);
    });
  for (char32_t cp : characters) {
    Placed p;
    if (cp == U'\n') {
      p.quad.min = p.quad.max = Vec2(pen, baseline);
      placed.push_back(p);
      finishLine(placed, lineStart, pen, align);
      widest = std::max(widest, pen);
      lineStart = placed.size();
      pen = 0.0f, previous = 0, baseline -= lineHeight, ++lines;
      continue;
    }
    const Face face = faceFor(cp, bold);
    const bool emoji = face == Face::Emoji;
    const float f = emoji ? emojiScale : scale;
    if (!emoji && previous) pen += kerning(textFace, size, previous, cp) * f;
    const Glyph& g = glyph(face, cp, emoji ? kEmojiNativeSize : size);
    p.quad.colored = g.colored;
    p.quad.min = p.quad.max = Vec2(pen, baseline);
    if (g.slot.page >= 0) {
      p.slot = g.slot;
      p.quad.min = Vec2(pen + g.left * f, baseline + (g.top - static_cast<float>(g.slot.height)) * f);
      p.quad.max = Vec2(pen + (g.left + static_cast<float>(g.slot.width)) * f, baseline + g.top * f);
    }
    placed.push_back(p);
    pen += g.advance * f;
    previous = emoji ? 0 : cp;
  }
  finishLine(placed, lineStart, pen, align);
  widest = std::max(widest, pen);

  out.glyphs.reserve(placed.size());
  for (Placed& p : placed) {
    if (p.slot.page >= 0) {
      p.quad.texture = atlas_.page(p.slot.page);
      p.quad.uvRect = atlas_.uvRect(p.slot);
    }
    out.glyphs.push_back(std::move(p.quad));
  }
  out.size = Vec2(widest, static_cast<float>(lines - 1) * lineHeight + metrics->height * scale);
  out.lines = lines;
  return out;
}

}  // namespace

std::unique_ptr<TextRasterizer> TextRasterizer::create(Log& log) { return std::make_unique<SdlTextRasterizer>(log); }

}  // namespace eng
