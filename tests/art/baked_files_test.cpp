// The baked files: everything the README lists exists, the face kinds and the
// body look as the board expects, the sounds are clean and a bake repeats exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "image.h"

namespace fs = std::filesystem;

namespace {

// "a{x,y}b{1,2}" -> a x b 1, a x b 2, a y b 1, a y b 2.
std::vector<std::string> ExpandBraces(const std::string& pattern) {
  // A pattern without a brace comes back unchanged as a single item, and this is also where the
  // recursion ends. Groups may not nest and each must be closed, because the first closing brace
  // after the opening one ends the group.
  const size_t open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  const size_t close = pattern.find('}', open);
  std::vector<std::string> out;
  const std::string head = pattern.substr(0, open), tail = pattern.substr(close + 1);
  const std::string options = pattern.substr(open + 1, close - open - 1);
  size_t start = 0;
  // The comparison includes the end of the string so that an empty last option counts: for "a,"
  // the first pass takes "a" and sets start to 2, which equals the size, and the second pass adds
  // the empty option. Then start becomes 3 and the loop ends.
  while (start <= options.size()) {
    const size_t comma = std::min(options.find(',', start), options.size());
    // The tail is expanded anew for each option, so the leftmost group changes slowest in the
    // result.
    for (const std::string& rest : ExpandBraces(tail)) out.push_back(head + options.substr(start, comma - start) + rest);
    start = comma + 1;
  }
  return out;
}

// Collects the paths between the opening fence marked "paths" and the next closing fence, one
// pattern per line with blank lines skipped. The fence lines must match exactly; if the block or
// the file is not found the list is empty, which the caller has to check.
std::vector<std::string> ListedPaths() {
  std::ifstream readme(ART_BAKE_README);
  std::vector<std::string> paths;
  bool inBlock = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "```paths") inBlock = true;
    else if (inBlock && line == "```") break;
    else if (inBlock && !line.empty())
      for (const std::string& p : ExpandBraces(line)) paths.push_back(p);
  }
  return paths;
}

// Averages luminance over a half-open rectangle: x1 and y1 are not read, and the area must not be
// empty because it is the divisor. The weights add up to 1, so an area of one plain grey gives
// that grey's own value.
float MeanLightness(const bake::Image& img, int x0, int y0, int x1, int y1) {
  double sum = 0.0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bake::Rgba p = img.at(x, y);
      sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
    }
  return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
}

// Builds the path from kind, then style, then name, so the same style and name under another kind
// is the same face in another state. Callers assert the width before they read pixels at fixed
// coordinates.
bake::Image Face(const std::string& kind, const std::string& style, const std::string& name) {
  return bake::Image::loadPng(std::string(ART_ASSET_DIR) + "/Cells/Material/" + kind + "/" + style + "/" + name + ".png");
}

// Reads the header fields at fixed offsets and takes everything from byte 44 on as samples, so it
// fits only files with the plain 44-byte header; a further chunk would be counted as sound. A
// short or non-RIFF file gives an empty list and leaves the three outputs as the caller set them.
std::vector<int16_t> WavSamples(const std::string& file, int& rate, int& channels, int& bits) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Little-endian pair. The casts to unsigned char stop sign extension: bytes 0x44 0xAC must give
  // 0xAC44, which is 44100, and a signed 0xAC would turn the result negative.
  auto u16 = [&](size_t at) { return static_cast<int>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8); };
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return {};
  channels = u16(22);
  rate = u16(24) | u16(26) << 16;
  bits = u16(34);
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
  return samples;
}

}  // namespace

TEST(BakedFiles, EveryListedPathExists) {
  const std::vector<std::string> paths = ListedPaths();
  // Without this lower bound an empty list would pass, since the loop below would have nothing to
  // check.
  ASSERT_GT(paths.size(), 500u) << "the README's path block was not found or is short";
  for (const std::string& p : paths) EXPECT_TRUE(fs::exists(fs::path(ART_ASSET_DIR) / p)) << p;
}

