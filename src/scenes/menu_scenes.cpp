/*
 * Builds the object trees for the screens before play and hands their builders to the engine under
 * the names used to load them. Each scene builder lays the shared backdrop first and then creates
 * the script component of the screen. In the menu and level scenes the script comes before the
 * canvas, because the button callbacks capture its pointer and call it when tapped. Captions are
 * picked by language while the scene is built, not when it is drawn. Positions are canvas units
 * from the centre with y upwards, and parts near the top or bottom edge are measured from the
 * visible height.
 */
#include "scenes/menu_scenes.h"

#include "ads/start_script.h"
#include "effects/time_bar_script.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "menus/item.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "menus/mid_script.h"
#include "menus/mirror_setting.h"
#include "menus/start_att_script.h"
#include "scenes/hud_widgets.h"
#include "scenes/letter_spacing.h"
#include "scenes/menu_layout.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using hud::Tr;

const Color kGold{1.0f, 0.84f, 0.45f, 1.0f};
const Color kPale{0.86f, 0.95f, 0.95f, 1.0f};
const Color kInk{0.16f, 0.20f, 0.24f, 1.0f};
const Color kOutline{0.0f, 0.0f, 0.0f, 0.45f};

// The calm teal-to-navy backdrop every menu screen shares, with a soft light behind the top.
void BuildBackdrop(Scene& scene) {
  auto* camera = scene.create("MainCamera")->addComponent<eng::Camera>();
  camera->clear = eng::Camera::Clear::Gradient;
  camera->clearColor = {0.08f, 0.30f, 0.35f, 1.0f};
  camera->clearColorBottom = {0.02f, 0.05f, 0.15f, 1.0f};
}

// The panel starts with zero alpha and gets the requested one when the glow picture exists.
// Without that step a missing picture would leave a large white rectangle across the screen.
GameObject* BuildGlow(Scene& scene, GameObject* parent, Vec2 pos, Vec2 size, float alpha) {
  GameObject* glow = hud::MakePanel(scene, "Glow", parent, pos, size, {1.0f, 1.0f, 1.0f, 0.0f}, 0.0f,
                                    "Particles/Textures/glow");
  auto* image = glow->getComponent<eng::UiImage>();
  image->color.a = hud::HasPicture(scene, "Particles/Textures/glow") ? alpha : 0.0f;
  // The glow can be as large as 1300 by 1000 units, so it must not catch taps meant for what lies
  // around it.
  image->raycastTarget = false;
  return glow;
}

// A picture button (a baked pill), or a plain wide button with the caption where the art is missing.
GameObject* PictureButton(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                          const std::string& picture, Color color, const std::string& caption,
                          std::function<void()> onClick) {
  // The caption is used on this path alone; with a picture, the words are part of the art. The
  // callback is moved on either path, which is fine because this one returns at once.
  if (!hud::HasPicture(scene, picture))
    return hud::MakeWideButton(scene, name, parent, pos, size, color, caption, std::move(onClick));
  // Half the height as corner radius gives round ends: a pill 179 units high gets a radius of
  // 89.5.
  GameObject* button = hud::MakePanel(scene, name, parent, pos, size, color, size.y * 0.5f, picture);
  button->addComponent<eng::UiButton>()->onClick = std::move(onClick);
  return button;
}

// Gathers the loose arguments into a RoundButtonStyle, so the calls below stay one statement each.
// The picture, the icon and the label all go to MakeRoundButton, and an empty label is passed
// where the button has no words.
GameObject* RoundButton(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, float diameter,
                        const std::string& picture, Color color, const char* icon, const std::string& label,
                        std::function<void()> onClick) {
  hud::RoundButtonStyle style;
  style.diameter = diameter;
  style.color = color;
  style.icon = icon;
  style.label = label;
  style.picture = picture;
  return hud::MakeRoundButton(scene, name, parent, pos, style, std::move(onClick));
}

// The labelled pill of the chosen language.
std::string Pill(const char* name) { return std::string("UI/btn_") + name + (StartScript::LangZhFlag ? "_label_zh" : "_label"); }

// ---------------------------------------------------------------- first, start, intermediate

void BuildFirstScene(Scene& scene) {
  BuildBackdrop(scene);
  scene.create("StartAttScript")->addComponent<StartAttScript>();
}

