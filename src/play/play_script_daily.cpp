// PlayScript: the daily puzzle's end card and its share line.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/user_files.h"
#include "engine/ui/ui.h"
#include "levels/daily_rule.h"
#include "menus/menu_script.h"
#include "play/play_script.h"
#include "state/game_texts.h"

namespace {

constexpr const char* kDailyCanvas = "UiPanel/DailyEndPanel/Canvas/";
constexpr int kUndosPerLevel = 3;

eng::UiText* TextOf(eng::Engine& engine, const std::string& path) {
  eng::GameObject* object = engine.find(path);
  return object ? object->getComponent<eng::UiText>() : nullptr;
}

void Say(eng::UiText* widget, const std::string& text) {
  if (widget) widget->text = text;
}

// "03:41", or "1:02:03" past an hour.
std::string Clock(int seconds) {
  char text[32];
  if (seconds >= 3600) std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

void PlayScript::InitDailyEnd() {
  eng::Engine& e = engine();
  DailyEndObj = e.find("UiPanel/DailyEndPanel");
  ObjTextDailyTitle = TextOf(e, std::string(kDailyCanvas) + "TextTitle");
  ObjTextShare = TextOf(e, std::string(kDailyCanvas) + "TextShare");
  ObjTextShareNote = TextOf(e, std::string(kDailyCanvas) + "TextShareNote");
  if (DailyEndObj) DailyEndObj->setActive(false);
  // A daily keeps no saved game: the pause dialog's way out says so.
  if (OnDaily()) Say(TextOf(e, "UiPanel/PausePanel/Canvas/ButtonSaveLeave/Text"), Tr("Give up and leave"));
}

// The card shows the share line on two lines: the day, then how it went.
void PlayScript::ShowDailyEnd(bool won) {
  const std::string line = ShareLine(), dot = " · ";
  const size_t cut = line.find(dot);
  const std::string shown = cut == std::string::npos ? line : line.substr(0, cut) + "\n" + line.substr(cut + dot.size());
  Say(ObjTextDailyTitle, won ? Tr("Daily puzzle solved!") : Tr("No more space!"));
  Say(ObjTextShare, shown);
  Say(ObjTextShareNote, "");
  if (DailyEndObj) DailyEndObj->setActive(true);
}

std::string PlayScript::ShareLine() const {
  const std::string date = levels::DailyDate::FromNumber(MenuScript::SelDaily).text();
  const int undos = kUndosPerLevel - UndoCount;
  const bool won = GameOverType == 1 || GameOverType == 2;
  const std::string time = Clock(static_cast<int>(PlayTime));
  // TRANSLATORS: the parts of a daily's share line: "Tripile daily 2027-01-03 · hard · won · 2 undos · 03:41".
  return Filled(Tr("Tripile daily %s"), date) + " · " + (SelDiff0 != 0 ? TrC("share line", "hard") : TrC("share line", "easy")) +
         " · " + (won ? TrC("share line", "won") : TrC("share line", "lost")) + " · " +
         Filled(undos == 1 ? Tr("%s undo") : Tr("%s undos"), std::to_string(undos)) + " · " + time;
}

void PlayScript::OnButtonCopyShare() {
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.3f;
  Say(ObjTextShareNote, "");
  eng::Clipboard::Copy(ShareLine());
  CopyAsked = true;
  UpdateCopyShare();
}

void PlayScript::UpdateCopyShare() {
  if (!CopyAsked) return;
  const std::optional<bool> copied = eng::Clipboard::Take();
  if (!copied) return;
  CopyAsked = false;
  engine().log().line(std::string("Share line ") + (*copied ? "copied" : "not copied: no clipboard"));
  Say(ObjTextShareNote, *copied ? Tr("Copied to the clipboard.") : Tr("No clipboard here: the line above is your result."));
}
