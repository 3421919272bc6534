#pragma once
// Pages of glyph pictures packed on shelves, handed to the renderer as textures.
#include <memory>
#include <vector>

#include "engine/resources/resources.h"

namespace eng {

// A place in the atlas: page and pixel rectangle.
struct AtlasSlot {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;
};

// Shelf packing: pictures fill rows left to right; a row is as tall as its tallest picture.
// A page is as wide as the page size and only as tall as its shelves need (doubling up
// to square): a screen's few dozen glyphs fill one shelf, not a 4 MB page.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

  // Copies an RGBA picture (rows top first, `pitch` bytes apart) into a free place;
  // a new page opens when the current one is full. Too large pictures get no slot.
  AtlasSlot insert(const unsigned char* rgba, int width, int height, int pitch);
  // The page's current texture. A page the renderer has uploaded is replaced by a
  // fresh copy when it gains pictures, so the GPU copy never goes stale.
  const std::shared_ptr<Texture>& page(int index) const { return pages_[index].texture; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // The slot's place in its page's current texture (0..1, y from the top row); a page
  // that grows taller moves its slots' coordinates, so ask after the last insert.
  Vec4 uvRect(const AtlasSlot& slot) const;

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  static constexpr int kPadding = 2;    // keeps mipmaps from mixing neighbours
  static constexpr int kFirstRows = 32;  // a new page's height
  bool fits(const Page& page, int width, int height) const;
  void openPage();
  // Gives the page a texture that may be written and has at least `rows` rows.
  void makeWritable(Page& page, int rows);

  int pageSize_;
  std::vector<Page> pages_;
};

}  // namespace eng