void BuildStartScene(Scene& scene) {
  BuildBackdrop(scene);
  // First, so the language is known before the pictures are chosen.
  scene.create("StartScript")->addComponent<StartScript>();
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", scene.create("StartGroup"), 0);
  BuildGlow(scene, canvas, {0.0f, 260.0f}, {1300.0f, 1000.0f}, 0.30f);
  // The title picture itself differs by language, so this line relies on the StartScript created
  // above. Keeping the aspect stops the art from being stretched to the 920 by 405 box.
  GameObject* title = hud::MakePanel(scene, "title", canvas, {0.0f, 260.0f}, {920.0f, 405.0f}, kGold, 0.0f,
                                     Tr("Menu/title", "Menu/title_zh"));
  title->getComponent<eng::UiImage>()->preserveAspect = true;
  hud::MakeLabel(scene, "Tagline", canvas, {0.0f, 0.0f}, Tr("Match three. Clear the piles.", "三個相同，清空方塊。"), 46.0f,
                 kPale);
  // Measured from the bottom edge, so the bar keeps its distance from it on taller screens: a
  // visible height of 1920 gives -960 + 420 = -540.
  const float y = -hud::VisibleHeight(scene) * 0.5f + 420.0f;
  hud::MakePanel(scene, "ProgressBack", canvas, {0.0f, y}, {820.0f, 44.0f}, {0.0f, 0.04f, 0.08f, 0.55f}, 22.0f);
  // The bar is 800 wide inside a back plate of 820, which leaves a rim of 10 units at either end
  // once it is full.
  GameObject* bar = hud::MakePanel(scene, "ProgressBar", canvas, {-400.0f, y}, {800.0f, 28.0f}, kGold, 14.0f);
  // With the pivot on the left edge, the bar grows to the right from x = -400 when its x scale
  // rises. At scale 0.5 it would end at x = 0; with a centred pivot it would grow both ways.
  bar->getComponent<eng::UiRect>()->pivot = {0.0f, 0.5f};
  // Starts empty; the width stays 800 and the x scale alone expresses the progress.
  bar->setLocalScale({0.0f, 1.0f, 1.0f});
  bar->addComponent<TimeBarScript>();
  hud::MakeLabel(scene, "TextLoading", canvas, {0.0f, y - 80.0f}, Tr("Loading...", "載入中..."), 38.0f, kPale);
}

void BuildMidScene(Scene& scene) {
  BuildBackdrop(scene);
  scene.create("MidScript")->addComponent<MidScript>();
}

// ---------------------------------------------------------------- menu

void BuildMenuMain(Scene& scene, GameObject* canvas, MenuScript* menu) {
  BuildGlow(scene, canvas, {0.0f, 600.0f}, {1300.0f, 900.0f}, 0.30f);
  GameObject* title = hud::MakePanel(scene, "title", canvas, {0.0f, 600.0f}, {900.0f, 396.0f}, kGold, 0.0f, "Menu/title");
  title->getComponent<eng::UiImage>()->preserveAspect = true;
  hud::MakeLabel(scene, "Tagline", canvas, {0.0f, 370.0f}, Tr("Match three. Clear the piles.", "三個相同，清空方塊。"),
                 44.0f, kPale)->outlineColor = kOutline;
  // The three pills are 190 units apart (200, 10, -180), so a height of 179 leaves gaps of 11. A
  // taller pill needs a wider pitch.
  const Vec2 pill{620.0f, 179.0f};
  // The number given to OnButtonPlay is the difficulty: 0 for this button and 1 for the hard one.
  PictureButton(scene, "PbEasy", canvas, {0.0f, 200.0f}, pill, Pill("easy"), {0.30f, 0.66f, 0.40f, 1.0f},
                Tr("Easy", "簡單"), [menu] { menu->OnButtonPlay(0); });
  PictureButton(scene, "PbHard", canvas, {0.0f, 10.0f}, pill, Pill("hard"), {0.80f, 0.30f, 0.26f, 1.0f},
                Tr("Hard", "困難"), [menu] { menu->OnButtonPlay(1); });
  PictureButton(scene, "PbContinue", canvas, {0.0f, -180.0f}, pill, Pill("continue"), {0.20f, 0.56f, 0.56f, 1.0f},
                Tr("Continue", "繼續"), [menu] { menu->OnButtonContinue(); });
}

