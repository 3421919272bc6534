#include "scenes/stats_panel.h"

#include "engine/core/engine.h"
#include "menus/menu_script.h"
#include "menus/stats_page.h"
#include "scenes/menu_look.h"
#include "scenes/page_card.h"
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

constexpr float kControlHeight = 132.0f;
constexpr float kBarPitch = 26.0f;
const Color kDrastic{0.86f, 0.42f, 0.34f, 1.0f};

struct StatsParts {
  PageCard page;
  GameObject *table, *recent, *actions, *confirmDim, *confirmCard;
};

// The rows' names on the left, a column each for easy and hard, the streaks under them.
GameObject* BuildTable(Scene& scene, GameObject* canvas, StatsPage* page) {
  GameObject* table = scene.create("Table", canvas);
  const float columns[2] = {130.0f, 330.0f};
  hud::MakeLabel(scene, "TextEasy", table, {columns[0], 150.0f}, Tr("Easy"), 36.0f, {0.24f, 0.55f, 0.32f, 1.0f}, true);
  hud::MakeLabel(scene, "TextHard", table, {columns[1], 150.0f}, Tr("Hard"), 36.0f, {0.70f, 0.26f, 0.22f, 1.0f}, true);
  const char* const rows[StatsPage::kRows] = {N_("Played"), N_("Won"), N_("Win rate"), N_("Fastest win"),
                                              N_("Most points")};
  for (int r = 0; r < StatsPage::kRows; ++r) {
    const float y = 80.0f - 70.0f * r;
    eng::UiText* name = hud::MakeLabel(scene, "TextRow", table, {-200.0f, y}, Tr(rows[r]), 36.0f, kLabel,
                                       false, eng::UiText::Align::Left);
    name->gameObject()->getComponent<eng::UiRect>()->size = {360.0f, 60.0f};
    for (int d = 0; d < 2; ++d)
      page->Cells[r][d] = hud::MakeLabel(scene, "TextValue", table, {columns[d], y}, "", 38.0f, kInk, true);
  }
  page->StreakText = hud::MakeLabel(scene, "TextStreak", table, {0.0f, -290.0f}, "", 36.0f, kLabel, true);
  return table;
}

// The last results as bars on one baseline, the newest on the right.
GameObject* BuildRecent(Scene& scene, GameObject* canvas, StatsPage* page) {
  GameObject* recent = scene.create("Recent", canvas);
  page->RecentText = hud::MakeLabel(scene, "TextRecent", recent, {0.0f, 115.0f}, "", 32.0f, kQuiet, true);
  hud::MakePanel(scene, "Baseline", recent, {0.0f, -63.0f}, {kBarPitch * StatsPage::kBars + 20.0f, 6.0f},
                 {0.30f, 0.24f, 0.18f, 0.35f}, 3.0f);
  for (int b = 0; b < StatsPage::kBars; ++b) {
    const float x = kBarPitch * (b - (StatsPage::kBars - 1) * 0.5f);
    GameObject* bar = hud::MakePanel(scene, "Bar", recent, {x, -60.0f}, {20.0f, 40.0f}, kOn, 6.0f);
    bar->getComponent<eng::UiRect>()->pivot = {0.5f, 0.0f};
    page->Bars[b] = bar;
  }
  return recent;
}

GameObject* BuildActions(Scene& scene, GameObject* canvas, StatsPage* page) {
  GameObject* actions = scene.create("Actions", canvas);
  eng::UiText* note = hud::MakeLabel(scene, "TextNote", actions, {0.0f, 90.0f}, "", 30.0f, kQuiet);
  note->gameObject()->getComponent<eng::UiRect>()->size = {860.0f, 100.0f};
  page->NoteText = note;
  const Vec2 size{400.0f, kControlHeight};
  GameObject* buttons[] = {
      hud::MakeWideButton(scene, "PbExport", actions, {-215.0f, -50.0f}, size, kSegment, Tr("Export progress"),
                          [page] { page->OnButtonExport(); }),
      hud::MakeWideButton(scene, "PbImport", actions, {215.0f, -50.0f}, size, kSegment, Tr("Import progress"),
                          [page] { page->OnButtonImport(); })};
  for (GameObject* button : buttons) button->findChild("Text")->getComponent<eng::UiText>()->fontSize = 40.0f;
  return actions;
}

