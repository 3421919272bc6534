#include "scenes/daily_panel.h"

#include "engine/core/engine.h"
#include "menus/daily_page.h"
#include "menus/menu_script.h"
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

constexpr float kControlHeight = 132.0f;  // every control's height: a comfortable touch
constexpr float kColumn = 110.0f;  // the calendar's column pitch
constexpr float kRowPitch = 96.0f;
const Color kEasy = kOn;
const Color kHard{0.80f, 0.30f, 0.26f, 1.0f};

struct DailyParts {
  PageCard page;
  GameObject *today, *calendar;
};

// Today's date, the two puzzles with their level under each, and the streaks.
GameObject* BuildToday(Scene& scene, GameObject* canvas, DailyPage* page) {
  GameObject* today = scene.create("Today", canvas);
  page->TodayText = hud::MakeLabel(scene, "TextToday", today, {0.0f, 95.0f}, "", 40.0f, kLabel, true);
  const struct {
    const char* name;
    const char* caption;
    Color color;
  } puzzles[] = {{"PbDailyEasy", N_("Easy"), kEasy}, {"PbDailyHard", N_("Hard"), kHard}};
  for (int diff = 0; diff < 2; ++diff) {
    const float x = diff == 0 ? -205.0f : 205.0f;
    GameObject* play = hud::MakeWideButton(scene, puzzles[diff].name, today, {x, -20.0f}, {380.0f, kControlHeight},
                                           puzzles[diff].color, Tr(puzzles[diff].caption),
                                           [page, diff] { page->OnButtonPlay(diff); });
    // The keyboard's focus starts on the easy puzzle, over the menu's buttons beside the page.
    if (diff == 0) play->getComponent<eng::UiButton>()->focusPriority = MenuScript::kPageFocus;
    page->PuzzleTexts[diff] = hud::MakeLabel(scene, "TextPuzzle", today, {x, -125.0f}, "", 34.0f, kQuiet, true);
  }
  page->StreakText = hud::MakeLabel(scene, "TextStreak", today, {0.0f, -215.0f}, "", 38.0f, kLabel, true);
  return today;
}

// The month's title between its arrows, the weekdays and six weeks of days.
GameObject* BuildCalendar(Scene& scene, GameObject* canvas, DailyPage* page) {
  GameObject* calendar = scene.create("Calendar", canvas);
  page->MonthText = hud::MakeLabel(scene, "TextMonth", calendar, {0.0f, 300.0f}, "", 44.0f, kBrown, true);
  const Vec2 arrow{kControlHeight, kControlHeight};
  GameObject* back = hud::MakeWideButton(scene, "PbMonthBack", calendar, {-320.0f, 300.0f}, arrow, kSegment, "‹",
                                         [page] { page->OnButtonMonth(-1); });
  page->NextMonthButton = hud::MakeWideButton(scene, "PbMonthNext", calendar, {320.0f, 300.0f}, arrow, kSegment, "›",
                                              [page] { page->OnButtonMonth(1); });
  for (GameObject* button : {back, page->NextMonthButton})
    button->findChild("Text")->getComponent<eng::UiText>()->fontSize = 64.0f;
  // TRANSLATORS: the weekdays over the daily puzzle's calendar, as short as they go, Monday first.
  const char* const weekdays[] = {N_("Mo"), N_("Tu"), N_("We"), N_("Th"), N_("Fr"), N_("Sa"), N_("Su")};
  for (int i = 0; i < 7; ++i)
    hud::MakeLabel(scene, "TextWeekday", calendar, {-3.0f * kColumn + kColumn * i, 215.0f}, Tr(weekdays[i]), 30.0f,
                   kQuiet, true);
  // Before the days, so it lies under them and only its rim shows round today.
  page->TodayRing = hud::MakePanel(scene, "TodayRing", calendar, {0.0f, 0.0f}, {112.0f, 100.0f}, kBrown, 26.0f);
  page->TodayRing->getComponent<eng::UiImage>()->raycastTarget = false;
  for (int cell = 0; cell < DailyPage::kCells; ++cell) {
    const Vec2 at{-3.0f * kColumn + kColumn * (cell % 7), 130.0f - kRowPitch * (cell / 7)};
    GameObject* day = hud::MakePanel(scene, "Day", calendar, at, {96.0f, 84.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 20.0f);
    page->DayCells[cell] = day;
    page->DayFills[cell] = day->getComponent<eng::UiImage>();
    page->DayTexts[cell] = hud::MakeLabel(scene, "Text", day, {0.0f, 0.0f}, "", 34.0f, kLabel, true);
  }
  return calendar;
}

// Portrait: today's puzzles over the calendar; landscape: side by side.
void LayOutDaily(const DailyParts& p, const UiFrame& f) {
  const float s = p.page.layOut(f);
  if (!f.landscape) {
    layout::Place(p.today, {0.0f, 480.0f * s}, s);
    layout::Place(p.calendar, {0.0f, -160.0f * s}, s);
    layout::Place(p.page.done, {0.0f, -670.0f * s}, s);
    return;
  }
  layout::Place(p.page.title, {-470.0f * s, 400.0f * s}, s);
  layout::Place(p.today, {-470.0f * s, 110.0f * s}, s);
  layout::Place(p.calendar, {470.0f * s, 60.0f * s}, s);
  layout::Place(p.page.done, {-470.0f * s, -370.0f * s}, s);
}

}  // namespace

DailyPage* BuildDailyPanel(Scene& scene, GameObject* group, MenuScript* menu) {
  auto* page = scene.create("DailyPage", group)->addComponent<DailyPage>();
  page->Menu = menu;
  DailyParts parts{};
  parts.page = PageCard::Build(scene, group, "Daily", Tr("Daily puzzle"),
                               {{940.0f, 1580.0f}, {1900.0f, 1060.0f}, 680.0f, 400.0f}, [page] { page->Close(); });
  page->Page = parts.page.root;
  GameObject* canvas = parts.page.canvas;
  parts.today = BuildToday(scene, canvas, page);
  parts.calendar = BuildCalendar(scene, canvas, page);
  layout::OnLayout(canvas, [parts](const UiFrame& f) { LayOutDaily(parts, f); });
  return page;
}
