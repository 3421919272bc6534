// The distinctness check: the baked faces pass, and sets with look-alike faces
// fail, naming the pair, including a pair that only red-green colour
// blindness confuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distinctness_check.h"
#include "face_tables.h"
#include "shapes.h"
#include "tile_art.h"

namespace {

// The order of a and b matters: a pair reported the other way round does not match. Callers
// therefore pass the face with the lower table index first.
bool Names(const art::StyleReport& report, const std::string& a, const std::string& b, art::Vision vision) {
  return std::any_of(report.tooClose.begin(), report.tooClose.end(),
                     [&](const art::FacePair& p) { return p.a == a && p.b == b && p.vision == vision; });
}

// Encodes one linear channel with the sRGB curve, which is straight near black and a power curve
// above it; linear 0.25 becomes about 0.54. The disc colours are worked out in linear light and
// need this step before they go into a picture.
float ToSrgb(float linear) {
  return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// A face with one big disc of a colour given in linear RGB.
bake::Image DiscFace(bake::Vec2 at, float r, float g, float b) {
  // The picture has the face's own size, and the disc is passed through the same tile rendering as
  // other art, so its signature is taken from a complete face.
  bake::Image picture(bake::TileArt::kFace, bake::TileArt::kFace);
  picture.fill(bake::shapes::Circle(at, 80.0f), bake::Rgba(ToSrgb(r), ToSrgb(g), ToSrgb(b), 1.0f));
  return bake::TileArt::face(picture);
}

}  // namespace

TEST(Distinctness, BakedFacesOfEveryStylePass) {
  for (const bake::StyleTable& table : bake::StyleTables()) {
    const std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, table);
    // Stops at a picture that did not load, before the check compares it with the others.
    for (const bake::Image& f : faces) ASSERT_GT(f.width(), 0) << table.folder;
    const art::StyleReport report = art::DistinctnessCheck::check(table.folder, table.names, faces);
    EXPECT_TRUE(report.passed()) << table.folder << ": " << art::DistinctnessCheck::describe(report.closest());
    EXPECT_GE(report.closest().distance, art::DistinctnessCheck::kThreshold);
  }
}

// One spoiled set: the face at replaced is overwritten by the one at copyOf, or by its near twin.
// Either index may be the larger.
struct LookAlike {
  const char* what;
  int copyOf, replaced;  // face indexes in the mahjong table
  bool twin;             // a near twin rather than an identical copy
};

class LookAlikes : public testing::TestWithParam<LookAlike> {};

TEST_P(LookAlikes, FailAndNameThePair) {
  // The indexes in the cases refer to the mahjong table, so it has to stay first among the style
  // tables.
  const bake::StyleTable& table = bake::StyleTables()[0];
  std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, table);
  const LookAlike& c = GetParam();
  faces[c.replaced] = c.twin ? art::DistinctnessCheck::nearTwin(faces[c.copyOf]) : faces[c.copyOf];
  const art::StyleReport report = art::DistinctnessCheck::check(table.folder, table.names, faces);
  EXPECT_FALSE(report.passed());
  // Reports name the lower index first, whichever face was overwritten: with copyOf 31 and
  // replaced 3, a is the name of face 3 and b that of face 31.
  const std::string& a = table.names[std::min(c.copyOf, c.replaced)];
  const std::string& b = table.names[std::max(c.copyOf, c.replaced)];
  EXPECT_TRUE(Names(report, a, b, art::Vision::Normal)) << c.what;
  EXPECT_TRUE(Names(report, a, b, art::Vision::Deutan)) << c.what;
  // The planted pair must also be the closest of the whole set, not merely one of those listed as
  // too close.
  EXPECT_EQ(report.closest().a, a);
  EXPECT_EQ(report.closest().b, b);
}

// The second case copies from a higher index to a lower one, which tests the naming order. The
// third joins the two ends of the dealt range, 0 and 33, so a pair loop that stops one short would
// miss it.
INSTANTIATE_TEST_SUITE_P(Mahjong, LookAlikes,
                         testing::Values(LookAlike{"identical bird and nine of bamboo", 18, 26, false},
                                         LookAlike{"near twin of the red dragon", 31, 3, true},
                                         LookAlike{"near twin of the first face", 0, 33, true}));

TEST(Distinctness, NearTwinsStayUnderTheThreshold) {
  for (const bake::StyleTable& table : bake::StyleTables()) {
    const std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, table);
    // Every fifth face is enough of a sample to show that a near twin is too close whatever the
    // motif, not just for the faces used in the cases above.
    for (int i = 0; i < bake::kDealtFaces; i += 5) {
      const art::FaceSignature a = art::FaceSignature::of(faces[i]);
      const art::FaceSignature b = art::FaceSignature::of(art::DistinctnessCheck::nearTwin(faces[i]));
      for (art::Vision v : {art::Vision::Normal, art::Vision::Deutan})
        EXPECT_LT(art::FaceSignature::distance(a, b, v), art::DistinctnessCheck::kThreshold) << table.names[i];
    }
  }
}

TEST(Distinctness, ARedGreenOnlyDifferenceFailsUnderDeuteranopia) {
  // Two colours on a deuteranope's confusion line: they differ along the
  // direction the simulation maps to zero (red up, green down).
  const float base[3] = {0.25f, 0.25f, 0.1f}, confusion[3] = {0.922f, -0.386f, 0.028f}, t = 0.2f;
  // Adding and subtracting t times the direction gives linear colours of about (0.434, 0.173,
  // 0.106) and (0.066, 0.327, 0.094). A t above roughly 0.27 would push the second colour's red
  // below zero, outside what a picture can show.
  const bake::Vec2 centre(128.0f);
  const bake::Image red = DiscFace(centre, base[0] + t * confusion[0], base[1] + t * confusion[1], base[2] + t * confusion[2]);
  const bake::Image green = DiscFace(centre, base[0] - t * confusion[0], base[1] - t * confusion[1], base[2] - t * confusion[2]);
  const art::FaceSignature a = art::FaceSignature::of(red), b = art::FaceSignature::of(green);
  EXPECT_GT(art::FaceSignature::distance(a, b, art::Vision::Normal), 3.0f * art::DistinctnessCheck::kThreshold);
  EXPECT_LT(art::FaceSignature::distance(a, b, art::Vision::Deutan), art::DistinctnessCheck::kThreshold);
  const art::StyleReport report = art::DistinctnessCheck::check("Test", {"red", "green"}, {red, green}, 2);
  EXPECT_FALSE(report.passed());
  EXPECT_TRUE(Names(report, "red", "green", art::Vision::Deutan));
  // The pair must be missing under normal vision, which proves that the simulated colour blindness
  // alone fails the set.
  EXPECT_FALSE(Names(report, "red", "green", art::Vision::Normal));
}

TEST(Distinctness, OnlyDealtFacesAreCompared) {
  // The plant table's last two faces are never dealt and may resemble others.
  const bake::StyleTable& plant = bake::StyleTables()[2];
  std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, plant);
  // Faces 0, 34 and 35 are now identical, so comparing either of the last two with face 0 would
  // fail the set. Passing shows that they are left out.
  faces[35] = faces[34] = faces[0];
  EXPECT_TRUE(art::DistinctnessCheck::check(plant.folder, plant.names, faces).passed());
}
