// The showcase in a real window under Xvfb: the screenshot must be a picture
// (not a blank frame) and show its title text.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Luma of the pixels in a rectangle given as fractions of the picture, top down.
class Picture {
 public:
  explicit Picture(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width_ = rgba->w;
    height_ = rgba->h;
    luma_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
        luma_[static_cast<size_t>(y) * width_ + x] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
      }
    SDL_FreeSurface(rgba);
  }
  bool loaded() const { return !luma_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }

  std::vector<float> region(float x0, float y0, float x1, float y1) const {
    std::vector<float> out;
    for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y)
      for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x)
        out.push_back(luma_[static_cast<size_t>(y) * width_ + x]);
    return out;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> luma_;
};

float Percentile(std::vector<float> values, float p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * (values.size() - 1))];
}

float FractionAbove(const std::vector<float>& values, float threshold) {
  return static_cast<float>(std::count_if(values.begin(), values.end(), [&](float v) { return v > threshold; })) /
         static_cast<float>(values.size());
}

class ShowcaseScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A folder of this run's own: runs side by side (another suite, another checkout) never
    // read or remove each other's picture.
    std::string folder = testing::TempDir() + "tripile-showcase-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    const std::string dir = folder + "/";
    file_ = dir + "showcase_screenshot.png";
    const std::string command = std::string(TRIPILE_BINARY) + " --scene Showcase --frames 60 --screenshot " + file_ +
                                " --data " + dir + "showcase_data 2> " + dir + "showcase_stderr.txt";
    const int raw = std::system(command.c_str());
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  static inline std::string folder_, file_;
  static inline int status_ = -1;
};

TEST_F(ShowcaseScreenshotTest, WritesAPortraitPicture) {
  ASSERT_EQ(status_, 0);
  const Picture picture(file_);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), 540);
  EXPECT_EQ(picture.height(), 960);
}

TEST_F(ShowcaseScreenshotTest, FrameIsNotBlank) {
  const Picture picture(file_);
  ASSERT_TRUE(picture.loaded());
  const std::vector<float> all = picture.region(0.0f, 0.0f, 1.0f, 1.0f);
  // The pile's lit faces against the dark backdrop: a wide spread of brightness.
  EXPECT_GT(Percentile(all, 0.99f) - Percentile(all, 0.01f), 120.0f);
  // The backdrop is a gradient, not one flat colour: top and bottom differ.
  const std::vector<float> top = picture.region(0.3f, 0.0f, 0.7f, 0.04f);
  const std::vector<float> bottom = picture.region(0.3f, 0.96f, 0.7f, 1.0f);
  EXPECT_GT(std::fabs(Percentile(top, 0.5f) - Percentile(bottom, 0.5f)), 8.0f);
}

TEST_F(ShowcaseScreenshotTest, TitleTextIsDrawn) {
  const Picture picture(file_);
  ASSERT_TRUE(picture.loaded());
  // The title band near the top: only text puts bright, sharp pixels on the backdrop there.
  const std::vector<float> band = picture.region(0.05f, 0.08f, 0.95f, 0.15f);
  EXPECT_GT(FractionAbove(band, 200.0f), 0.03f);
  EXPECT_GT(Percentile(band, 0.98f) - Percentile(band, 0.3f), 110.0f);
}

}  // namespace
