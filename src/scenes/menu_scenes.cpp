#include "scenes/menu_scenes.h"

#include <algorithm>

#include "ads/start_script.h"
#include "effects/time_bar_script.h"
#include "engine/core/engine.h"
#include "menus/item.h"
#include "menus/menu_script.h"
#include "menus/mid_script.h"
#include "menus/daily_page.h"
#include "menus/settings_page.h"
#include "menus/stats_page.h"
#include "menus/start_att_script.h"
#include "scenes/daily_panel.h"
#include "scenes/help_page.h"
#include "state/game_texts.h"
#include "scenes/letter_spacing.h"
#include "scenes/level_select_scene.h"
#include "scenes/menu_layout.h"
#include "scenes/menu_look.h"
#include "scenes/settings_panel.h"
#include "scenes/stats_panel.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::UiFrame;
using eng::Vec2;
using namespace menu_look;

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
  GameObject* glow = BuildGlow(scene, canvas, {0.0f, 260.0f}, {1300.0f, 1000.0f}, 0.30f);
  GameObject* title = hud::MakePanel(scene, "title", canvas, {0.0f, 260.0f}, {920.0f, 405.0f}, kGold, 0.0f,
                                     std::string("Menu/title") + PictureSuffix());
  title->getComponent<eng::UiImage>()->preserveAspect = true;
  GameObject* tagline = hud::MakeLabel(scene, "Tagline", canvas, {0.0f, 0.0f},
                                       Tr("Match three. Clear the piles."), 46.0f, kPale)
                            ->gameObject();
  GameObject* back =
      hud::MakePanel(scene, "ProgressBack", canvas, {0.0f, 0.0f}, {820.0f, 44.0f}, {0.0f, 0.04f, 0.08f, 0.55f}, 22.0f);
  GameObject* bar = hud::MakePanel(scene, "ProgressBar", canvas, {0.0f, 0.0f}, {800.0f, 28.0f}, kGold, 14.0f);
  bar->getComponent<eng::UiRect>()->pivot = {0.0f, 0.5f};
  bar->setLocalScale({0.0f, 1.0f, 1.0f});
  bar->addComponent<TimeBarScript>();
  GameObject* loading =
      hud::MakeLabel(scene, "TextLoading", canvas, {0.0f, 0.0f}, Tr("Loading..."), 38.0f, kPale)->gameObject();
  // The bar's scale is its progress: only its place is laid out.
  layout::OnLayout(canvas, [=](const UiFrame& f) {
    const float titleY = f.landscape ? 190.0f : 260.0f;
    const float titleScale = layout::Fit({920.0f, 405.0f}, {f.size.x - 80.0f, f.size.y * 0.4f});
    layout::Place(glow, {0.0f, titleY});
    layout::Place(title, {0.0f, titleY}, titleScale);
    layout::Place(tagline, {0.0f, f.landscape ? -60.0f : 0.0f});
    const float y = f.bottom() + (f.landscape ? 200.0f : 420.0f);
    layout::Place(back, {0.0f, y});
    bar->setLocalPosition({-400.0f, y, 0.0f});
    layout::Place(loading, {0.0f, y - 80.0f});
  });
}

void BuildMidScene(Scene& scene) {
  BuildBackdrop(scene);
  scene.create("MidScript")->addComponent<MidScript>();
}

// ---------------------------------------------------------------- menu

// The pages the menu's buttons open, each on a layer of its own.
struct MenuPages {
  SettingsPage* settings;
  DailyPage* daily;
  StatsPage* stats;
};

// The objects the menu's layout places, found once when the scene is built.
struct MenuParts {
  GameObject *glow, *title, *tagline, *easy, *hard, *resume;
  GameObject* row[6];  // daily, help, sound on, sound off, settings, statistics
  GameObject *privacy, *style, *progress, *helpDim, *help;
};

void BuildMenuMain(Scene& scene, GameObject* canvas, MenuScript* menu, MenuParts& parts) {
  parts.glow = BuildGlow(scene, canvas, {0.0f, 600.0f}, {1300.0f, 900.0f}, 0.30f);
  parts.title =
      hud::MakePanel(scene, "title", canvas, {0.0f, 600.0f}, {900.0f, 396.0f}, kGold, 0.0f, "Menu/title");
  parts.title->getComponent<eng::UiImage>()->preserveAspect = true;
  eng::UiText* tagline = hud::MakeLabel(scene, "Tagline", canvas, {0.0f, 370.0f},
                                        Tr("Match three. Clear the piles."), 44.0f, kPale);
  tagline->outlineColor = kOutline;
  parts.tagline = tagline->gameObject();
  const Vec2 pill{620.0f, 179.0f};
  parts.easy = hud::MakePictureButton(scene, "PbEasy", canvas, {0.0f, 0.0f}, pill, hud::Pill("easy"),
                                      {0.30f, 0.66f, 0.40f, 1.0f}, Tr("Easy"), [menu] { menu->OnButtonPlay(0); });
  parts.easy->getComponent<eng::UiButton>()->focusPriority = 1;  // where the keyboard's focus starts
  parts.hard = hud::MakePictureButton(scene, "PbHard", canvas, {0.0f, 0.0f}, pill, hud::Pill("hard"),
                                      {0.80f, 0.30f, 0.26f, 1.0f}, Tr("Hard"), [menu] { menu->OnButtonPlay(1); });
  parts.resume = hud::MakePictureButton(scene, "PbContinue", canvas, {0.0f, 0.0f}, pill, hud::Pill("continue"),
                                        {0.20f, 0.56f, 0.56f, 1.0f}, Tr("Continue"),
                                        [menu] { menu->OnButtonContinue(); });
}

