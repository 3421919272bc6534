#include "scenes/settings_panel.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "menus/mirror_setting.h"
#include "menus/settings_page.h"
#include "scenes/letter_spacing.h"
#include "scenes/menu_look.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::UiFrame;
using eng::Vec2;
using hud::Tr;
using namespace menu_look;

// A row spans 820 units: its label from the left edge, its control towards the right.
constexpr float kRowHalf = 410.0f;
constexpr float kRowPitch = 152.0f;
// Every control of the page is this tall: a comfortable touch at any window size.
constexpr float kControlHeight = 132.0f;
constexpr Vec2 kSwitchSize{250.0f, kControlHeight};
constexpr float kSliderWidth = 330.0f;
const Color kOn{0.30f, 0.66f, 0.40f, 1.0f};
const Color kOff{0.52f, 0.55f, 0.58f, 1.0f};
const Color kSegment{0.27f, 0.38f, 0.48f, 1.0f};
const Color kLabel{0.30f, 0.22f, 0.14f, 1.0f};

GameObject* Row(Scene& scene, GameObject* canvas, const char* name, const std::string& label) {
  GameObject* row = scene.create(name, canvas);
  row->addComponent<eng::UiRect>()->size = {2.0f * kRowHalf, 130.0f};
  eng::UiText* text =
      hud::MakeLabel(scene, "Label", row, {-kRowHalf + 180.0f, 0.0f}, label, 42.0f, kLabel, true, eng::UiText::Align::Left);
  text->gameObject()->getComponent<eng::UiRect>()->size = {360.0f, 120.0f};
  text->lineSpacing = 0.95f;
  return row;
}

// One state of an on/off switch: a pill with its knob at the end of the state and the word beside it.
GameObject* SwitchState(Scene& scene, const char* name, GameObject* row, bool on, std::function<void()> onClick) {
  const float x = kRowHalf - kSwitchSize.x * 0.5f;
  GameObject* pill = hud::MakePanel(scene, name, row, {x, 0.0f}, kSwitchSize, on ? kOn : kOff, kSwitchSize.y * 0.5f);
  pill->addComponent<eng::UiButton>()->onClick = std::move(onClick);
  const float knob = kSwitchSize.y - 20.0f, reach = (kSwitchSize.x - kSwitchSize.y) * 0.5f;
  hud::MakePanel(scene, "Knob", pill, {on ? reach : -reach, 0.0f}, {knob, knob}, {1.0f, 1.0f, 1.0f, 1.0f}, knob * 0.5f);
  hud::MakeLabel(scene, "Text", pill, {on ? -reach : reach, 0.0f}, on ? Tr("ON", "開") : Tr("OFF", "關"),
                 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  return pill;
}

void BuildVolume(Scene& scene, GameObject* row, SettingsPage* page) {
  const float x = kRowHalf - 115.0f - kSliderWidth * 0.5f;
  GameObject* object = scene.create("Slider", row);
  object->setLocalPosition({x, 0.0f, 0.0f});
  object->addComponent<eng::UiRect>()->size = {kSliderWidth, kControlHeight};
  object->addComponent<eng::UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.0f};  // catches the finger along the whole row
  hud::MakePanel(scene, "Track", object, {0.0f, 0.0f}, {kSliderWidth, 20.0f}, {0.30f, 0.24f, 0.18f, 0.35f}, 10.0f);
  GameObject* fill = hud::MakePanel(scene, "Fill", object, {0.0f, 0.0f}, {kSliderWidth, 20.0f}, kGold, 10.0f);
  fill->getComponent<eng::UiRect>()->pivot = {0.0f, 0.5f};
  GameObject* handle = hud::MakePanel(scene, "Handle", object, {0.0f, 0.0f}, {76.0f, 76.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 38.0f);
  hud::MakePanel(scene, "Dot", handle, {0.0f, 0.0f}, {34.0f, 34.0f}, kGold, 17.0f);
  auto* slider = object->addComponent<eng::UiSlider>();
  slider->fill = fill;
  slider->handle = handle;
  slider->onValueChanged = [page](float value) { page->OnVolume(value); };
  page->Volume = slider;
  page->VolumeText = hud::MakeLabel(scene, "TextVolume", row, {kRowHalf - 38.0f, 0.0f}, "", 32.0f, kLabel, true);
}

void BuildLanguage(Scene& scene, GameObject* row, SettingsPage* page) {
  const struct {
    const char* name;
    const char* caption;
    GameSettings::Language language;
  } choices[] = {{"PbLangSystem", Tr("System", "系統"), GameSettings::Language::System},
                 {"PbLangEnglish", "English", GameSettings::Language::English},
                 {"PbLangChinese", "中文", GameSettings::Language::Chinese}};
  const Vec2 size{150.0f, kControlHeight};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{kRowHalf - size.x * 0.5f - 165.0f * (2 - i), 0.0f};
    // A gold rim round the chosen one.
    page->LanguageMarks[i] = hud::MakePanel(scene, "Mark", row, at, size + Vec2(14.0f), kGold, 40.0f);
    const GameSettings::Language language = choices[i].language;
    GameObject* button = hud::MakeWideButton(scene, choices[i].name, row, at, size, kSegment, choices[i].caption,
                                             [page, language] { page->OnButtonLanguage(language); });
    button->getComponent<eng::UiImage>()->cornerRadius = 34.0f;
    button->findChild("Text")->getComponent<eng::UiText>()->fontSize = 32.0f;
  }
}

