#include "menus/daily_page.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/daily_days.h"
#include "menus/menu_script.h"
#include "state/game_texts.h"

bool DailyPage::ReopenFlag = false;

void DailyPage::ResetStatics() { ReopenFlag = false; }

namespace {

constexpr float kCloseLock = 0.3f;  // the release of Done's press must not reach the menu beneath
const eng::Color kEasyWon{0.30f, 0.66f, 0.40f, 1.0f};
const eng::Color kHardWon{0.86f, 0.42f, 0.34f, 1.0f};
const eng::Color kBothWon{0.93f, 0.70f, 0.22f, 1.0f};
const eng::Color kOpenDay{1.0f, 0.99f, 0.96f, 1.0f};
const eng::Color kWonInk{1.0f, 1.0f, 1.0f, 1.0f};
const eng::Color kDayInk{0.30f, 0.22f, 0.14f, 1.0f};

void Show(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void SetText(eng::UiText* widget, const std::string& text) {
  if (widget) widget->text = text;
}

// "January 2027": the month with its year, as the language writes it.
std::string MonthTitle(int year, int month) {
  // TRANSLATORS: a month of the daily puzzle's calendar; %s is the year.
  static const char* const kMonths[] = {N_("January %s"), N_("February %s"), N_("March %s"),     N_("April %s"),
                                        N_("May %s"),     N_("June %s"),     N_("July %s"),      N_("August %s"),
                                        N_("September %s"), N_("October %s"), N_("November %s"), N_("December %s")};
  return Filled(Tr(kMonths[month - 1]), std::to_string(year));
}

std::string Days(int n) { return Filled(n == 1 ? Tr("%s day") : Tr("%s days"), std::to_string(n)); }

}  // namespace

void DailyPage::Start() {
  if (std::exchange(ReopenFlag, false)) Open();
}

bool DailyPage::IsOpen() const { return Page && Page->activeSelf(); }

levels::DailyDate DailyPage::Today() const {
  const eng::LocalDateTime now = engine().now();
  return {now.year, now.month, now.day};
}

void DailyPage::Open() {
  if (!Menu || IsOpen() || Menu->MainPage != MenuScript::PAGE_MAIN || Menu->KeyBusyTime > 0.0f) return;
  Menu->MainPage = MenuScript::PAGE_DAILY;
  const levels::DailyDate today = Today();
  shownMonth_ = today.year * 12 + today.month - 1;
  ShowState();
  Show(Page, true);
}

void DailyPage::Close() {
  if (!IsOpen()) return;
  Show(Page, false);
  if (!Menu) return;
  Menu->MainPage = MenuScript::PAGE_MAIN;
  Menu->KeyBusyTime = kCloseLock;
}

void DailyPage::OnButtonPlay(int diff) {
  if (!IsOpen() || !Menu || Menu->KeyBusyTime > 0.0f) return;
  Menu->KeyBusyTime = 1.2f;
  Menu->WriteSetting();
  const levels::DailyDate today = Today();
  MenuScript::SelDaily = today.number();
  MenuScript::SelDiff = diff != 0 ? 1 : 0;
  MenuScript::SelLevelB = levels::DailyRule(today, MenuScript::SelDiff).level;
  MenuScript::SelContinue = false;
  MenuScript::SelProgress = -1;
  MenuScript::ScenePage = 1;
  engine().log().line("Daily " + today.text() + " diff " + std::to_string(MenuScript::SelDiff));
  engine().loadScene(MenuScript::PlayScene());
}

void DailyPage::OnButtonMonth(int step) {
  const levels::DailyDate today = Today();
  const int now = today.year * 12 + today.month - 1;
  const int wanted = shownMonth_ + (step < 0 ? -1 : 1);
  if (wanted > now || wanted < 2000 * 12) return;
  shownMonth_ = wanted;
  ShowMonth();
}

void DailyPage::ShowState() {
  const levels::DailyDate today = Today();
  const std::map<int, int> won = DailyDays::WonDays(engine().prefs());
  const auto mark = won.find(today.number());
  const int marks = mark == won.end() ? 0 : mark->second;
  SetText(TodayText, Filled(Tr("Today, %s"), today.text()));
  for (int diff = 0; diff < 2; ++diff) {
    const int level = levels::DailyRule(today, diff).level;
    const bool done = marks & (diff != 0 ? DailyDays::kHardWon : DailyDays::kEasyWon);
    const std::string label = std::string(diff != 0 ? "H-" : "E-") + std::to_string(level + 1);
    // TRANSLATORS: under a daily puzzle's button once it is won; %s is its level ("E-12").
    SetText(PuzzleTexts[diff], done ? Filled(Tr("%s · won ✓"), label) : label);
  }
  const DailyDays::Streaks streaks = DailyDays::CountStreaks(won, today.number());
  // TRANSLATORS: the daily puzzle's streaks of days; each %s is a number of days ("3 days").
  SetText(StreakText, Filled(Filled(Tr("Streak %s   ·   Best %s"), Days(streaks.current)).c_str(), Days(streaks.best)));
  ShowMonth();
}

// The month's days from the Monday of its first week; a day's fill says which of its puzzles were won.
void DailyPage::ShowMonth() {
  const int year = shownMonth_ / 12, month = shownMonth_ % 12 + 1;
  SetText(MonthText, MonthTitle(year, month));
  const levels::DailyDate today = Today();
  Show(NextMonthButton, shownMonth_ < today.year * 12 + today.month - 1);
  const std::map<int, int> won = DailyDays::WonDays(engine().prefs());
  const int first = levels::DailyDate{year, month, 1}.dayIndex();
  const int weekday = ((first + 3) % 7 + 7) % 7;  // 1 January 1970 was a Thursday
  Show(TodayRing, false);
  for (int cell = 0; cell < kCells; ++cell) {
    const levels::DailyDate day = levels::DailyDate::FromDayIndex(first - weekday + cell);
    const bool inMonth = day.month == month && day.year == year;
    Show(DayCells[cell], inMonth);
    if (!inMonth) continue;
    const auto it = won.find(day.number());
    const int marks = it == won.end() ? 0 : it->second;
    const bool both = marks == (DailyDays::kEasyWon | DailyDays::kHardWon);
    if (DayFills[cell])
      DayFills[cell]->color = both ? kBothWon : marks == DailyDays::kEasyWon ? kEasyWon : marks ? kHardWon : kOpenDay;
    SetText(DayTexts[cell], std::to_string(day.day));
    if (DayTexts[cell]) DayTexts[cell]->color = marks ? kWonInk : kDayInk;
    if (day.number() == today.number() && TodayRing && DayCells[cell]) {
      TodayRing->setLocalPosition(DayCells[cell]->localPosition());
      Show(TodayRing, true);
    }
  }
}
