#include "scenes/settings_panel.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "menus/mirror_setting.h"
#include "menus/setting_switch.h"
#include "menus/settings_page.h"
#include "scenes/about_panel.h"
#include "scenes/letter_spacing.h"
#include "scenes/menu_look.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::UiFrame;
using eng::Vec2;
using namespace menu_look;

// A row spans 820 units: its label from the left edge, its control towards the right.
constexpr float kRowHalf = 410.0f;
constexpr float kRowPitch = 137.0f;
constexpr float kRowPitchWide = 158.0f;  // landscape: fewer rows a column
// The title's middle above the first row's, Done's below the last's, their half
// heights and the card's margin round them: the card grows with its rows.
constexpr float kTitleAbove = 114.0f;
constexpr float kDoneBelow = 150.0f;
constexpr float kTitleHalf = 38.0f;
constexpr float kDoneHalf = 70.0f;
constexpr float kCardMargin = 60.0f;
// Every control of the page is this tall: a comfortable touch at any window size.
constexpr float kControlHeight = 132.0f;
constexpr Vec2 kSwitchSize{250.0f, kControlHeight};
constexpr float kSliderWidth = 330.0f;
const Color kOff{0.52f, 0.55f, 0.58f, 1.0f};

// Makes a row with its origin in the middle, so x runs from -410 to 410. The label box is 360 wide
// and centred at -230, which puts its left edge exactly on the row's edge. The row gets no
// position here; LayOutSettings sets it.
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
  hud::MakeLabel(scene, "Text", pill, {on ? -reach : reach, 0.0f}, on ? Tr("ON") : Tr("OFF"),
                 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  return pill;
}

void BuildVolume(Scene& scene, GameObject* row, SettingsPage* page) {
  // Keeps 115 units free at the right for the volume text. The centre is 410 - 115 - 165 = 130, so
  // the slider spans -35 to 295.
  const float x = kRowHalf - 115.0f - kSliderWidth * 0.5f;
  GameObject* object = scene.create("Slider", row);
  object->setLocalPosition({x, 0.0f, 0.0f});
  object->addComponent<eng::UiRect>()->size = {kSliderWidth, kControlHeight};
  object->addComponent<eng::UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.0f};  // catches the finger along the whole row
  hud::MakePanel(scene, "Track", object, {0.0f, 0.0f}, {kSliderWidth, 20.0f}, {0.30f, 0.24f, 0.18f, 0.35f}, 10.0f);
  GameObject* fill = hud::MakePanel(scene, "Fill", object, {0.0f, 0.0f}, {kSliderWidth, 20.0f}, kGold, 10.0f);
  // The pivot on the left edge keeps that end in place when the filled part changes its length.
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

// The system's language and the three the game speaks, each language's own name in its own script.
void BuildLanguage(Scene& scene, GameObject* row, SettingsPage* page) {
  const struct {
    const char* name;
    const char* caption;
    GameSettings::Language language;
  } choices[SettingsPage::kLanguages] = {{"PbLangSystem", Tr("System"), GameSettings::Language::System},
                                         {"PbLangEnglish", "English", GameSettings::Language::English},
                                         {"PbLangSimplified", "简体中文", GameSettings::Language::Simplified},
                                         {"PbLangTraditional", "繁體中文", GameSettings::Language::Traditional}};
  const Vec2 size{142.0f, kControlHeight};
  for (int i = 0; i < SettingsPage::kLanguages; ++i) {
    const Vec2 at{kRowHalf - size.x * 0.5f - 150.0f * (SettingsPage::kLanguages - 1 - i), 0.0f};
    // A gold rim round the chosen one.
    const GameSettings::Language language = choices[i].language;
    page->LanguageMarks[static_cast<int>(language)] = hud::MakePanel(scene, "Mark", row, at, size + Vec2(14.0f), kGold, 40.0f);
    GameObject* button = hud::MakeWideButton(scene, choices[i].name, row, at, size, kSegment, choices[i].caption,
                                             [page, language] { page->OnButtonLanguage(language); });
    button->getComponent<eng::UiImage>()->cornerRadius = 34.0f;
    button->findChild("Text")->getComponent<eng::UiText>()->fontSize = 30.0f;
  }
}

void BuildPrivacy(Scene& scene, GameObject* row, SettingsPage* page) {
  row->findChild("Label")->setLocalPosition({-kRowHalf + 180.0f, 22.0f, 0.0f});
  eng::UiText* state = hud::MakeLabel(scene, "TextPrivacy", row, {-kRowHalf + 180.0f, -34.0f}, "", 32.0f,
                                      {0.42f, 0.40f, 0.38f, 1.0f}, false, eng::UiText::Align::Left);
  state->gameObject()->getComponent<eng::UiRect>()->size = {360.0f, 50.0f};
  page->PrivacyText = state;
  page->PrivacyButton = hud::MakeWideButton(scene, "PbPrivacyChange", row, {kRowHalf - 125.0f, 0.0f}, {250.0f, kControlHeight},
                                            {0.50f, 0.40f, 0.80f, 1.0f}, Tr("Change"),
                                            [page] { page->OnButtonPrivacy(); });
}

// A row of one on/off setting: its label, the two switch states and the switch that keeps it.
GameObject* SwitchRow(Scene& scene, GameObject* canvas, const char* name, const std::string& label, const char* button,
                      std::function<bool(eng::IPrefs&)> read, std::function<void(eng::IPrefs&, bool)> write) {
  GameObject* row = Row(scene, canvas, name, label);
  auto* setting = row->addComponent<SettingSwitch>();
  setting->Read = std::move(read);
  setting->Write = std::move(write);
  const std::string on = std::string(button) + "On", off = std::string(button) + "Off";
  setting->ButtonOn = SwitchState(scene, on.c_str(), row, true, [setting] { setting->OnButton(false); });
  setting->ButtonOff = SwitchState(scene, off.c_str(), row, false, [setting] { setting->OnButton(true); });
  return row;
}