// The mirror floor's pair of buttons (the one of the current state shows), stored by its own setting.
void BuildMirrorSetting(Scene& scene, GameObject* canvas, Vec2 pos, float d) {
  // The component is created before its buttons because both callbacks capture it; the buttons are
  // then stored in its fields so that it can show one and hide the other.
  auto* setting = scene.create("MirrorSetting", canvas)->addComponent<MirrorSetting>();
  // Both buttons share one position, and each sends the state to change to, not the one it shows.
  // The "on" button therefore passes false, and the "off" button passes true.
  setting->ButtonOn = RoundButton(scene, "PbMirrorOn", canvas, pos, d, "UI/btn_mirror_on", {0.16f, 0.62f, 0.75f, 1.0f},
                                  "🪞", Tr("Mirror on", "倒影開"), [setting] { setting->OnButtonMirror(false); });
  setting->ButtonOff = RoundButton(scene, "PbMirrorOff", canvas, pos, d, "UI/btn_mirror_off", {0.5f, 0.5f, 0.55f, 1.0f},
                                   "🪞", Tr("Mirror off", "倒影關"), [setting] { setting->OnButtonMirror(true); });
}

void BuildMenuSettings(Scene& scene, GameObject* canvas, MenuScript* menu) {
  const float y = -420.0f, d = 136.0f;
  RoundButton(scene, "PbHelp", canvas, {-240.0f, y}, d, "UI/btn_help", {0.3f, 0.5f, 0.85f, 1.0f}, "?",
              Tr("Help", "說明"), [menu] { menu->OnButtonHelp(); });
  // The sound buttons work like the mirror pair: same place, and the argument is the new state, so
  // tapping "Sound on" turns the sound off.
  RoundButton(scene, "PbSoundOn", canvas, {0.0f, y}, d, "UI/btn_sound_on", {0.95f, 0.65f, 0.2f, 1.0f}, "🔊",
              Tr("Sound on", "聲音開"), [menu] { menu->OnButtonSound(false); });
  RoundButton(scene, "PbSoundOff", canvas, {0.0f, y}, d, "UI/btn_sound_off", {0.5f, 0.5f, 0.55f, 1.0f}, "🔇",
              Tr("Sound off", "聲音關"), [menu] { menu->OnButtonSound(true); });
  BuildMirrorSetting(scene, canvas, {240.0f, y}, d);
  // In the corner: it comes and goes with the consent flow without unsettling the layout.
  RoundButton(scene, "PbPrivacy", canvas, {440.0f, hud::VisibleHeight(scene) * 0.5f - 90.0f}, 100.0f, "UI/btn_privacy", {0.5f, 0.4f, 0.8f, 1.0f}, "🛡",
              Tr("Privacy", "隱私"), [menu] { menu->OnButtonPrivacy(); });

  // The style buttons, their caption and the marker are children of this group, so their positions
  // are relative to it and moving the group moves them together.
  GameObject* group = scene.create("StyleGroup", canvas);
  group->setLocalPosition({0.0f, -720.0f, 0.0f});
  hud::MakeLabel(scene, "Caption", group, {0.0f, 112.0f}, Tr("TILE STYLE", "方塊款式"), 34.0f, kGold, true)->outlineColor =
      kOutline;
  // The order of the rows matters: the index is what OnButtonStyle receives and it also sets the x
  // position. Row 2 lands at -240 + 240 * 2 = 240 and calls OnButtonStyle(2). The object names
  // differ from the captions, so "PbStyleOracle" is the button the player sees as Fruit.
  const struct {
    const char* name;
    const char* picture;
    const char* icon;
    const char* en;
    const char* zh;
  } styles[] = {{"PbStyleMahjong", "UI/btn_style_mahjong", "🀄", "Mahjong", "麻將"},
                {"PbStyleOracle", "UI/btn_style_fruit", "🍎", "Fruit", "水果"},
                {"PbStyleGem", "UI/btn_style_plant", "🌸", "Plant", "植物"}};
  for (int i = 0; i < 3; ++i)
    RoundButton(scene, styles[i].name, group, {-240.0f + 240.0f * i, 0.0f}, d, styles[i].picture,
                {0.3f, 0.6f, 0.45f, 1.0f}, styles[i].icon, Tr(styles[i].en, styles[i].zh),
                [menu, i] { menu->OnButtonStyle(i); });
  // Over the buttons, but never in the way of a tap.
  GameObject* marker = hud::MakePanel(scene, "PbStyleSelect", group, {-240.0f, 0.0f}, {190.0f, 190.0f},
                                      {1.0f, 0.84f, 0.4f, 0.35f}, 95.0f, "Particles/Textures/ring");
  // Without the ring picture the marker is a filled disc, so it keeps its 35% alpha and the button
  // shows through. With the picture it can take the full gold. It is built over the first style.
  auto* ring = marker->getComponent<eng::UiImage>();
  if (ring->sprite) ring->color = kGold;
  ring->raycastTarget = false;
}