TEST(BakedFiles, BraceExpansionOfTheListIsExact) {
  EXPECT_EQ(ExpandBraces("A/{x,y}_{1,2}.png"),
            (std::vector<std::string>{"A/x_1.png", "A/x_2.png", "A/y_1.png", "A/y_2.png"}));
}

TEST(BakedFiles, MaskedFacesAreDarkerAndHintedFacesGlowAtTheRim) {
  for (const auto& [style, name] : {std::pair{"Mahjong", "mjpng_t5"}, std::pair{"Fruit", "frpng_07"}, std::pair{"Plant", "plmat_41"}}) {
    const bake::Image normal = Face("Normal", style, name), mask = Face("Mask", style, name), hint = Face("Hint", style, name);
    ASSERT_EQ(normal.width(), 256) << name;
    ASSERT_EQ(mask.width(), 256) << name;
    ASSERT_EQ(hint.width(), 256) << name;
    // The square from 40 to 215 leaves out the rim, so only the middle of the face is compared.
    EXPECT_LT(MeanLightness(mask, 40, 40, 216, 216), 0.65f * MeanLightness(normal, 40, 40, 216, 216)) << name;
    // The glow: the band inside the rim turns gold (more red and green than blue).
    const bake::Rgba rim = hint.at(128, 20), plain = normal.at(128, 20);
    // Red plus green minus twice blue is 0 for any grey and grows towards gold. Subtracting the
    // normal face's value at the same pixel keeps a face that is already yellowish there from
    // passing without a glow.
    EXPECT_GT(rim.r + rim.g - 2.0f * rim.b, plain.r + plain.g - 2.0f * plain.b + 0.3f) << name;
  }
}

TEST(BakedFiles, BodyCornerIsFlatBodyColourForTheBevels) {
  for (const char* kind : {"Normal", "Mask", "Hint"}) {
    const bake::Image body = Face(kind, "Mahjong", "mjpng_xx");
    ASSERT_EQ(body.width(), 256) << kind;
    const bake::Rgba corner = body.at(0, 0);
    for (auto [x, y] : {std::pair{4, 4}, std::pair{8, 0}, std::pair{0, 8}})
      EXPECT_NEAR(body.at(x, y).g, corner.g, 0.02f) << kind;
    // Normal and Mask share the second branch, so the darkened body must still have more green
    // than red.
    if (std::string(kind) == "Hint") EXPECT_GT(corner.r, corner.b + 0.3f) << "the hinted body is gold";
    else EXPECT_GT(corner.g, corner.r) << kind << ": the body is jade";
  }
}

TEST(BakedFiles, TraySpritesAreRoundedTilesOnTransparent) {
  const bake::Image sprite = bake::Image::loadPng(std::string(ART_ASSET_DIR) + "/Sprite/Fruit/frpng_01.png");
  ASSERT_EQ(sprite.width(), 192);
  EXPECT_LT(sprite.at(0, 0).a, 0.3f) << "corners are cut round";
  EXPECT_GT(sprite.at(96, 96).a, 0.99f);
}

// The game letters the help page's steps itself, in the language it shows: the card holds no words under its picture.
TEST(BakedFiles, HelpCardIsPlainWhereTheGameLettersIt) {
  const bake::Image page = bake::Image::loadPng(std::string(ART_ASSET_DIR) + "/Menu/help.png");
  ASSERT_EQ(page.height(), 1400);
  float darkest = 1.0f;
  for (int y = 372; y < 1340; y += 2)
    for (int x = 120; x < 840; x += 2) {
      const bake::Rgba p = page.at(x, y);
      darkest = std::min(darkest, 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b);
    }
  EXPECT_GT(darkest, 0.6f) << "ink on the card below its picture";
}

