// PlayScript: the daily puzzle's end card and its share line.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/user_files.h"
#include "engine/ui/ui.h"
#include "levels/daily_rule.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

namespace {

constexpr const char* kDailyCanvas = "UiPanel/DailyEndPanel/Canvas/";
constexpr int kUndosPerLevel = 3;

const char* Pick(bool chinese, const char* english, const char* zh) { return chinese ? zh : english; }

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
  if (OnDaily()) Say(TextOf(e, "UiPanel/PausePanel/Canvas/ButtonSaveLeave/Text"), Pick(LangZhFlag, "Give up and leave", "放棄並離開"));
}

// The card shows the share line on two lines: the day, then how it went.
void PlayScript::ShowDailyEnd(bool won) {
  const std::string line = ShareLine(), dot = " · ";
  const size_t cut = line.find(dot);
  const std::string shown = cut == std::string::npos ? line : line.substr(0, cut) + "\n" + line.substr(cut + dot.size());
  Say(ObjTextDailyTitle, won ? Pick(LangZhFlag, "Daily puzzle solved!", "每日挑戰完成！")
                             : Pick(LangZhFlag, "No more space!", "已無空間可放置"));
  Say(ObjTextShare, shown);
  Say(ObjTextShareNote, "");
  if (DailyEndObj) DailyEndObj->setActive(true);
}

std::string PlayScript::ShareLine() const {
  const std::string date = levels::DailyDate::FromNumber(MenuScript::SelDaily).text();
  const int undos = kUndosPerLevel - UndoCount;
  const bool won = GameOverType == 1 || GameOverType == 2;
  const std::string time = Clock(static_cast<int>(PlayTime));
  if (LangZhFlag)
    return "Tripile 每日挑戰 " + date + " · " + (SelDiff0 != 0 ? "困難" : "簡單") + " · " + (won ? "過關" : "失敗") +
           " · 復原 " + std::to_string(undos) + " 次 · " + time;
  return "Tripile daily " + date + " · " + (SelDiff0 != 0 ? "hard" : "easy") + " · " + (won ? "won" : "lost") + " · " +
         std::to_string(undos) + (undos == 1 ? " undo" : " undos") + " · " + time;
}

void PlayScript::OnButtonCopyShare() {
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.3f;
  const bool copied = eng::CopyToClipboard(ShareLine());
  engine().log().line(std::string("Share line ") + (copied ? "copied" : "not copied: no clipboard"));
  Say(ObjTextShareNote, copied ? Pick(LangZhFlag, "Copied to the clipboard.", "已複製到剪貼簿。")
                               : Pick(LangZhFlag, "No clipboard here: the line above is your result.",
                                      "此處沒有剪貼簿：上面就是你的成績。"));
}
