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
  texture->width = texture->height = pageSize_;
  texture->rgba.assign(static_cast<size_t>(pageSize_) * pageSize_ * 4, 0);
  pages_.push_back({std::move(texture)});
}

void GlyphAtlas::makeWritable(Page& page) {
  if (page.texture->gpuHandle == 0) return;
  auto fresh = std::make_shared<Texture>();
  fresh->width = page.texture->width;
  fresh->height = page.texture->height;
  fresh->rgba = page.texture->rgba;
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
  makeWritable(page);
  const AtlasSlot slot{static_cast<int>(pages_.size()) - 1, page.cursorX + 1, page.shelfY + 1, width, height};
  for (int row = 0; row < height; ++row)
    std::memcpy(&page.texture->rgba[(static_cast<size_t>(slot.y + row) * pageSize_ + slot.x) * 4],
                rgba + static_cast<size_t>(row) * pitch, static_cast<size_t>(width) * 4);
  page.cursorX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return slot;
}

}  // namespace eng