void BuildAbout(Scene& scene, GameObject* row, SettingsPage* page) {
  row->findChild("Label")->setLocalPosition({-kRowHalf + 180.0f, 22.0f, 0.0f});
  eng::UiText* version = hud::MakeLabel(scene, "TextVersion", row, {-kRowHalf + 180.0f, -34.0f},
                                        std::string("Tripile ") + TRIPILE_VERSION + " · MIT", 32.0f,
                                        {0.42f, 0.40f, 0.38f, 1.0f}, false, eng::UiText::Align::Left);
  version->gameObject()->getComponent<eng::UiRect>()->size = {360.0f, 50.0f};
  hud::MakeWideButton(scene, "PbAbout", row, {kRowHalf - 125.0f, 0.0f}, {250.0f, kControlHeight}, kSegment,
                      Tr("Credits"), [page] { page->OnButtonAbout(); });
}

struct SettingsParts {
  GameObject *dim, *card, *title, *done;
  std::vector<GameObject*> rows;
};

// Portrait: one column of rows; landscape: two columns, the first the longer, the card as
// wide as the window allows. The card grows with the rows, the title above them and Done
// below, and everything moves up by half of what Done takes more than the title.
void LayOutSettings(const SettingsParts& p, const UiFrame& f) {
  layout::Resize(p.dim, f.size);
  const int rows = static_cast<int>(p.rows.size());
  const int perColumn = f.landscape ? (rows + 1) / 2 : rows;
  const float pitch = f.landscape ? kRowPitchWide : kRowPitch;
  const float span = pitch * static_cast<float>(perColumn - 1);
  const float top = span * 0.5f + kTitleAbove + kTitleHalf + kCardMargin;
  const float bottom = span * 0.5f + kDoneBelow + kDoneHalf + kCardMargin;
  const float lift = (bottom - top) * 0.5f;
  const Vec2 card{f.landscape ? 1900.0f : 940.0f, top + bottom};
  const float s = layout::Fit(card + Vec2(40.0f), f.size, f.touchScale(kControlHeight));
  layout::Resize(p.card, card);
  layout::Place(p.card, {0.0f, 0.0f}, s);
  layout::Place(p.title, {0.0f, (span * 0.5f + kTitleAbove + lift) * s}, s);
  for (int i = 0; i < rows; ++i) {
    const int column = i / perColumn, place = i % perColumn;
    const float x = f.landscape ? (column == 0 ? -1.0f : 1.0f) * (kRowHalf + 35.0f) : 0.0f;
    layout::Place(p.rows[i], {x * s, (span * 0.5f - pitch * static_cast<float>(place) + lift) * s}, s);
  }
  layout::Place(p.done, {0.0f, -(span * 0.5f + kDoneBelow - lift) * s}, s);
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
  eng::UiText* title = hud::MakeLabel(scene, "Title", canvas, {0.0f, 0.0f}, Tr("Settings"), 60.0f, kBrown, true);
  SpaceLetters(*title, 4.0f);
  parts.title = title->gameObject();

  GameObject* sound = Row(scene, canvas, "RowSound", Tr("Sound"));
  page->SoundOn = SwitchState(scene, "PbSoundOn", sound, true, [page] { page->OnButtonSound(false); });
  page->SoundOff = SwitchState(scene, "PbSoundOff", sound, false, [page] { page->OnButtonSound(true); });
  parts.rows.push_back(sound);
  parts.rows.push_back(Row(scene, canvas, "RowVolume", Tr("Volume")));
  BuildVolume(scene, parts.rows.back(), page);
  parts.rows.push_back(Row(scene, canvas, "RowLanguage", Tr("Language")));
  BuildLanguage(scene, parts.rows.back(), page);
  parts.rows.push_back(SwitchRow(scene, canvas, "RowMirror", Tr("Mirror floor"), "PbMirror",
                                 MirrorSetting::IsOn, MirrorSetting::SetOn));
  parts.rows.push_back(SwitchRow(scene, canvas, "RowTapView", Tr("Double tap:\nreset the view"),
                                 "PbTapView", GameSettings::TapResetsView, GameSettings::SetTapResetsView));
  parts.rows.push_back(SwitchRow(scene, canvas, "RowColourBlind", Tr("Colour-blind\nfriendly faces"),
                                 "PbColourBlind", GameSettings::ColourBlindFaces, GameSettings::SetColourBlindFaces));
  parts.rows.push_back(SwitchRow(scene, canvas, "RowDimCovered", Tr("Dim covered\ntiles"),
                                 "PbDimCovered", GameSettings::DimCovered, GameSettings::SetDimCovered));
  parts.rows.push_back(SwitchRow(scene, canvas, "RowReducedMotion", Tr("Reduced motion"),
                                 "PbReducedMotion", GameSettings::ReducedMotion, GameSettings::SetReducedMotion));
  parts.rows.push_back(Row(scene, canvas, "RowPrivacy", Tr("Ads & privacy")));
  BuildPrivacy(scene, parts.rows.back(), page);
  parts.rows.push_back(Row(scene, canvas, "RowAbout", Tr("About")));
  BuildAbout(scene, parts.rows.back(), page);
  parts.done = hud::MakeWideButton(scene, "PbDone", canvas, {0.0f, 0.0f}, {480.0f, 140.0f}, kOn, Tr("Done"),
                                   [page] { page->Close(); });
  layout::OnLayout(canvas, [parts](const UiFrame& f) { LayOutSettings(parts, f); });
  root->setActive(false);
  page->AboutPage = BuildAboutPanel(scene, group);
  return page;
}