// The saved-game list: a dimmed screen with a card; the rows are added by the menu.
void BuildMenuProgress(Scene& scene, GameObject* canvas, MenuScript* menu) {
  // As wide as the 1080 unit layout and as high as the visible area, so the dimming reaches the
  // top and bottom edges. The card, title and Return button are children of this panel and appear
  // and vanish with it.
  GameObject* panel = hud::MakePanel(scene, "Progress", canvas, {0.0f, 0.0f}, {1080.0f, hud::VisibleHeight(scene)},
                                     {0.0f, 0.02f, 0.05f, 0.62f}, 0.0f);
  hud::MakePanel(scene, "Card", panel, {0.0f, 0.0f}, {940.0f, 1180.0f}, {0.96f, 0.93f, 0.85f, 1.0f}, 56.0f,
                 "UI/dialog_panel");
  SpaceLetters(*hud::MakeLabel(scene, "Title", panel, {0.0f, 460.0f}, Tr("Saved games", "存檔"), 72.0f,
                               {0.42f, 0.20f, 0.06f, 1.0f}, true),
               4.0f);
  // An empty object that draws nothing and carries just a position, between the title at 460 and
  // the Return button at -470.
  scene.create("PbOrgLoc", panel)->setLocalPosition({0.0f, 300.0f, 0.0f});
  PictureButton(scene, "PbReturn", panel, {0.0f, -470.0f}, {520.0f, 150.0f}, Pill("return"),
                {0.40f, 0.46f, 0.52f, 1.0f}, Tr("Return", "返回"), [menu] { menu->OnButtonReturn(); });
}

void BuildMenuHelp(Scene& scene, GameObject* canvas) {
  GameObject* help = hud::MakePanel(scene, "HelpImage", canvas, {0.0f, 40.0f}, {1020.0f, 1488.0f},
                                    {0.96f, 0.93f, 0.85f, 1.0f}, 56.0f, "Menu/help");
  // The hint hangs on the help picture but sits outside it: the picture reaches 744 units above
  // its centre, so 830 puts the text 86 units over its top edge.
  hud::MakeLabel(scene, "TextClose", help, {0.0f, 830.0f}, Tr("Tap anywhere to close", "輕觸任意處關閉"), 38.0f, kPale)
      ->outlineColor = kOutline;
}

void BuildMenuScene(Scene& scene) {
  BuildBackdrop(scene);
  // The script has to exist before the canvas parts, whose callbacks keep this pointer.
  auto* menu = scene.create("MenuScript")->addComponent<MenuScript>();
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", scene.create("MenuGroup"), 0);
  BuildMenuMain(scene, canvas, menu);
  BuildMenuSettings(scene, canvas, menu);
  // The saved-game panel and the help picture are created after the main buttons, so that as later
  // children of the same canvas they lie over them.
  BuildMenuProgress(scene, canvas, menu);
  BuildMenuHelp(scene, canvas);
  // Added last, when the objects of the canvas already exist.
  canvas->addComponent<MenuLayout>();
}

// One saved game: a cream row with the level on the left and the date on the right.
GameObject* BuildProgressRow(Scene& scene) {
  // Built without a parent, since whoever asks for the template decides where the row goes.
  GameObject* row = hud::MakePanel(scene, "PbProgressObject", nullptr, {0.0f, 0.0f}, {820.0f, 130.0f},
                                   {1.0f, 0.98f, 0.92f, 1.0f}, 30.0f, "UI/saved_row");
  // No callback is set here: a template cannot know which saved game a copy of it will stand for.
  // Both texts start empty for the same reason.
  row->addComponent<eng::UiButton>();
  eng::UiText* level = hud::MakeLabel(scene, "TextMess", row, {-150.0f, 0.0f}, "", 48.0f, kInk, true,
                                      eng::UiText::Align::Left);
  // The level box runs from x = -370 to 70 and the date box from -20 to 380. They overlap in the
  // middle, but the texts are aligned to opposite sides, so short ones stay apart.
  level->gameObject()->getComponent<eng::UiRect>()->size = {440.0f, 70.0f};
  eng::UiText* date = hud::MakeLabel(scene, "TextDate", row, {180.0f, 0.0f}, "", 34.0f, {0.36f, 0.40f, 0.42f, 1.0f},
                                     false, eng::UiText::Align::Right);
  date->gameObject()->getComponent<eng::UiRect>()->size = {400.0f, 60.0f};
  return row;
}

