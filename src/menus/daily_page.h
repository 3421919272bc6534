#pragma once
// The menu's daily puzzle page: today's two puzzles (easy and hard), the
// month's calendar with the won days marked, and the current and best streak
// of days won. Playing one leaves for its play scene; its end comes back here.
#include "engine/core/object.h"
#include "levels/daily_rule.h"

namespace eng {
class UiText;
class UiImage;
}  // namespace eng
class MenuScript;

class DailyPage : public eng::Behaviour {
 public:
  static constexpr int kCells = 42;  // six weeks of the calendar, Monday first
  // Raised by a daily's end: the menu it loads opens this page at once.
  static bool ReopenFlag;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  // --- set in the scene ---
  MenuScript* Menu = nullptr;
  eng::GameObject* Page = nullptr;
  eng::UiText* TodayText = nullptr;
  eng::UiText* StreakText = nullptr;
  eng::UiText* MonthText = nullptr;
  eng::UiText* PuzzleTexts[2] = {};  // under each puzzle's button: its level and whether it is won
  eng::GameObject* DayCells[kCells] = {};
  eng::UiText* DayTexts[kCells] = {};
  eng::UiImage* DayFills[kCells] = {};
  eng::GameObject* TodayRing = nullptr;
  eng::GameObject* NextMonthButton = nullptr;

  // First frame: open again after a daily's end.
  void Start() override;

  // The menu's daily button: only from the main page, outside the input lock.
  void Open();
  void Close();
  bool IsOpen() const;
  // Today's puzzle of `diff` (0 easy, 1 hard).
  void OnButtonPlay(int diff);
  // The calendar a month back (-1) or on (+1); never past this month.
  void OnButtonMonth(int step);

  // The local date now.
  levels::DailyDate Today() const;

 private:
  void ShowState();
  void ShowMonth();
  int shownMonth_ = 0;  // year * 12 + month - 1
};
