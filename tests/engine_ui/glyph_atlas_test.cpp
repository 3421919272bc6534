/*
 * Checks that the atlas packs RGBA pictures into shared pages without overlap, and that slots stay
 * valid while pages grow. The tests insert pictures filled with one byte value, then read the
 * alpha at the returned slot to tell which picture lies there. A slot holds pixel coordinates, so
 * texture coordinates have to be asked for again after an insert that changes the page height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/glyph_atlas.h"

namespace {

std::vector<unsigned char> Picture(int w, int h, unsigned char value) {
  return std::vector<unsigned char>(static_cast<size_t>(w) * h * 4, value);
}

unsigned char AlphaAt(const eng::Texture& t, int x, int y) { return t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3]; }

TEST(GlyphAtlas, PicturesDoNotOverlapAndKeepTheirPixels) {
  eng::GlyphAtlas atlas(64);
  std::vector<eng::AtlasSlot> slots;
  for (int i = 0; i < 24; ++i) {
    // The fill value differs for each picture (10 to 33), so a pixel overwritten by another
    // picture shows up as a wrong alpha.
    const auto p = Picture(10 + i % 3, 12, static_cast<unsigned char>(10 + i));
    slots.push_back(atlas.insert(p.data(), 10 + i % 3, 12, (10 + i % 3) * 4));
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const eng::AtlasSlot& s = slots[i];
    ASSERT_GE(s.page, 0);
    const eng::Texture& t = *atlas.page(s.page);
    EXPECT_EQ(AlphaAt(t, s.x, s.y), 10 + i);
    EXPECT_EQ(AlphaAt(t, s.x + s.width - 1, s.y + s.height - 1), 10 + i);
    for (size_t j = 0; j < i; ++j) {
      const eng::AtlasSlot& o = slots[j];
      // Two slots are apart if they are on different pages or one ends where the other begins or
      // earlier, on either axis. Touching edges do not count as overlap.
      const bool apart = o.page != s.page || s.x >= o.x + o.width || o.x >= s.x + s.width || s.y >= o.y + o.height ||
                         o.y >= s.y + s.height;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  EXPECT_EQ(atlas.pageCount(), 2);  // a 64 × 64 page holds 16 cells of about 13 × 14
}

// The renderer uploads a texture once; a page it holds must not change under it.
TEST(GlyphAtlas, UploadedPageIsReplacedByACopyWhenItGrows) {
  eng::GlyphAtlas atlas(64);
  const auto a = Picture(8, 8, 200), b = Picture(8, 8, 100);
  const eng::AtlasSlot first = atlas.insert(a.data(), 8, 8, 32);
  std::shared_ptr<eng::Texture> uploaded = atlas.page(0);
  // A non-zero handle marks the texture as uploaded. The next insert must then put a new texture
  // in the page, with handle 0 so that it gets uploaded in its turn.
  uploaded->gpuHandle = 7;
  const eng::AtlasSlot second = atlas.insert(b.data(), 8, 8, 32);
  ASSERT_EQ(second.page, 0);
  EXPECT_NE(atlas.page(0), uploaded);
  EXPECT_EQ(AlphaAt(*uploaded, second.x, second.y), 0);  // the uploaded one is untouched
  EXPECT_EQ(AlphaAt(*atlas.page(0), first.x, first.y), 200);
  EXPECT_EQ(AlphaAt(*atlas.page(0), second.x, second.y), 100);
  EXPECT_EQ(atlas.page(0)->gpuHandle, 0u);
}

// A page is only as tall as its shelves; growing keeps the pictures and moves their coordinates.
TEST(GlyphAtlas, PageGrowsTallerAsShelvesFill) {
  eng::GlyphAtlas atlas(256);
  const auto tall = Picture(200, 40, 50), next = Picture(200, 40, 60);
  const eng::AtlasSlot first = atlas.insert(tall.data(), 200, 40, 800);
  EXPECT_EQ(atlas.page(0)->width, 256);
  EXPECT_EQ(atlas.page(0)->height, 64);
  EXPECT_EQ(atlas.page(0)->rgba.size(), 256u * 64 * 4);
  EXPECT_FLOAT_EQ(atlas.uvRect(first).w, 40.0f / 64.0f);
  // Two widths of 200 do not fit side by side in 256, so this opens a second shelf. The shelves
  // need at least 80 rows, and the page goes from 64 to 128.
  const eng::AtlasSlot second = atlas.insert(next.data(), 200, 40, 800);
  ASSERT_EQ(second.page, 0);
  EXPECT_EQ(atlas.page(0)->height, 128);
  EXPECT_EQ(AlphaAt(*atlas.page(0), first.x, first.y + first.height - 1), 50);
  EXPECT_EQ(AlphaAt(*atlas.page(0), second.x, second.y), 60);
  const eng::Vec4 uv = atlas.uvRect(first);
  EXPECT_FLOAT_EQ(uv.y, static_cast<float>(first.y) / 128.0f);
  EXPECT_FLOAT_EQ(uv.w, 40.0f / 128.0f);
  EXPECT_FLOAT_EQ(uv.z, 200.0f / 256.0f);
}

TEST(GlyphAtlas, TooLargeOrEmptyPicturesGetNoSlot) {
  eng::GlyphAtlas atlas(32);
  const auto big = Picture(40, 4, 1);
  EXPECT_EQ(atlas.insert(big.data(), 40, 4, 160).page, -1);
  EXPECT_EQ(atlas.insert(big.data(), 0, 4, 0).page, -1);
}

}  // namespace
