#include "menus/menu_script.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "state/game_texts.h"
#include "state/start_state.h"

const char* MenuScript::PlayScene() { return SelStyle != 0 ? "MainGame1" : "MainGame"; }

namespace {

constexpr const char* kCanvas = "MenuGroup/Canvas/";

void SetActive(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace

// First frame of every menu load: the menu starts afresh from the store.
void MenuScript::Start() {
  ChangeSettingFlag = false;
  LangZhFlag = StartState::LangZhFlag;
  StartState::BannerViewReloadFlag = true;
  ReadSetting();
  ChangeSprite();
  InitMenuObject();
  SetSoundStatus();
  ScenePage = 0;
  for (int& l : SelLevel) l = 0;
  SelProgress = -1;
  MinProgressIdx = 0;
  SelDiff = 0;
  SelDaily = 0;
  RecordLastCheck = CheckProgressStatus();
  if (RecordLastCheck <= 0) SetActive(ContinueObject, false);
  InitProgressMenuObject();
  MainPage = PAGE_MAIN;
}

// Every frame: the privacy button follows the consent flow; Escape backs out.
void MenuScript::Update() {
  SetActive(PrivacyObject, StartState::PrivacyButtonFlag);
  const float dt = engine().time().deltaTime;
  if (CheckRayTime >= 0.0f) CheckRayTime -= dt;
  if (KeyBusyTime >= 0.0f) KeyBusyTime -= dt;
  if (MainPage == PAGE_MAIN && engine().input().getKeyDown(eng::Key::Escape)) {
    engine().quit();
    return;
  }
  if (CheckRayTime <= 0.0f) Checkray();
}

void MenuScript::Checkray() {
  eng::Input& input = engine().input();
  bool hidden = false;
  if (input.getKey(eng::Key::Escape)) {
    if (MainPage != PAGE_PROGRESS && MainPage != PAGE_HELP) {
      engine().quit();
      return;
    }
    SetActive(MainPage == PAGE_PROGRESS ? ProgressDialogObject : HelpObject, false);
    hidden = true;
  } else if (input.getMouseButtonDown(0)) {
    const eng::Vec2 at = input.mousePosition();
    engine().log().line("Checkray down " + std::to_string(static_cast<int>(at.x)) + " " +
                        std::to_string(static_cast<int>(at.y)) + " page " + std::to_string(MainPage));
    // A tap whose press and release came in one frame opened the page: that press must not close it again.
    if (MainPage == PAGE_HELP && engine().time().frameCount != helpOpenedFrame_) {
      SetActive(HelpObject, false);
      hidden = true;
    }
  }
  if (hidden) {
    MainPage = PAGE_MAIN;
    CheckRayTime = 0.5f;
  }
}

void MenuScript::ReadSetting() {
  eng::IPrefs& prefs = engine().prefs();
  SelSoundFlag = prefs.getInt("SelSoundFlag") == 0;
  SelStyle = prefs.getInt("SelStyle");
  if (SelStyle < 0 || SelStyle > 2) SelStyle = 0;
}

// Written only after a change, when the player leaves for a game or opens the saved games.
void MenuScript::WriteSetting() {
  if (!ChangeSettingFlag) return;
  eng::IPrefs& prefs = engine().prefs();
  prefs.setInt("SelStyle", SelStyle);
  prefs.setInt("SelSoundFlag", SelSoundFlag ? 0 : 1);
}

// The title in the game's script; the help page's words are its own texts, so its picture serves every language.
void MenuScript::ChangeSprite() {
  if (!LangZhFlag) return;
  eng::GameObject* object = engine().find("MenuGroup/Canvas/title");
  auto* image = object ? object->getComponent<eng::UiImage>() : nullptr;
  if (!image) {
    engine().log().line("Menu picture missing: MenuGroup/Canvas/title");
    return;
  }
  if (auto sprite = engine().resources().sprite(std::string("Menu/title") + PictureSuffix())) image->sprite = sprite;
}

void MenuScript::InitMenuObject() {
  const std::string canvas = kCanvas;
  TitleObject = engine().find(canvas + "title");
  HelpObject = engine().find(canvas + "HelpImage");
  ContinueObject = engine().find(canvas + "PbContinue");
  PrivacyObject = engine().find(canvas + "PbPrivacy");
  StyleObjects[0] = engine().find(canvas + "StyleGroup/PbStyleMahjong");
  StyleObjects[1] = engine().find(canvas + "StyleGroup/PbStyleOracle");
  StyleObjects[2] = engine().find(canvas + "StyleGroup/PbStyleGem");
  StyleSelectObject = engine().find(canvas + "StyleGroup/PbStyleSelect");
  SoundOnObject = engine().find(canvas + "PbSoundOn");
  SoundOffObject = engine().find(canvas + "PbSoundOff");
  SetActive(HelpObject, false);
  SetStyleStatus();
}

void MenuScript::SetSoundStatus() {
  SetActive(SoundOnObject, SelSoundFlag);
  SetActive(SoundOffObject, !SelSoundFlag);
}

void MenuScript::SetStyleStatus() {
  eng::GameObject* chosen = StyleObjects[SelStyle == 2 ? 2 : SelStyle == 1 ? 1 : 0];
  if (StyleSelectObject && chosen) StyleSelectObject->setPosition(chosen->position());
}

void MenuScript::GotoLevel(int ret) {
  ScenePage = 1;
  SelDiff = ret;
  SelContinue = false;
  engine().loadScene("LevelChallenge");
}

void MenuScript::HidePages() {
  SetActive(ProgressDialogObject, false);
  SetActive(HelpObject, false);
}

// A difficulty button: on to level selection.
void MenuScript::OnButtonPlay(int res) {
  if (Busy()) return;
  KeyBusyTime = 1.2f;
  WriteSetting();
  GotoLevel(res);
}

void MenuScript::OnButtonContinue() {
  if (MainPage != PAGE_MAIN) return;
  engine().log().line("OnButtonContinue ");
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.5f;
  WriteSetting();
  MainPage = PAGE_PROGRESS;
  SetActive(ProgressDialogObject, true);
}

void MenuScript::OnButtonHelp() {
  if (Busy()) return;
  KeyBusyTime = 1.2f;
  helpOpenedFrame_ = engine().time().frameCount;
  MainPage = PAGE_HELP;
  SetActive(HelpObject, true);
}

void MenuScript::OnButtonReturn() {
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.3f;
  MainPage = PAGE_MAIN;
  HidePages();
}

void MenuScript::OnButtonSound(bool flag) {
  if (Busy()) return;
  KeyBusyTime = 1.2f;
  ChangeSettingFlag = true;
  SelSoundFlag = flag;
  SetSoundStatus();
}

void MenuScript::OnButtonStyle(int rei) {
  if (Busy()) return;
  KeyBusyTime = 0.3f;
  ChangeSettingFlag = true;
  SelStyle = rei;
  SetStyleStatus();
}

// Works on any page and through the input lock: the consent flow runs again.
void MenuScript::OnButtonPrivacy() {
  engine().log().line("ShowPrivacyOptionsForm");
  StartState::CallShowPrivacyFlag = true;
}
