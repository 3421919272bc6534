/*
 * Turns laid-out glyphs into triangles: each quad is scaled from pixels to units, shifted to the
 * text's origin and written as two triangles.
 */
#include "engine/ui/ui_text_mesh.h"

namespace eng {

namespace {

float AnchorX(UiText::Align align, const Vec4& rect) {
  switch (align) {
    case UiText::Align::Left: return rect.x;
    case UiText::Align::Right: return rect.x + rect.z;
    default: return rect.x + rect.z * 0.5f;
  }
}

}  // namespace

std::vector<UiVertex> BuildTextStream(const TextLayout& layout, const UiText& text, const Vec4& rect,
                                      float unitsPerPixel) {
  std::vector<UiVertex> stream;
  stream.reserve(layout.glyphs.size() * 6);
  // Half the sum of both heights puts the origin at the text's top edge: a rect 100 high from y =
  // 0 with text 40 high gives 70.
  const Vec2 origin(AnchorX(text.align, rect), rect.y + (rect.w + layout.size.y * unitsPerPixel) * 0.5f);
  for (const GlyphQuad& g : layout.glyphs) {
    const Vec2 lo = origin + g.min * unitsPerPixel, hi = origin + g.max * unitsPerPixel;
    const Vec4& uv = g.uvRect;
    // Coloured glyphs keep their own colours and take only the text's alpha, so they still fade
    // with it.
    const Color color = g.colored ? Color(1.0f, 1.0f, 1.0f, text.color.a) : text.color;
    const UiVertex topLeft{Vec3(lo.x, hi.y, 0.0f), Vec2(uv.x, uv.y), color};
    const UiVertex topRight{Vec3(hi.x, hi.y, 0.0f), Vec2(uv.x + uv.z, uv.y), color};
    const UiVertex bottomRight{Vec3(hi.x, lo.y, 0.0f), Vec2(uv.x + uv.z, uv.y + uv.w), color};
    const UiVertex bottomLeft{Vec3(lo.x, lo.y, 0.0f), Vec2(uv.x, uv.y + uv.w), color};
    stream.insert(stream.end(), {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft});
  }
  return stream;
}

}  // namespace eng