float MeanDifference(const bake::Image& a, const bake::Image& b) {
  float sum = 0.0f;
  for (int y = 0; y < a.height(); y += 2)
    for (int x = 0; x < a.width(); x += 2) {
      const bake::Rgba p = a.at(x, y), q = b.at(x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
    }
  return sum / static_cast<float>((a.width() / 2) * (a.height() / 2));
}

// Each lettered picture in English, Simplified (_zh_hans) and Traditional (_zh) Chinese, each lettered apart:
// 三消方块 is not 三消方塊, nor the Simplified picture a copy of the Traditional one.
TEST(BakedFiles, LetteredPicturesComeInEveryLanguageEachInItsOwnScript) {
  for (const char* name : {"Menu/title", "UI/btn_easy_label", "UI/btn_continue_label", "UI/text_gameover",
                           "UI/text_newrecord"}) {
    const std::string base = std::string(ART_ASSET_DIR) + "/" + name;
    const bake::Image english = bake::Image::loadPng(base + ".png");
    const bake::Image simplified = bake::Image::loadPng(base + "_zh_hans.png");
    const bake::Image traditional = bake::Image::loadPng(base + "_zh.png");
    ASSERT_GT(english.width(), 0) << name;
    ASSERT_EQ(simplified.width(), english.width()) << name;
    ASSERT_EQ(traditional.width(), english.width()) << name;
    EXPECT_GT(MeanDifference(simplified, traditional), 0.002f) << name;
    EXPECT_GT(MeanDifference(english, simplified), 0.01f) << name;
  }
}

TEST(BakedFiles, SoundsAreShortCleanMonoPcm) {
  for (const char* name : {"paired", "dick", "reshuffle", "completed", "gameover", "good", "fail", "start", "hint", "siii"}) {
    int rate = 0, channels = 0, bits = 0;
    const std::vector<int16_t> s = WavSamples(std::string(ART_ASSET_DIR) + "/Audio/" + name + ".wav", rate, channels, bits);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_EQ(rate, 44100) << name;
    EXPECT_EQ(channels, 1) << name;
    EXPECT_EQ(bits, 16) << name;
    // With one channel at 44100 Hz, two seconds are 88200 samples.
    EXPECT_LT(s.size(), 44100u * 2) << name << " is longer than two seconds";
    int peak = 0;
    // Widening to int before abs matters for -32768, whose magnitude does not fit in 16 bits. It
    // gives a peak of 32768, which fails the clipping limit below.
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 26000) << name << " is normalised";
    EXPECT_LT(peak, 32767) << name << " does not clip";
    // Fades at both ends: no click where the sound starts or stops.
    EXPECT_LT(std::abs(s.front()), 200) << name;
    EXPECT_LT(std::abs(s.back()), 200) << name;
  }
}

TEST(BakedFiles, ABakeRepeatsByteForByte) {
  // The process id keeps test runs at the same time out of each other's directories; the removal
  // that follows clears what an earlier process with the same id may have left.
  const fs::path again = fs::temp_directory_path() / ("tripile-rebake-" + std::to_string(::getpid()));
  fs::remove_all(again);
  const std::string command = std::string("\"") + ART_BAKER + "\" \"" + again.string() + "\" --threads 3";
  ASSERT_EQ(std::system(command.c_str()), 0);
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    if (!entry.is_regular_file()) continue;
    // The walk goes over the new bake and looks up each file's counterpart among the assets. A
    // counterpart that does not exist reads as empty and so differs from any file with content,
    // but a file found only among the assets is not noticed.
    const fs::path baked = fs::path(ART_ASSET_DIR) / fs::relative(entry.path(), again);
    std::ifstream a(entry.path(), std::ios::binary), b(baked, std::ios::binary);
    const std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
    // Comparing inside EXPECT_TRUE keeps the binary contents of both files out of the failure
    // message.
    EXPECT_TRUE(da == db) << baked << " differs between two bakes";
    ++compared;
  }
  EXPECT_GT(compared, 500u);
  fs::remove_all(again);
}
