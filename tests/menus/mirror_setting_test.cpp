// The mirror floor setting through the real menu's settings page and a real
// preference file: on by default, a tap switches it off at once, and after a
// restart the page shows it off and the play scene draws no reflection.
#include <filesystem>

#include "effects/mirror_reflection.h"
#include "engine/prefs/prefs.h"
#include "menu_fixture.h"
#include "menus/mirror_setting.h"

namespace menutest {
namespace {

constexpr const char* kOn = "MenuGroup/Settings/Canvas/RowMirror/PbMirrorOn";
constexpr const char* kOff = "MenuGroup/Settings/Canvas/RowMirror/PbMirrorOff";

class MirrorSettingTest : public MenuFixture {
 protected:
  MirrorSettingTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tripile-mirror-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~MirrorSettingTest() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A fresh run of the game on the same preference file.
  void Start() {
    engine.reset();
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = "English";
    services.assetDir = TRIPILE_ASSET_DIR;
    services.prefs = eng::SqlitePrefs::open((dir_ / "prefs.sqlite").string(), *services.log);
    engine = std::make_unique<eng::Engine>(std::move(services));
    RegisterGame(*engine);
  }
  // The menu with its settings page open.
  void OpenSettings() {
    Open("Menu");
    Tap("MenuGroup/Canvas/PbSettings");
  }
  MirrorReflection* PlaySceneMirror() {
    engine->loadScene("MainGame");
    Frames(120);
    auto mirrors = engine->scene().findAll<MirrorReflection>();
    return mirrors.size() == 1 ? mirrors.front() : nullptr;
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(MirrorSettingTest, OnByDefaultOffByATapAndStillOffAfterARestart) {
  Start();
  OpenSettings();
  EXPECT_TRUE(Shown(kOn));
  EXPECT_FALSE(Shown(kOff));
  MirrorReflection* mirror = PlaySceneMirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_TRUE(mirror->enabled());
  EXPECT_FALSE(mirror->reflectionCameras().empty());

  OpenSettings();
  Tap(kOn);
  EXPECT_TRUE(Shown(kOff));
  EXPECT_FALSE(Shown(kOn));
  EXPECT_FALSE(MirrorSetting::IsOn(Prefs()));
  Frames(1);  // the frame's end commits it: a quit now keeps it

  Start();
  OpenSettings();
  EXPECT_TRUE(Shown(kOff));
  mirror = PlaySceneMirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_FALSE(mirror->enabled());
  EXPECT_TRUE(mirror->reflectionCameras().empty());
  EXPECT_EQ(mirror->reflectionTexture(), nullptr);

  OpenSettings();
  Tap(kOff);
  EXPECT_TRUE(MirrorSetting::IsOn(Prefs()));
  EXPECT_EQ(Prefs().getInt(MirrorSetting::kKey), 0);
}

}  // namespace
}  // namespace menutest