// ---------------------------------------------------------------- level selection

void BuildLevelCell(Scene& scene, GameObject* canvas, LevelChallengeScript* levels, int i) {
  // Cells fill a row from left to right, then move down. The start of -367.5 centres a grid of
  // four columns (-367.5 + 245 * 3 = 367.5), so a change of DefMaxX needs a new start or pitch.
  const float x = -367.5f + 245.0f * (i % LevelChallengeScript::DefMaxX);
  // Integer division gives the row number; each row lies 255 units lower, which leaves 35 units
  // between cells 220 high.
  const float y = 530.0f - 255.0f * (i / LevelChallengeScript::DefMaxX);
  GameObject* cell = scene.create("LvCell" + std::to_string(i), canvas);
  cell->setLocalPosition({x, y, 0.0f});
  cell->addComponent<eng::UiRect>()->size = {220.0f, 220.0f};
  // The plate shows under every cell, so a locked level is a dim tile with a small padlock.
  hud::MakePanel(scene, "Plate", cell, {0.0f, 0.0f}, {212.0f, 212.0f}, {0.04f, 0.10f, 0.16f, 0.78f}, 34.0f);
  GameObject* button = hud::MakePanel(scene, "Button", cell, {0.0f, 0.0f}, {220.0f, 220.0f}, {0.2f, 0.32f, 0.42f, 1.0f},
                                      36.0f, "UI/level_cell");
  // The bluish colour suits the plain shape; when the cell picture is there, it is replaced by a
  // bronze tint.
  if (hud::HasPicture(scene, "UI/level_cell")) button->getComponent<eng::UiImage>()->color = {0.80f, 0.55f, 0.22f, 1.0f};
  // The index is the cell's place in the grid, captured by value. It stays the same when the
  // player turns the page, so it is not a level number.
  button->addComponent<eng::UiButton>()->onClick = [levels, i] { levels->OnButtonItem(i); };
  // The padlock and the StrVal text below occupy nearly the same spot (y = -62 and -58) and would
  // overlap if both were shown.
  hud::MakePanel(scene, "ImageLock", cell, {0.0f, -62.0f}, {76.0f, 76.0f}, {0.3f, 0.3f, 0.34f, 1.0f}, 14.0f,
                 "UI/level_lock");
  hud::MakeLabel(scene, "StrName", cell, {0.0f, 20.0f}, "", 80.0f, kPale, true)->outlineColor = kOutline;
  hud::MakeLabel(scene, "StrVal", cell, {0.0f, -58.0f}, "", 36.0f, kGold, true)->outlineColor = kOutline;
  hud::MakeLabel(scene, "StrWins", cell, {52.0f, 78.0f}, "", 26.0f, {0.70f, 0.95f, 0.75f, 1.0f}, true)->outlineColor =
      kOutline;
}

void BuildLevelTopBar(Scene& scene, GameObject* canvas, LevelChallengeScript* levels) {
  // Measured from the top edge: a visible height of 1920 puts the bar at 960 - 130 = 830.
  const float y = hud::VisibleHeight(scene) * 0.5f - 130.0f;
  hud::MakePanel(scene, "TopBar", canvas, {0.0f, y}, {1040.0f, 200.0f}, {0.05f, 0.12f, 0.18f, 0.84f}, 48.0f,
                 "UI/top_bar");
  RoundButton(scene, "PbHome", canvas, {-420.0f, y + 10.0f}, 120.0f, "UI/btn_home", {0.2f, 0.6f, 0.55f, 1.0f}, "🏠",
              "", [levels] { levels->OnButtonHome(); });
  RoundButton(scene, "PbRandom", canvas, {420.0f, y + 10.0f}, 120.0f, "UI/btn_random", {0.85f, 0.35f, 0.6f, 1.0f}, "🎲",
              "", [levels] { levels->OnButtonRandom(); });
  const Vec2 pill{500.0f, 144.0f};
  // The easy and hard pills are both built at the same place, so one has to be hidden for the
  // other to be read properly.
  hud::MakePanel(scene, "ImageLevelA", canvas, {0.0f, y}, pill, {0.30f, 0.66f, 0.40f, 1.0f}, 72.0f, Pill("easy"));
  hud::MakePanel(scene, "ImageLevelB", canvas, {0.0f, y}, pill, {0.80f, 0.30f, 0.26f, 1.0f}, 72.0f, Pill("hard"));
}

