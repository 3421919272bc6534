#include "menus/stats_page.h"

#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/game_settings.h"
#include "menus/game_statistics.h"
#include "menus/menu_script.h"
#include "menus/progress_file.h"
#include "state/game_texts.h"

bool StatsPage::ReopenFlag = false;
std::string StatsPage::ReopenNote;

void StatsPage::ResetStatics() {
  ReopenFlag = false;
  ReopenNote.clear();
}

namespace {

using Outcome = GameStatistics::Outcome;

constexpr float kCloseLock = 0.3f;
constexpr float kBarTall = 110.0f, kBarShort = 40.0f;
const eng::Color kWonBar{0.30f, 0.66f, 0.40f, 1.0f};
const eng::Color kLostBar{0.86f, 0.42f, 0.34f, 1.0f};
const eng::Color kGaveUpBar{0.55f, 0.57f, 0.60f, 1.0f};

void Show(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void SetText(eng::UiText* widget, const std::string& text) {
  if (widget) widget->text = text;
}

std::string Clock(int seconds) {
  if (seconds <= 0) return "–";
  char text[32];
  if (seconds >= 3600) std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string Rate(int won, int played) {
  if (played <= 0) return "–";
  return std::to_string(static_cast<int>((100LL * won + played / 2) / played)) + "%";
}

// What a refused or unread file was, in the player's words.
const char* Refused(ProgressFile::Refusal why) {
  switch (why) {
    case ProgressFile::Refusal::Foreign:
      return Tr("This is not a Tripile progress file.\nNothing was changed.");
    case ProgressFile::Refusal::Newer:
      return Tr("This file comes from a newer Tripile.\nUpdate the game to bring it in. Nothing was changed.");
    case ProgressFile::Refusal::TooLarge:
      return Tr("This file is far too large for a progress file.\nNothing was changed.");
    default:
      return Tr("The progress file is damaged.\nNothing was changed.");
  }
}

// One count of an import's summary on a line of its own: `one` or `many` with "%s" for the count.
void Add(std::string& text, int n, const char* one, const char* many) {
  if (n <= 0) return;
  if (!text.empty()) text += "\n";
  text += Filled(n == 1 ? one : many, std::to_string(n));
}

}  // namespace

// TRANSLATORS: the lines of an import's question, one per kind of progress; %s is a count.
std::string StatsPage::Summary(const ProgressImport::Counts& c) {
  std::string text;
  Add(text, c.records, Tr("%s level's record"), Tr("%s levels' records"));
  Add(text, c.unlocks, Tr("%s level opened"), Tr("%s levels opened"));
  Add(text, c.savedGames, Tr("%s saved game"), Tr("%s saved games"));
  Add(text, c.dailyDays, Tr("%s daily day won"), Tr("%s daily days won"));
  Add(text, c.games, Tr("%s game in the statistics"), Tr("%s games in the statistics"));
  Add(text, c.settings, Tr("%s setting"), Tr("%s settings"));
  Add(text, c.otherStatistics, Tr("%s best or streak"), Tr("%s bests and streaks"));
  if (c.savedGamesNoRoom > 0)
    text += "\n" + Filled(c.savedGamesNoRoom == 1 ? Tr("(%s saved game has no free slot and stays out)")
                                                  : Tr("(%s saved games have no free slot and stay out)"),
                          std::to_string(c.savedGamesNoRoom));
  return text;
}

void StatsPage::Start() {
  if (!std::exchange(ReopenFlag, false)) return;
  Open();
  Note(std::exchange(ReopenNote, ""));
}

// A file picked in the browser arrives in a later frame.
void StatsPage::Update() {
  if (!waiting_) return;
  if (auto picked = eng::UserFiles::Take()) {
    waiting_ = false;
    Received(*picked);
  }
}

bool StatsPage::IsOpen() const { return Page && Page->activeSelf(); }

void StatsPage::Open() {
  if (!Menu || IsOpen() || Menu->MainPage != MenuScript::PAGE_MAIN || Menu->KeyBusyTime > 0.0f) return;
  Menu->MainPage = MenuScript::PAGE_STATS;
  Note("");
  Show(ConfirmPanel, false);
  ShowState();
  Show(Page, true);
}

void StatsPage::Close() {
  if (!IsOpen()) return;
  if (ConfirmPanel && ConfirmPanel->activeSelf()) {
    OnButtonCancelImport();
    return;
  }
  Show(Page, false);
  waiting_ = false;
  if (!Menu) return;
  Menu->MainPage = MenuScript::PAGE_MAIN;
  Menu->KeyBusyTime = kCloseLock;
}

void StatsPage::Note(const std::string& text) { SetText(NoteText, text); }

void StatsPage::ShowState() {
  const GameStatistics::Summary s = GameStatistics::Read(engine().prefs());
  for (int d = 0; d < 2; ++d) {
    const GameStatistics::PerDifficulty& p = s.diff[d];
    const std::string values[kRows] = {std::to_string(p.played), std::to_string(p.won), Rate(p.won, p.played),
                                       Clock(p.fastest), p.mostPoints > 0 ? std::to_string(p.mostPoints) : "–"};
    for (int r = 0; r < kRows; ++r) SetText(Cells[r][d], values[r]);
  }
  // TRANSLATORS: the streaks of games won; each %s is a number of games.
  SetText(StreakText, Filled(Filled(Tr("Wins in a row: %s   ·   Best: %s"), std::to_string(s.streak)).c_str(),
                             std::to_string(s.bestStreak)));
  SetText(RecentText, s.recent.empty() ? Tr("No finished games yet.") : Tr("Last games (won · lost · given up)"));
  // The newest result on the right.
  const int offset = kBars - static_cast<int>(s.recent.size());
  for (int b = 0; b < kBars; ++b) {
    eng::GameObject* bar = Bars[b];
    if (!bar) continue;
    const int i = b - offset;
    Show(bar, i >= 0);
    if (i < 0) continue;
    const Outcome outcome = s.recent[i].outcome;
    const float height = outcome == Outcome::Won ? kBarTall : kBarShort;
    if (auto* rect = bar->getComponent<eng::UiRect>()) rect->size.y = height;
    if (auto* image = bar->getComponent<eng::UiImage>())
      image->color = outcome == Outcome::Won ? kWonBar : outcome == Outcome::Lost ? kLostBar : kGaveUpBar;
  }
}

// A file being picked meanwhile (a browser's dialog) does not hold the export up.
void StatsPage::OnButtonExport() {
  if (!IsOpen()) return;
  const std::string text = ProgressFile::Write(engine().prefs());
  const auto where = eng::UserFiles::Offer(engine().dataDir(), ProgressFile::kFileName, text);
  engine().log().line(where ? "Progress exported" + (where->empty() ? std::string() : " to " + *where)
                            : "Progress could not be exported");
  if (!where) Note(Tr("The progress file could not be written."));
  else if (where->empty()) Note(Filled(Tr("Your progress is downloading as\n%s."), ProgressFile::kFileName));
  else Note(Filled(Tr("Progress saved to\n%s"), *where));
}

// A browser's file dialog closed without a choice answers with nothing (or, in an older
// browser, never): either way a new press simply asks again.
void StatsPage::OnButtonImport() {
  if (!IsOpen()) return;
  Note("");
  waiting_ = true;
  eng::UserFiles::Ask(engine().dataDir(), ProgressFile::kFileName, ProgressFile::kMaxBytes);
  Update();
}

void StatsPage::Received(const eng::PickedFile& file) {
  if (!file.text) {
    // TRANSLATORS: %s is the data folder's path.
    if (file.error == "missing")
      Note(Filled(Filled(Tr("No progress file found. Put %s in\n%s"), ProgressFile::kFileName).c_str(), engine().dataDir()));
    else if (file.error == "too large") Note(Refused(ProgressFile::Refusal::TooLarge));
    else if (!file.error.empty()) Note(Tr("The file could not be read.\nNothing was changed."));
    return;
  }
  ProgressFile::Refusal why = ProgressFile::Refusal::None;
  const auto progress = ProgressFile::Read(*file.text, why);
  if (!progress) {
    engine().log().line("Progress file refused (" + std::to_string(static_cast<int>(why)) + ")");
    Note(Refused(why));
    return;
  }
  ProgressImport plan = ProgressImport::Plan(engine().prefs(), *progress);
  if (!plan.counts.any()) {
    Note(plan.counts.savedGamesNoRoom > 0 ? Summary(plan.counts).substr(1)
                                          : Tr("Nothing new: this progress is here already."));
    return;
  }
  SetText(ConfirmText, std::string(Tr("Bring in:")) + "\n" + Summary(plan.counts));
  plan_ = std::move(plan);
  Show(ConfirmPanel, true);
}

// The menu is built anew from the store: the records, saved games and settings brought in show at once.
void StatsPage::OnButtonConfirmImport() {
  if (!plan_) return;
  plan_->apply(engine().prefs());
  engine().log().line("Progress imported: " + std::to_string(plan_->writes.size()) + " values");
  plan_.reset();
  Show(ConfirmPanel, false);
  if (Menu) Menu->KeyBusyTime = kCloseLock;
  GameSettings::ApplyLanguage(engine(), GameSettings::TextLanguage(engine().prefs(), engine().systemLanguage()));
  ReopenFlag = true;
  ReopenNote = Tr("Progress brought in.");
  engine().loadScene("Menu");
}

void StatsPage::OnButtonCancelImport() {
  plan_.reset();
  Show(ConfirmPanel, false);
  Note(Tr("Nothing was changed."));
}