// The round buttons' places in their row: the two sound buttons share the middle one.
constexpr int kRowSpot[6] = {0, 1, 2, 2, 3, 4};

void BuildMenuButtons(Scene& scene, GameObject* canvas, MenuScript* menu, const MenuPages& pages, MenuParts& parts) {
  const float d = 136.0f;
  DailyPage* daily = pages.daily;
  StatsPage* stats = pages.stats;
  SettingsPage* settings = pages.settings;
  parts.row[0] = RoundButton(scene, "PbDaily", canvas, {0.0f, 0.0f}, d, "UI/btn_daily", {0.93f, 0.55f, 0.25f, 1.0f}, "📅",
                             Tr("Daily"), [daily] { daily->Open(); });
  parts.row[1] = RoundButton(scene, "PbHelp", canvas, {0.0f, 0.0f}, d, "UI/btn_help", {0.3f, 0.5f, 0.85f, 1.0f}, "?",
                             Tr("Help"), [menu] { menu->OnButtonHelp(); });
  parts.row[2] = RoundButton(scene, "PbSoundOn", canvas, {0.0f, 0.0f}, d, "UI/btn_sound_on", {0.95f, 0.65f, 0.2f, 1.0f},
                             "🔊", Tr("Sound on"), [menu] { menu->OnButtonSound(false); });
  parts.row[3] = RoundButton(scene, "PbSoundOff", canvas, {0.0f, 0.0f}, d, "UI/btn_sound_off", {0.5f, 0.5f, 0.55f, 1.0f},
                             "🔇", Tr("Sound off"), [menu] { menu->OnButtonSound(true); });
  parts.row[4] = RoundButton(scene, "PbSettings", canvas, {0.0f, 0.0f}, d, "UI/btn_settings", {0.37f, 0.48f, 0.58f, 1.0f},
                             "⚙", Tr("Settings"), [settings] { settings->Open(); });
  parts.row[5] = RoundButton(scene, "PbStats", canvas, {0.0f, 0.0f}, d, "UI/btn_stats", {0.45f, 0.40f, 0.75f, 1.0f}, "📊",
                             Tr("Statistics"), [stats] { stats->Open(); });

  GameObject* group = parts.style = scene.create("StyleGroup", canvas);
  hud::MakeLabel(scene, "Caption", group, {0.0f, 112.0f}, Tr("TILE STYLE"), 34.0f, kGold, true)->outlineColor =
      kOutline;
  const struct {
    const char* name;
    const char* picture;
    const char* icon;
    const char* label;
  } styles[] = {{"PbStyleMahjong", "UI/btn_style_mahjong", "🀄", N_("Mahjong")},
                {"PbStyleOracle", "UI/btn_style_fruit", "🍎", N_("Fruit")},
                {"PbStyleGem", "UI/btn_style_plant", "🌸", N_("Plant")}};
  for (int i = 0; i < 3; ++i)
    RoundButton(scene, styles[i].name, group, {-240.0f + 240.0f * i, 0.0f}, d, styles[i].picture,
                {0.3f, 0.6f, 0.45f, 1.0f}, styles[i].icon, Tr(styles[i].label),
                [menu, i] { menu->OnButtonStyle(i); });
  // Over the buttons, but never in the way of a tap.
  GameObject* marker = hud::MakePanel(scene, "PbStyleSelect", group, {-240.0f, 0.0f}, {190.0f, 190.0f},
                                      {1.0f, 0.84f, 0.4f, 0.35f}, 95.0f, "Particles/Textures/ring");
  auto* ring = marker->getComponent<eng::UiImage>();
  if (ring->sprite) ring->color = kGold;
  ring->raycastTarget = false;
}

// The saved-game list: a dimmed screen with a card; the rows are added by the menu.
void BuildMenuProgress(Scene& scene, GameObject* canvas, MenuScript* menu, MenuParts& parts) {
  GameObject* panel = parts.progress = hud::MakePanel(scene, "Progress", canvas, {0.0f, 0.0f},
                                                      hud::Frame(scene).size, kDim, 0.0f);
  hud::MakePanel(scene, "Card", panel, {0.0f, 0.0f}, {940.0f, 1180.0f}, kCream, 56.0f, "UI/dialog_panel");
  SpaceLetters(*hud::MakeLabel(scene, "Title", panel, {0.0f, 460.0f}, Tr("Saved games"), 72.0f, kBrown, true),
               4.0f);
  scene.create("PbOrgLoc", panel)->setLocalPosition({0.0f, 300.0f, 0.0f});
  hud::MakePictureButton(scene, "PbReturn", panel, {0.0f, -470.0f}, {520.0f, 150.0f}, hud::Pill("return"),
                         {0.40f, 0.46f, 0.52f, 1.0f}, Tr("Return"), [menu] { menu->OnButtonReturn(); });
}