void BuildLevelPager(Scene& scene, GameObject* canvas, LevelChallengeScript* levels) {
  // Follows the bottom edge as the top bar follows the top one: a visible height of 1920 gives
  // -960 + 250 = -710. The fast buttons sit outside the single-step ones.
  const float y = -hud::VisibleHeight(scene) * 0.5f + 250.0f;
  const Color slate{0.35f, 0.45f, 0.6f, 1.0f};
  RoundButton(scene, "PbFastLeft", canvas, {-420.0f, y}, 120.0f, "UI/btn_fast_left", slate, "«", "",
              [levels] { levels->OnButtonLeftFast(); });
  RoundButton(scene, "PbLeft", canvas, {-230.0f, y}, 136.0f, "UI/btn_page_left", slate, "‹", "",
              [levels] { levels->OnButtonLeft(); });
  RoundButton(scene, "PbRight", canvas, {230.0f, y}, 136.0f, "UI/btn_page_right", slate, "›", "",
              [levels] { levels->OnButtonRight(); });
  RoundButton(scene, "PbFastRight", canvas, {420.0f, y}, 120.0f, "UI/btn_fast_right", slate, "»", "",
              [levels] { levels->OnButtonRightFast(); });
  hud::MakeLabel(scene, "PageCaption", canvas, {0.0f, y + 34.0f}, Tr("PAGE", "頁"), 30.0f, kGold, true);
  // Left empty here; the caption above it is fixed, while this text holds what changes with the
  // page.
  hud::MakeLabel(scene, "PageText", canvas, {0.0f, y - 22.0f}, "", 56.0f, kPale, true)->outlineColor = kOutline;
}

void BuildLevelChallengeScene(Scene& scene) {
  BuildBackdrop(scene);
  auto* levels = scene.create("LevelChallengeScript")->addComponent<LevelChallengeScript>();
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", scene.create("UiPanel"), 0);
  BuildLevelTopBar(scene, canvas, levels);
  // The cell count comes from the script's own constants, so the indices passed to OnButtonItem
  // run from 0 to DefMaxX * DefMaxY - 1.
  for (int i = 0; i < LevelChallengeScript::DefMaxX * LevelChallengeScript::DefMaxY; ++i)
    BuildLevelCell(scene, canvas, levels, i);
  BuildLevelPager(scene, canvas, levels);
}

// ---------------------------------------------------------------- endless list item

// One item of the endless list: a tinted card with its number and an icon button.
GameObject* BuildScrollItem(Scene& scene) {
  GameObject* root = hud::MakePanel(scene, "ScrollItem", nullptr, {0.0f, 0.0f}, {280.0f, 120.0f},
                                    {1.0f, 1.0f, 1.0f, 1.0f}, 24.0f);
  auto* item = root->addComponent<Item>();
  // Item gets direct pointers to its background, button and text, so it need not search for them
  // by name. They point into this same tree and are valid as long as it lives.
  item->uiBackground = root->getComponent<eng::UiImage>();
  GameObject* button = hud::MakePanel(scene, "Button", root, {-80.0f, 0.0f}, {96.0f, 96.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
  item->uiButton = button->addComponent<eng::UiButton>();
  item->uiText = hud::MakeLabel(scene, "Text", root, {50.0f, 0.0f}, "", 56.0f, kInk, true);
  return root;
}

}  // namespace

// Templates and scenes are registered as functions, and the trees are built by calling them later.
// The strings are the keys for loading, so renaming one means changing its users too. "Menu" and
// "LevelChallenge" are also the names used by RegisterPlaceholderScenes, which offers other
// builders for them.
void RegisterMenuScenes(eng::Engine& engine) {
  engine.resources().addTemplate("Menu/Progress/PbProgressObject", BuildProgressRow);
  engine.resources().addTemplate("Menu/ScrollItem", BuildScrollItem);
  engine.registerScene(kFirstSceneName, BuildFirstScene);
  engine.registerScene("Start", BuildStartScene);
  engine.registerScene("Menu", BuildMenuScene);
  engine.registerScene("LevelChallenge", BuildLevelChallengeScene);
  engine.registerScene("Mid", BuildMidScene);
}
