/*
 * Copies pictures into padded cells on the newest page, opening another when neither the current
 * shelf nor a new one below it has room. An insert settles the shelf first, then gets a writable
 * texture with enough rows, and only then copies pixels. That step may replace the page's texture,
 * but slots hold pixel positions, which stay valid.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

bool GlyphAtlas::fits(const Page& page, int width, int height) const {
  const bool onShelf = page.cursorX + width <= pageSize_ && page.shelfY + std::max(height, page.shelfHeight) <= pageSize_;
  const bool onNextShelf = page.shelfY + page.shelfHeight + height <= pageSize_;
  return onShelf || onNextShelf;
}

void GlyphAtlas::openPage() {
  auto texture = std::make_shared<Texture>();
  texture->width = pageSize_;
  pages_.push_back({std::move(texture)});
}

void GlyphAtlas::makeWritable(Page& page, int rows) {
  const Texture& old = *page.texture;
  if (old.gpuHandle == 0 && old.height >= rows) return;
  // Needing 70 rows on a 32-row page gives 64, then 128. `rows` must not exceed pageSize_, or the
  // doubling would never end.
  int height = std::max(old.height, std::min(kFirstRows, pageSize_));
  while (height < rows) height = std::min(height * 2, pageSize_);
  auto fresh = std::make_shared<Texture>();
  fresh->width = pageSize_;
  fresh->height = height;
  fresh->rgba.assign(static_cast<size_t>(pageSize_) * height * 4, 0);
  // Every texture of a page has the same width, so old rows keep their offsets in the taller
  // buffer.
  std::copy(old.rgba.begin(), old.rgba.end(), fresh->rgba.begin());
  page.texture = std::move(fresh);
}

AtlasSlot GlyphAtlas::insert(const unsigned char* rgba, int width, int height, int pitch) {
  const int w = width + kPadding, h = height + kPadding;
  if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return {};
  if (pages_.empty() || !fits(pages_.back(), w, h)) openPage();
  Page& page = pages_.back();
  if (page.cursorX + w > pageSize_ || page.shelfY + std::max(h, page.shelfHeight) > pageSize_) {
    page.shelfY += page.shelfHeight;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  makeWritable(page, page.shelfY + h);
  // The inset of 1 splits the padding: a picture 10 wide at cursor 0 fills columns 1 to 10 of its
  // 12.
  const AtlasSlot slot{static_cast<int>(pages_.size()) - 1, page.cursorX + 1, page.shelfY + 1, width, height};
  for (int row = 0; row < height; ++row)
    std::memcpy(&page.texture->rgba[(static_cast<size_t>(slot.y + row) * pageSize_ + slot.x) * 4],
                rgba + static_cast<size_t>(row) * pitch, static_cast<size_t>(width) * 4);
  page.cursorX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return slot;
}

Vec4 GlyphAtlas::uvRect(const AtlasSlot& slot) const {
  const Texture& texture = *pages_[slot.page].texture;
  const Vec2 size(texture.width, texture.height);
  return Vec4(Vec2(slot.x, slot.y) / size, Vec2(slot.width, slot.height) / size);
}

}  // namespace eng
