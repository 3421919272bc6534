#pragma once
// The menu's statistics page: games played, won and the win rate per
// difficulty, the streaks of wins, the fastest win and the most points, the
// last results as a row of bars; and the progress file: Export writes every
// progress key to one file, Import reads one, says what it will change and
// changes it only when the player agrees.
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/platform/user_files.h"
#include "menus/progress_import.h"

namespace eng {
class UiText;
class UiImage;
}  // namespace eng
class MenuScript;

class StatsPage : public eng::Behaviour {
 public:
  static constexpr int kRows = 5;  // played, won, win rate, fastest win, most points
  static constexpr int kBars = 30;
  // Raised by an import: the menu it loads anew opens this page again with the outcome.
  static bool ReopenFlag;
  static std::string ReopenNote;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  // --- set in the scene ---
  MenuScript* Menu = nullptr;
  eng::GameObject* Page = nullptr;
  eng::UiText* Cells[kRows][2] = {};
  eng::UiText* StreakText = nullptr;
  eng::UiText* RecentText = nullptr;  // the caption of the bars, or that there are none yet
  eng::GameObject* Bars[kBars] = {};
  eng::UiText* NoteText = nullptr;    // what the last export or import did
  eng::GameObject* ConfirmPanel = nullptr;
  eng::UiText* ConfirmText = nullptr;

  // First frame: open again after an import.
  void Start() override;
  // Every frame: a file the browser hands over arrives here.
  void Update() override;

  // The menu's statistics button: only from the main page, outside the input lock.
  void Open();
  void Close();
  bool IsOpen() const;
  void OnButtonExport();
  void OnButtonImport();
  // The import's question: bring the file in, or leave everything as it is.
  void OnButtonConfirmImport();
  void OnButtonCancelImport();

  // The words of what an import will change, a line each ("2 levels' records", "1 saved game", ...).
  static std::string Summary(const ProgressImport::Counts& counts);

 private:
  void ShowState();
  void Note(const std::string& text);
  void Received(const eng::PickedFile& file);
  bool waiting_ = false;
  std::optional<ProgressImport> plan_;
};
