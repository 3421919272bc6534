// The menu's settings page through the real menu and a real preference file:
// every choice made on it is kept and is there again after a restart; the
// language switches every text and picture of the menu at once; Escape and
// Done close the page and never the game.
#include <filesystem>
#include <functional>

#include "engine/prefs/prefs.h"
#include "menu_fixture.h"
#include "menus/game_settings.h"
#include "menus/mirror_setting.h"
#include "menus/settings_page.h"

namespace menutest {
namespace {

constexpr const char* kPage = "MenuGroup/Settings/Canvas/";

class SettingsPageTest : public MenuFixture {
 protected:
  SettingsPageTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tripile-settings-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~SettingsPageTest() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A fresh run of the game on the same preference file.
  void Restart(const std::string& language = "English") {
    engine.reset();
    ResetAllStatics();
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    services.language = language;
    services.assetDir = TRIPILE_ASSET_DIR;
    services.screenSize = {540.0f, 960.0f};
    services.prefs = eng::SqlitePrefs::open((dir_ / "prefs.sqlite").string(), *services.log);
    engine = std::make_unique<eng::Engine>(std::move(services));
    RegisterGame(*engine);
  }
  // The run's start: the language check of the start scene, then the menu.
  void StartToMenu() {
    Open("Start");
    Open("Menu");
  }
  void OpenPage() { Tap("MenuGroup/Canvas/PbSettings"); }
  SettingsPage& Page() { return *Controller<SettingsPage>(); }
  // A press on the volume slider at `share` of its length.
  void SetVolume(float share) {
    const eng::Vec4 r = Find(std::string(kPage) + "RowVolume/Slider")->getComponent<eng::UiRect>()->screenRect();
    Input().tap({r.x + r.z * share, r.y + r.w * 0.5f});
    Frames(2);
  }
  std::string Sprite(const std::string& path) {
    auto* image = Find(path)->getComponent<eng::UiImage>();
    return image && image->sprite ? image->sprite->path : "";
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(SettingsPageTest, EveryChoiceIsKeptAcrossARestart) {
  Restart();
  StartToMenu();
  EXPECT_EQ(Sprite("MenuGroup/Canvas/title"), "Menu/title");
  OpenPage();
  ASSERT_TRUE(Page().IsOpen());
  EXPECT_TRUE(Shown(std::string(kPage) + "RowSound/PbSoundOn"));
  EXPECT_EQ(Text(std::string(kPage) + "RowVolume/TextVolume"), "100%");
  Tap(std::string(kPage) + "RowSound/PbSoundOn");
  EXPECT_FALSE(MenuScript::SelSoundFlag);
  SetVolume(0.4f);
  EXPECT_EQ(Text(std::string(kPage) + "RowVolume/TextVolume"), "40%");
  EXPECT_NEAR(engine->audio().masterVolume(), 0.4f, 0.011f);
  Tap(std::string(kPage) + "RowTapView/PbTapViewOn");
  Tap(std::string(kPage) + "RowMirror/PbMirrorOn");
  Tap(std::string(kPage) + "RowLanguage/PbLangTraditional");
  Frames(2);
  // The menu is built anew in Chinese, the page open on it again.
  EXPECT_TRUE(StartScript::LangZhFlag);
  ASSERT_TRUE(Page().IsOpen());
  EXPECT_EQ(Text(std::string(kPage) + "Title"), "設定");
  EXPECT_EQ(Sprite("MenuGroup/Canvas/title"), "Menu/title_zh");
  EXPECT_EQ(Sprite("MenuGroup/Canvas/PbEasy"), "UI/btn_easy_label_zh");
  EXPECT_EQ(Text("MenuGroup/Canvas/PbSettings/Text"), "設定");
  Frames(1);  // the frame's end commits the last of it

  Restart();  // a system in English: the stored choice stands over it
  EXPECT_NEAR(engine->audio().masterVolume(), 0.4f, 0.011f);
  StartToMenu();
  EXPECT_TRUE(StartScript::LangZhFlag);
  EXPECT_EQ(Sprite("MenuGroup/Canvas/title"), "Menu/title_zh");
  EXPECT_FALSE(MenuScript::SelSoundFlag);
  EXPECT_TRUE(Shown("MenuGroup/Canvas/PbSoundOff"));
  OpenPage();
  EXPECT_TRUE(Shown(std::string(kPage) + "RowSound/PbSoundOff"));
  EXPECT_EQ(Text(std::string(kPage) + "RowVolume/TextVolume"), "40%");
  EXPECT_TRUE(Shown(std::string(kPage) + "RowTapView/PbTapViewOff"));
  EXPECT_TRUE(Shown(std::string(kPage) + "RowMirror/PbMirrorOff"));
  EXPECT_TRUE(Shown(std::string(kPage) + "RowLanguage/Mark"));
  EXPECT_FALSE(GameSettings::TapResetsView(Prefs()));
  EXPECT_EQ(GameSettings::LanguageChoice(Prefs()), GameSettings::Language::Traditional);

  // Simplified: the same Chinese flag, its own texts and pictures, all at once.
  Tap(std::string(kPage) + "RowLanguage/PbLangSimplified");
  Frames(2);
  EXPECT_TRUE(StartScript::LangZhFlag);
  EXPECT_TRUE(StartScript::LangHansFlag);
  EXPECT_EQ(engine->hanScript(), eng::HanScript::Simplified);
  ASSERT_TRUE(Page().IsOpen());
  EXPECT_EQ(Text(std::string(kPage) + "Title"), "设置");
  EXPECT_EQ(Sprite("MenuGroup/Canvas/title"), "Menu/title_zh_hans");
  EXPECT_EQ(Sprite("MenuGroup/Canvas/PbEasy"), "UI/btn_easy_label_zh_hans");
  EXPECT_EQ(Text("MenuGroup/Canvas/PbSettings/Text"), "设置");
  EXPECT_EQ(Prefs().getInt(GameSettings::kLanguageKey), 2);
  EXPECT_EQ(Prefs().getInt(GameSettings::kScriptKey), 1);

  // "System" follows the system's language again, at once.
  Tap(std::string(kPage) + "RowLanguage/PbLangSystem");
  Frames(2);
  EXPECT_FALSE(StartScript::LangZhFlag);
  EXPECT_EQ(Text(std::string(kPage) + "Title"), "Settings");
}

// The on/off settings of every player: each switch stores its key at once (a
// quit keeps it), with the old keys untouched, and shows the stored state after a restart.
TEST_F(SettingsPageTest, TheSwitchesForEveryPlayerAreKeptUnderTheirOwnKeys) {
  const struct {
    const char* row;
    const char* button;  // the switch state shown by default, tapped once
    const char* key;
    int stored;          // the key's value after the tap
    const char* after;   // the state shown then
  } switches[] = {{"RowColourBlind", "PbColourBlindOff", GameSettings::kColourBlindKey, 1, "PbColourBlindOn"},
                  {"RowDimCovered", "PbDimCoveredOn", GameSettings::kDimCoveredKey, 1, "PbDimCoveredOff"},
                  {"RowReducedMotion", "PbReducedMotionOff", GameSettings::kReducedMotionKey, 1, "PbReducedMotionOn"}};
  Restart();
  StartToMenu();
  OpenPage();
  EXPECT_FALSE(GameSettings::ColourBlindFaces(Prefs()));
  EXPECT_TRUE(GameSettings::DimCovered(Prefs()));
  EXPECT_FALSE(GameSettings::ReducedMotion(Prefs()));
  for (const auto& s : switches) {
    const std::string row = std::string(kPage) + s.row + "/";
    ASSERT_TRUE(Shown(row + s.button)) << s.row;
    Tap(row + s.button);
    EXPECT_EQ(Prefs().getInt(s.key, -1), s.stored) << s.key;
    EXPECT_TRUE(Shown(row + s.after)) << s.row;
    EXPECT_FALSE(Shown(row + s.button)) << s.row;
  }
  EXPECT_FALSE(Prefs().hasKey(MirrorSetting::kKey));
  EXPECT_FALSE(Prefs().hasKey(GameSettings::kTapViewKey));
  Frames(1);
  Restart();
  StartToMenu();
  OpenPage();
  for (const auto& s : switches) EXPECT_TRUE(Shown(std::string(kPage) + s.row + "/" + s.after)) << s.row;
  EXPECT_TRUE(GameSettings::ColourBlindFaces(Prefs()));
  EXPECT_FALSE(GameSettings::DimCovered(Prefs()));
  EXPECT_TRUE(GameSettings::ReducedMotion(Prefs()));
}

TEST_F(SettingsPageTest, AChineseSystemCanPlayInEnglish) {
  Restart("ChineseTraditional");
  StartToMenu();
  EXPECT_TRUE(StartScript::LangZhFlag);
  OpenPage();
  Tap(std::string(kPage) + "RowLanguage/PbLangEnglish");
  Frames(2);
  EXPECT_FALSE(StartScript::LangZhFlag);
  EXPECT_EQ(Text("MenuGroup/Canvas/Tagline"), "Match three. Clear the piles.");
  Frames(1);
  Restart("ChineseTraditional");
  StartToMenu();
  EXPECT_FALSE(StartScript::LangZhFlag);
}

TEST_F(SettingsPageTest, EscapeAndDoneCloseThePageNotTheGame) {
  Restart();
  Open("Menu");
  OpenPage();
  ASSERT_TRUE(Page().IsOpen());
  EXPECT_EQ(Controller<MenuScript>()->MainPage, MenuScript::PAGE_SETTINGS);
  // The menu beneath stays still while the page shows.
  Tap("MenuGroup/Canvas/PbEasy");
  EXPECT_EQ(engine->sceneName(), "Menu");
  Escape();
  EXPECT_FALSE(Page().IsOpen());
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(Controller<MenuScript>()->MainPage, MenuScript::PAGE_MAIN);
  Frames(30);
  OpenPage();
  Tap(std::string(kPage) + "PbDone");
  EXPECT_FALSE(Page().IsOpen());
  EXPECT_FALSE(engine->quitRequested());
}

// The About page, over the settings: the licence and what the game uses; Escape
// or Done close it and leave the settings open beneath.
TEST_F(SettingsPageTest, AboutShowsTheLicencesAndClosesBackToTheSettings) {
  Restart();
  Open("Menu");
  OpenPage();
  constexpr const char* kAbout = "MenuGroup/About/Canvas";
  EXPECT_FALSE(Shown(kAbout));
  Tap(std::string(kPage) + "RowAbout/PbAbout");
  ASSERT_TRUE(Shown(kAbout));
  std::string texts;
  const std::function<void(const eng::GameObject&)> collect = [&](const eng::GameObject& object) {
    if (auto* text = object.getComponent<eng::UiText>()) texts += text->text + "\n";
    for (const eng::GameObject* child : object.children()) collect(*child);
  };
  collect(*Find(kAbout));
  for (const char* named : {"MIT licence", "SDL2", "zlib", "FreeType License (FTL)", "HarfBuzz", "libpng", "SQLite",
                            "public domain", "GLM", "libepoxy", "SIL OFL 1.1", "The FreeType Project"})
    EXPECT_NE(texts.find(named), std::string::npos) << named << " is not on the page:\n" << texts;
  Escape();
  EXPECT_FALSE(Shown(kAbout));
  EXPECT_TRUE(Page().IsOpen());
  Frames(30);
  Tap(std::string(kPage) + "RowAbout/PbAbout");
  Tap(std::string(kAbout) + "/Card/PbAboutDone");
  EXPECT_FALSE(Shown(kAbout));
  EXPECT_TRUE(Page().IsOpen());
  EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace menutest