void BuildPrivacy(Scene& scene, GameObject* row, SettingsPage* page) {
  row->findChild("Label")->setLocalPosition({-kRowHalf + 180.0f, 22.0f, 0.0f});
  eng::UiText* state = hud::MakeLabel(scene, "TextPrivacy", row, {-kRowHalf + 180.0f, -34.0f}, "", 32.0f,
                                      {0.42f, 0.40f, 0.38f, 1.0f}, false, eng::UiText::Align::Left);
  state->gameObject()->getComponent<eng::UiRect>()->size = {360.0f, 50.0f};
  page->PrivacyText = state;
  page->PrivacyButton = hud::MakeWideButton(scene, "PbPrivacyChange", row, {kRowHalf - 125.0f, 0.0f}, {250.0f, kControlHeight},
                                            {0.50f, 0.40f, 0.80f, 1.0f}, Tr("Change", "更改"),
                                            [page] { page->OnButtonPrivacy(); });
}

struct SettingsParts {
  GameObject *dim, *card, *title, *done;
  std::array<GameObject*, 6> rows;
};

// Portrait: one column of rows; landscape: two columns of three, the card as wide as the window allows.
void LayOutSettings(const SettingsParts& p, const UiFrame& f) {
  layout::Resize(p.dim, f.size);
  if (!f.landscape) {
    const float s = layout::Fit({980.0f, 1460.0f}, f.size, f.touchScale(kControlHeight));
    layout::Resize(p.card, {940.0f, 1400.0f});
    layout::Place(p.card, {0.0f, 0.0f}, s);
    layout::Place(p.title, {0.0f, 600.0f * s}, s);
    for (size_t i = 0; i < p.rows.size(); ++i) layout::Place(p.rows[i], {0.0f, (440.0f - kRowPitch * i) * s}, s);
    layout::Place(p.done, {0.0f, -545.0f * s}, s);
    return;
  }
  const float s = layout::Fit({1940.0f, 1040.0f}, f.size, f.touchScale(kControlHeight));
  layout::Resize(p.card, {1900.0f, 1000.0f});
  layout::Place(p.card, {0.0f, 0.0f}, s);
  layout::Place(p.title, {0.0f, 400.0f * s}, s);
  for (size_t i = 0; i < p.rows.size(); ++i) {
    const float x = (i < 3 ? -1.0f : 1.0f) * (kRowHalf + 35.0f);
    layout::Place(p.rows[i], {x * s, (220.0f - 165.0f * (i % 3)) * s}, s);
  }
  layout::Place(p.done, {0.0f, -370.0f * s}, s);
}

}  // namespace

SettingsPage* BuildSettingsPanel(Scene& scene, GameObject* group, MenuScript* menu) {
  auto* page = scene.create("SettingsPage", group)->addComponent<SettingsPage>();
  page->Menu = menu;
  GameObject* root = page->Page = scene.create("Settings", group);
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", root, 2);
  canvas->getComponent<eng::Canvas>()->onBack = [page] { page->Close(); };
  SettingsParts parts{};
  parts.dim = hud::MakePanel(scene, "Dim", canvas, {0.0f, 0.0f}, hud::Frame(scene).size, kDim, 0.0f);
  parts.card = hud::MakePanel(scene, "Card", canvas, {0.0f, 0.0f}, {940.0f, 1400.0f}, kCream, 56.0f, "UI/dialog_panel");
  eng::UiText* title = hud::MakeLabel(scene, "Title", canvas, {0.0f, 0.0f}, Tr("Settings", "設定"), 72.0f, kBrown, true);
  SpaceLetters(*title, 4.0f);
  parts.title = title->gameObject();

  GameObject* sound = parts.rows[0] = Row(scene, canvas, "RowSound", Tr("Sound", "聲音"));
  page->SoundOn = SwitchState(scene, "PbSoundOn", sound, true, [page] { page->OnButtonSound(false); });
  page->SoundOff = SwitchState(scene, "PbSoundOff", sound, false, [page] { page->OnButtonSound(true); });
  BuildVolume(scene, parts.rows[1] = Row(scene, canvas, "RowVolume", Tr("Volume", "音量")), page);
  BuildLanguage(scene, parts.rows[2] = Row(scene, canvas, "RowLanguage", Tr("Language", "語言")), page);
  GameObject* mirror = parts.rows[3] = Row(scene, canvas, "RowMirror", Tr("Mirror floor", "倒影地板"));
  auto* mirrorSetting = mirror->addComponent<MirrorSetting>();
  mirrorSetting->ButtonOn = SwitchState(scene, "PbMirrorOn", mirror, true, [mirrorSetting] { mirrorSetting->OnButtonMirror(false); });
  mirrorSetting->ButtonOff = SwitchState(scene, "PbMirrorOff", mirror, false, [mirrorSetting] { mirrorSetting->OnButtonMirror(true); });
  GameObject* tap = parts.rows[4] = Row(scene, canvas, "RowTapView", Tr("Double tap:\nreset the view", "點兩下：\n重設視角"));
  page->TapOn = SwitchState(scene, "PbTapViewOn", tap, true, [page] { page->OnButtonTapView(false); });
  page->TapOff = SwitchState(scene, "PbTapViewOff", tap, false, [page] { page->OnButtonTapView(true); });
  BuildPrivacy(scene, parts.rows[5] = Row(scene, canvas, "RowPrivacy", Tr("Ads & privacy", "廣告與隱私")), page);
  parts.done = hud::MakeWideButton(scene, "PbDone", canvas, {0.0f, 0.0f}, {480.0f, 140.0f}, kOn, Tr("Done", "完成"),
                                   [page] { page->Close(); });
  layout::OnLayout(canvas, [parts](const UiFrame& f) { LayOutSettings(parts, f); });
  root->setActive(false);
  return page;
}
