// The window's place on the desktop: a first window fits its screen, a kept
// place is used while it is on a screen, and the store keeps it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/window_place.h"
#include "engine/prefs/prefs.h"

namespace {

using eng::ScreenRect;
using eng::WindowPlace;

struct FirstCase {
  const char* name;
  int width, height;
  ScreenRect usable, expected;
};

class FirstWindowTest : public ::testing::TestWithParam<FirstCase> {};

TEST_P(FirstWindowTest, FitsNinetyPercentOfTheUsableAreaCentredWithItsShape) {
  const FirstCase& c = GetParam();
  const ScreenRect r = WindowPlace::FirstWindow(c.width, c.height, c.usable);
  EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  EXPECT_LE(r.height, 0.9 * c.usable.height + 0.5);
  EXPECT_NEAR(static_cast<double>(r.width) / r.height, static_cast<double>(c.width) / c.height, 0.003);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindowTest,
    ::testing::Values(
        // A laptop: 540x960 would stand 192 px past the bottom.
        FirstCase{"Laptop1366x768", 540, 960, {0, 0, 1366, 768}, {488, 38, 389, 691}},
        // A panel at the top leaves less room and moves the centre down.
        FirstCase{"LaptopWithAPanel", 540, 960, {0, 32, 1366, 736}, {496, 69, 373, 662}},
        FirstCase{"FullHdKeepsTheAskedSize", 540, 960, {0, 0, 1920, 1200}, {690, 120, 540, 960}},
        FirstCase{"SecondScreenRightOfTheFirst", 540, 960, {1920, 0, 2560, 1440}, {2930, 240, 540, 960}},
        // A narrow screen limits by width: 90 % of 500.
        FirstCase{"NarrowPortraitScreen", 540, 960, {0, 0, 500, 1400}, {25, 300, 450, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OnScreenCase {
  const char* name;
  ScreenRect rect;
  bool kept;
};

class OnScreensTest : public ::testing::TestWithParam<OnScreenCase> {};

// Two screens side by side: a 1920x1080 one and a 1366x768 one to its right.
TEST_P(OnScreensTest, KeepsAPlaceWhoseTopEdgeCanBeGrabbed) {
  const std::vector<ScreenRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
  EXPECT_EQ(WindowPlace::OnScreens(GetParam().rect, screens), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OnScreensTest,
    ::testing::Values(OnScreenCase{"Inside", {100, 50, 540, 960}, true},
                      OnScreenCase{"OnTheSecondScreen", {2000, 0, 389, 691}, true},
                      OnScreenCase{"PartlyOffTheRightButGrabbable", {1800, 100, 540, 960}, true},
                      OnScreenCase{"BottomBelowTheScreenTopOnIt", {100, 900, 540, 960}, true},
                      OnScreenCase{"RightOfEveryScreen", {3300, 100, 389, 691}, false},
                      OnScreenCase{"AboveEveryScreen", {100, -800, 540, 700}, false},
                      OnScreenCase{"OnlyACornerShows", {1880, 100, 540, 960}, false},
                      OnScreenCase{"BelowTheSmallerScreen", {2000, 800, 389, 200}, false},
                      OnScreenCase{"TallerThanItsScreen", {2000, 0, 540, 960}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlaceStore, RemembersAndRecallsThePlaceAndFullScreen) {
  eng::MemoryPrefs prefs;
  EXPECT_FALSE(WindowPlace::Recall(prefs));
  const WindowPlace place{{-20, 35, 405, 720}, true};
  place.remember(prefs);
  EXPECT_EQ(WindowPlace::Recall(prefs), place);
  EXPECT_EQ(prefs.getInt("WindowWidth"), 405);
  EXPECT_EQ(prefs.getInt("WindowFullscreen"), 1);
}

TEST(WindowPlaceStore, AStoredSizeNoWindowCouldHaveIsNotRecalled) {
  for (const auto& [width, height] : {std::pair{0, 720}, std::pair{405, -3}, std::pair{20, 720}, std::pair{405, 99999}}) {
    eng::MemoryPrefs prefs;
    WindowPlace{{10, 10, 405, 720}, false}.remember(prefs);
    prefs.setInt("WindowWidth", width);
    prefs.setInt("WindowHeight", height);
    EXPECT_FALSE(WindowPlace::Recall(prefs)) << width << "x" << height;
  }
}

}  // namespace
