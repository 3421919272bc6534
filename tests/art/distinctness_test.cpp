// The distinctness check: the baked faces of both sets pass, and sets with
// look-alike faces fail, naming the pair, including pairs that only one kind of
// colour blindness confuses; the colour-blind friendly set must keep its pairs
// further apart than colour alone would.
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

TEST(Distinctness, BakedFacesOfEveryStyleAndSetPass) {
  for (bake::FaceSet set : {bake::FaceSet::Standard, bake::FaceSet::ColourBlind})
    for (const bake::StyleTable& table : bake::StyleTables(set)) {
      const std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, table);
      for (const bake::Image& f : faces) ASSERT_GT(f.width(), 0) << table.folder;
      const art::StyleReport report = art::DistinctnessCheck::check(table.folder, table.names, faces, set);
      EXPECT_TRUE(report.passed()) << table.folder << ": " << art::DistinctnessCheck::describe(report.tooClose.front());
      for (const art::FacePair& closest : report.closestIn) {
        EXPECT_GE(closest.distance, art::DistinctnessCheck::kThreshold) << table.folder;
        EXPECT_FALSE(closest.a.empty()) << table.folder << " names its closest pair in every vision";
      }
    }
}

// The standard faces keep apart in normal vision, but not by the colour-blind
// set's measure: the set that setting switches to is needed.
TEST(Distinctness, StandardFacesWouldFailTheColourBlindMeasure) {
  const bake::StyleTable& fruit = bake::StyleTables()[1];
  const std::vector<bake::Image> faces = art::DistinctnessCheck::load(ART_ASSET_DIR, fruit);
  EXPECT_FALSE(art::DistinctnessCheck::check(fruit.folder, fruit.names, faces, bake::FaceSet::ColourBlind).passed());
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
    for (int i = 0; i < bake::kDealtFaces; i += 5) {
      const art::FaceSignature a = art::FaceSignature::of(faces[i]);
      const art::FaceSignature b = art::FaceSignature::of(art::DistinctnessCheck::nearTwin(faces[i]));
      for (art::Vision v : art::kVisions)
        EXPECT_LT(art::FaceSignature::distance(a, b, v), art::DistinctnessCheck::kThreshold) << table.names[i];
    }
  }
}

// Two colours on one kind of colour blindness's confusion line: they differ
// along the direction (in linear RGB) that its simulation maps to nothing, or
// nearly nothing for tritanopia.
struct ConfusionLine {
  art::Vision vision;
  float direction[3];
  float base[3];
};

class ConfusionLines : public testing::TestWithParam<ConfusionLine> {};

TEST_P(ConfusionLines, AHueOnlyDifferenceFailsInThatVisionAlone) {
  const ConfusionLine& c = GetParam();
  const float t = 0.2f;
  const bake::Vec2 centre(128.0f);
  const bake::Image one = DiscFace(centre, c.base[0] + t * c.direction[0], c.base[1] + t * c.direction[1],
                                   c.base[2] + t * c.direction[2]);
  const bake::Image other = DiscFace(centre, c.base[0] - t * c.direction[0], c.base[1] - t * c.direction[1],
                                     c.base[2] - t * c.direction[2]);
  const art::FaceSignature a = art::FaceSignature::of(one), b = art::FaceSignature::of(other);
  EXPECT_GT(art::FaceSignature::distance(a, b, art::Vision::Normal), 3.0f * art::DistinctnessCheck::kThreshold);
  EXPECT_LT(art::FaceSignature::distance(a, b, c.vision), art::DistinctnessCheck::kThreshold);
  const art::StyleReport report = art::DistinctnessCheck::check("Test", {"one", "other"}, {one, other},
                                                                bake::FaceSet::Standard, 2);
  EXPECT_FALSE(report.passed());
  for (art::Vision v : art::kVisions) EXPECT_EQ(Names(report, "one", "other", v), v == c.vision) << bake::VisionName(v);
  EXPECT_EQ(report.closestIn[static_cast<size_t>(c.vision)].a, "one");
}

INSTANTIATE_TEST_SUITE_P(
    EveryColourBlindness, ConfusionLines,
    testing::Values(ConfusionLine{art::Vision::Protan, {0.990f, -0.144f, -0.003f}, {0.25f, 0.25f, 0.1f}},
                    ConfusionLine{art::Vision::Deutan, {0.922f, -0.386f, 0.028f}, {0.25f, 0.25f, 0.1f}},
                    ConfusionLine{art::Vision::Tritan, {0.118f, -0.247f, 0.962f}, {0.25f, 0.35f, 0.25f}}));

// What a pair must keep: the identity threshold everywhere, and for the
// colour-blind friendly set under a simulation the picture styles' closest
// normal-vision distance, or most of a closer pair's own.
TEST(Distinctness, WhatEachSetMustKeep) {
  using art::DistinctnessCheck;
  const struct {
    bake::FaceSet set;
    art::Vision vision;
    float normal, required;
  } cases[] = {{bake::FaceSet::Standard, art::Vision::Deutan, 30.0f, DistinctnessCheck::kThreshold},
               {bake::FaceSet::ColourBlind, art::Vision::Normal, 30.0f, DistinctnessCheck::kThreshold},
               {bake::FaceSet::ColourBlind, art::Vision::Tritan, 30.0f, DistinctnessCheck::kColourBlindThreshold},
               {bake::FaceSet::ColourBlind, art::Vision::Protan, 8.0f, 8.0f * DistinctnessCheck::kKeptShare},
               {bake::FaceSet::ColourBlind, art::Vision::Protan, 4.0f, DistinctnessCheck::kThreshold}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DistinctnessCheck::Required(c.set, c.vision, c.normal), c.required) << c.normal;
}

// A pair apart in normal vision mostly by hue: the standard set allows it, the
// colour-blind friendly set does not.
TEST(Distinctness, TheColourBlindSetMustNotLeanOnHue) {
  const bake::Vec2 centre(128.0f);
  // Far apart along the deuteranope's confusion line, a little apart in lightness.
  const float hue = 0.2f, light = 0.07f;
  const bake::Image one = DiscFace(centre, 0.25f + hue * 0.922f + light, 0.25f - hue * 0.386f + light, 0.1f + light);
  const bake::Image other = DiscFace(centre, 0.25f - hue * 0.922f - light, 0.25f + hue * 0.386f - light, 0.1f - light);
  const art::FaceSignature a = art::FaceSignature::of(one), b = art::FaceSignature::of(other);
  const float normal = art::FaceSignature::distance(a, b, art::Vision::Normal);
  ASSERT_GT(normal, art::DistinctnessCheck::kColourBlindThreshold / art::DistinctnessCheck::kKeptShare);
  const float deutan = art::FaceSignature::distance(a, b, art::Vision::Deutan);
  ASSERT_GT(deutan, art::DistinctnessCheck::kThreshold);
  ASSERT_LT(deutan, art::DistinctnessCheck::kColourBlindThreshold);
  const std::vector<std::string> names{"one", "other"};
  EXPECT_TRUE(art::DistinctnessCheck::check("Test", names, {one, other}, bake::FaceSet::Standard, 2).passed());
  const art::StyleReport strict = art::DistinctnessCheck::check("Test", names, {one, other}, bake::FaceSet::ColourBlind, 2);
  EXPECT_FALSE(strict.passed());
  EXPECT_TRUE(Names(strict, "one", "other", art::Vision::Deutan));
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
