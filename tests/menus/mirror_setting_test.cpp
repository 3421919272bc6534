// The mirror floor setting through the real menu and a real preference file:
// on by default, a tap switches it off at once, and after a restart the menu
// shows it off and the play scene draws no reflection.
#include <filesystem>

#include "effects/mirror_reflection.h"
#include "engine/prefs/prefs.h"
#include "menu_fixture.h"
#include "menus/mirror_setting.h"

namespace menutest {
namespace {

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
  Open("Menu");
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbMirrorOn"));
  EXPECT_FALSE(Shown("MenuGroup/Canvas/PbMirrorOff"));
  MirrorReflection* mirror = PlaySceneMirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_TRUE(mirror->enabled());
  EXPECT_FALSE(mirror->reflectionCameras().empty());

  Open("Menu");
  Tap("MenuGroup/Canvas/PbMirrorOn");
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbMirrorOff"));
  EXPECT_FALSE(Shown("MenuGroup/Canvas/PbMirrorOn"));
  EXPECT_FALSE(MirrorSetting::IsOn(Prefs()));
  Frames(1);  // the frame's end commits it: a quit now keeps it

  Start();
  Open("Menu");
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbMirrorOff"));
  mirror = PlaySceneMirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_FALSE(mirror->enabled());
  EXPECT_TRUE(mirror->reflectionCameras().empty());
  EXPECT_EQ(mirror->reflectionTexture(), nullptr);

  Open("Menu");
  Tap("MenuGroup/Canvas/PbMirrorOff");
  EXPECT_TRUE(MirrorSetting::IsOn(Prefs()));
  EXPECT_EQ(Prefs().getInt(MirrorSetting::kKey), 0);
}

}  // namespace
}  // namespace menutest
