#include "menus/stats_page.h"

#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/game_settings.h"
#include "menus/game_statistics.h"
#include "menus/menu_script.h"
#include "menus/progress_file.h"
#include "state/start_state.h"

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

const char* Say(const char* english, const char* chinese) { return StartState::LangZhFlag ? chinese : english; }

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
std::string Refused(ProgressFile::Refusal why) {
  switch (why) {
    case ProgressFile::Refusal::Foreign:
      return Say("This is not a Tripile progress file.\nNothing was changed.", "這不是 Tripile 的進度檔。\n沒有任何更改。");
    case ProgressFile::Refusal::Newer:
      return Say("This file comes from a newer Tripile.\nUpdate the game to bring it in. Nothing was changed.",
                 "此檔案來自較新版本的 Tripile。\n請先更新遊戲。沒有任何更改。");
    case ProgressFile::Refusal::TooLarge:
      return Say("This file is far too large for a progress file.\nNothing was changed.",
                 "檔案太大，不是進度檔。\n沒有任何更改。");
    default:
      return Say("The progress file is damaged.\nNothing was changed.", "進度檔已損壞。\n沒有任何更改。");
  }
}

// One count of an import's summary on a line of its own, in the chosen language ("3 levels opened", "開啟關卡 3 關").
void Add(std::string& text, bool chinese, int n, const char* one, const char* many, const char* zh, const char* zhUnit) {
  if (n <= 0) return;
  if (!text.empty()) text += "\n";
  if (chinese) text += std::string(zh) + " " + std::to_string(n) + " " + zhUnit;
  else text += std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string StatsPage::Summary(const ProgressImport::Counts& c, bool chinese) {
  std::string text;
  Add(text, chinese, c.records, "level's record", "levels' records", "關卡紀錄", "關");
  Add(text, chinese, c.unlocks, "level opened", "levels opened", "開啟關卡", "關");
  Add(text, chinese, c.savedGames, "saved game", "saved games", "存檔", "個");
  Add(text, chinese, c.dailyDays, "daily day won", "daily days won", "每日挑戰", "天");
  Add(text, chinese, c.games, "game in the statistics", "games in the statistics", "統計局數", "局");
  Add(text, chinese, c.settings, "setting", "settings", "設定", "項");
  Add(text, chinese, c.otherStatistics, "best or streak", "bests and streaks", "最佳紀錄與連勝", "項");
  if (c.savedGamesNoRoom > 0)
    text += chinese ? "\n（" + std::to_string(c.savedGamesNoRoom) + " 個存檔沒有空位，不會匯入）"
                    : "\n(" + std::to_string(c.savedGamesNoRoom) +
                          (c.savedGamesNoRoom == 1 ? " saved game has no free slot and stays out)"
                                                   : " saved games have no free slot and stay out)");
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
  SetText(StreakText, std::string(Say("Wins in a row: ", "連勝：")) + std::to_string(s.streak) + Say("   ·   Best: ", "   ·   最佳：") +
                          std::to_string(s.bestStreak));
  SetText(RecentText, s.recent.empty() ? Say("No finished games yet.", "還沒有完成的遊戲。")
                                       : Say("Last games (won · lost · given up)", "最近的遊戲（過關 · 失敗 · 放棄）"));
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

void StatsPage::OnButtonExport() {
  if (!IsOpen() || waiting_) return;
  const std::string text = ProgressFile::Write(engine().prefs());
  const auto where = eng::UserFiles::Offer(engine().dataDir(), ProgressFile::kFileName, text);
  engine().log().line(where ? "Progress exported" + (where->empty() ? std::string() : " to " + *where)
                            : "Progress could not be exported");
  if (!where) Note(Say("The progress file could not be written.", "無法寫入進度檔。"));
  else if (where->empty()) Note(Say("Your progress is downloading as\ntripile-progress.txt.", "進度檔正在下載：\ntripile-progress.txt"));
  else Note(std::string(Say("Progress saved to\n", "進度已存到\n")) + *where);
}

// A browser's file dialog closed without a choice never answers: a new press simply asks again.
void StatsPage::OnButtonImport() {
  if (!IsOpen()) return;
  Note("");
  waiting_ = true;
  eng::UserFiles::Ask(engine().dataDir(), ProgressFile::kFileName, ProgressFile::kMaxBytes);
  Update();
}

void StatsPage::Received(const eng::PickedFile& file) {
  if (!file.text) {
    if (file.error == "missing")
      Note(std::string(Say("No progress file found. Put tripile-progress.txt in\n", "找不到進度檔。請把 tripile-progress.txt 放在\n")) +
           engine().dataDir());
    else if (file.error == "too large") Note(Refused(ProgressFile::Refusal::TooLarge));
    else if (!file.error.empty()) Note(Say("The file could not be read.\nNothing was changed.", "無法讀取檔案。\n沒有任何更改。"));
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
    Note(plan.counts.savedGamesNoRoom > 0 ? Summary(plan.counts, StartState::LangZhFlag).substr(1)
                                          : Say("Nothing new: this progress is here already.", "沒有新內容：這些進度已經在這裡。"));
    return;
  }
  SetText(ConfirmText, std::string(Say("Bring in:\n", "將匯入：\n")) + Summary(plan.counts, StartState::LangZhFlag));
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
  StartState::LangZhFlag = GameSettings::Chinese(engine().prefs(), StartState::IsChineseLanguage(engine().systemLanguage()));
  ReopenFlag = true;
  ReopenNote = Say("Progress brought in.", "進度已匯入。");
  engine().loadScene("Menu");
}

void StatsPage::OnButtonCancelImport() {
  plan_.reset();
  Show(ConfirmPanel, false);
  Note(Say("Nothing was changed.", "沒有任何更改。"));
}