void BuildMenuHelp(Scene& scene, GameObject* canvas, MenuScript* menu, MenuParts& parts) {
  const HelpPageParts help = BuildHelpPage(scene, canvas, menu);
  parts.helpDim = help.dim;
  parts.help = help.page;
}

// Tall and wide portrait windows keep the designed column in the middle; landscape
// windows put the title and the styles on the left and the choices on the right.
void LayOutMenu(const MenuParts& p, const UiFrame& f) {
  const bool resume = p.resume->activeSelf();
  const float d = 136.0f, touch = f.touchScale(d);
  if (!f.landscape) {
    const float shift = resume ? 0.0f : 100.0f;  // with no saved game the two buttons close the gap
    layout::Place(p.glow, {0.0f, 600.0f});
    layout::Place(p.title, {0.0f, 600.0f});
    layout::Place(p.tagline, {0.0f, 370.0f});
    layout::Place(p.easy, {0.0f, 200.0f - shift});
    layout::Place(p.hard, {0.0f, 10.0f - shift});
    layout::Place(p.resume, {0.0f, -180.0f});
    for (int i = 0; i < 6; ++i) layout::Place(p.row[i], {-430.0f + 215.0f * kRowSpot[i], -420.0f}, touch);
    layout::Place(p.style, {0.0f, -720.0f}, touch);
  } else {
    const float lx = -f.size.x * 0.25f, rx = f.size.x * 0.25f;
    const float titleScale = layout::Fit({900.0f, 396.0f}, {f.size.x * 0.5f - 80.0f, 400.0f}, 0.9f);
    const float shift = resume ? 0.0f : 95.0f;
    layout::Place(p.glow, {lx, 270.0f}, titleScale);
    layout::Place(p.title, {lx, 270.0f}, titleScale);
    layout::Place(p.tagline, {lx, 60.0f});
    layout::Place(p.style, {lx, -295.0f}, touch);
    // Under the corner of the privacy button.
    const float pill = layout::Fit({620.0f, 179.0f}, {f.size.x * 0.5f - 60.0f, 179.0f});
    layout::Place(p.easy, {rx, 285.0f - shift}, pill);
    layout::Place(p.hard, {rx, 100.0f - shift}, pill);
    layout::Place(p.resume, {rx, -85.0f}, pill);
    // Five round buttons across the right half, as far apart as it allows.
    const float pitch = std::min(190.0f, (f.size.x * 0.5f - 80.0f - d * touch) / 4.0f);
    for (int i = 0; i < 6; ++i) layout::Place(p.row[i], {rx + pitch * (kRowSpot[i] - 2), -295.0f}, touch);
  }
  layout::Place(p.privacy, {f.right() - 100.0f, f.top() - 90.0f}, f.touchScale(110.0f));
  // The saved-game card and the help page fit the window whole, over a dim that covers it all.
  const float card = layout::Fit({980.0f, 1220.0f}, f.size, f.touchScale(130.0f));
  layout::Place(p.progress, {0.0f, 0.0f}, card);
  layout::Resize(p.progress, f.size / card);
  layout::Resize(p.helpDim, f.size);
  // The page, centred.
  const float help = layout::Fit({1040.0f, 1540.0f}, f.size);
  layout::Place(p.help, {0.0f, 0.0f}, help);
}

void BuildMenuScene(Scene& scene) {
  BuildBackdrop(scene);
  auto* menu = scene.create("MenuScript")->addComponent<MenuScript>();
  GameObject* group = scene.create("MenuGroup");
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", group, 0);
  const MenuPages pages{BuildSettingsPanel(scene, group, menu), BuildDailyPanel(scene, group, menu),
                        BuildStatsPanel(scene, group, menu)};
  MenuParts parts{};
  BuildMenuMain(scene, canvas, menu, parts);
  BuildMenuButtons(scene, canvas, menu, pages, parts);
  BuildMenuProgress(scene, canvas, menu, parts);
  BuildMenuHelp(scene, canvas, menu, parts);
  // In the corner, over the pages (it works on every one): it comes and goes with the
  // consent flow without unsettling the layout.
  parts.privacy = RoundButton(scene, "PbPrivacy", canvas, {0.0f, 0.0f}, 110.0f, "UI/btn_privacy",
                              {0.5f, 0.4f, 0.8f, 1.0f}, "🛡", Tr("Privacy"), [menu] { menu->OnButtonPrivacy(); });
  layout::OnLayout(canvas, [parts](const UiFrame& f) { LayOutMenu(parts, f); });
  auto* follow = canvas->addComponent<MenuLayout>();
  follow->HelpPage = parts.help;
  follow->HelpDim = parts.helpDim;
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