// The import's question over the page: what will change, then Bring in or Cancel.
void BuildConfirm(Scene& scene, GameObject* canvas, StatsPage* page, StatsParts& parts) {
  GameObject* panel = page->ConfirmPanel = scene.create("Confirm", canvas);
  parts.confirmDim = hud::MakePanel(scene, "Dim", panel, {0.0f, 0.0f}, hud::Frame(scene).size, kDim, 0.0f);
  GameObject* card = parts.confirmCard = hud::MakePanel(scene, "Card", panel, {0.0f, 0.0f}, {860.0f, 1000.0f}, kCream, 56.0f,
                                                        "UI/dialog_panel");
  hud::MakeLabel(scene, "TextTitle", card, {0.0f, 405.0f}, Tr("Import progress?"), 56.0f, kBrown, true);
  eng::UiText* text = hud::MakeLabel(scene, "TextChanges", card, {0.0f, 110.0f}, "", 34.0f, kLabel);
  text->gameObject()->getComponent<eng::UiRect>()->size = {780.0f, 440.0f};
  page->ConfirmText = text;
  hud::MakeWideButton(scene, "PbImportGo", card, {0.0f, -240.0f}, {520.0f, kControlHeight}, kOn, Tr("Bring it in"),
                      [page] { page->OnButtonConfirmImport(); })
      ->getComponent<eng::UiButton>()
      ->focusPriority = MenuScript::kPageFocus;
  hud::MakeWideButton(scene, "PbImportCancel", card, {0.0f, -385.0f}, {520.0f, kControlHeight}, kDrastic,
                      Tr("Cancel"), [page] { page->OnButtonCancelImport(); });
  panel->setActive(false);
}

// Portrait: the table, the bars and the file's buttons one under another; landscape: the table beside the rest.
void LayOutStats(const StatsParts& p, const UiFrame& f) {
  const float s = p.page.layOut(f);
  layout::Resize(p.confirmDim, f.size);
  layout::Place(p.confirmCard, {0.0f, 0.0f}, layout::Fit({900.0f, 1040.0f}, f.size, f.touchScale(kControlHeight)));
  if (!f.landscape) {
    layout::Place(p.table, {0.0f, 430.0f * s}, s);
    layout::Place(p.recent, {0.0f, -70.0f * s}, s);
    layout::Place(p.actions, {0.0f, -350.0f * s}, s);
    layout::Place(p.page.done, {0.0f, -650.0f * s}, s);
    return;
  }
  layout::Place(p.table, {-470.0f * s, 70.0f * s}, s);
  layout::Place(p.recent, {470.0f * s, 180.0f * s}, s);
  layout::Place(p.actions, {470.0f * s, -120.0f * s}, s);
  layout::Place(p.page.done, {0.0f, -400.0f * s}, s);
}

}  // namespace

StatsPage* BuildStatsPanel(Scene& scene, GameObject* group, MenuScript* menu) {
  auto* page = scene.create("StatsPage", group)->addComponent<StatsPage>();
  page->Menu = menu;
  StatsParts parts{};
  parts.page = PageCard::Build(scene, group, "Stats", Tr("Statistics"),
                               {{940.0f, 1580.0f}, {1900.0f, 1060.0f}, 680.0f, 430.0f}, [page] { page->Close(); });
  page->Page = parts.page.root;
  GameObject* canvas = parts.page.canvas;
  parts.table = BuildTable(scene, canvas, page);
  parts.recent = BuildRecent(scene, canvas, page);
  parts.actions = BuildActions(scene, canvas, page);
  // The keyboard's focus starts on Done, over the menu's buttons beside the page.
  parts.page.done->getComponent<eng::UiButton>()->focusPriority = MenuScript::kPageFocus;
  BuildConfirm(scene, canvas, page, parts);
  layout::OnLayout(canvas, [parts](const UiFrame& f) { LayOutStats(parts, f); });
  return page;
}
