#include "menus/store_notice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "state/start_state.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

constexpr float kFadeSeconds = 1.0f;
const eng::Color kPanel{0.05f, 0.07f, 0.12f, 0.86f};
const eng::Color kInk{1.0f, 0.93f, 0.78f, 1.0f};

struct NoticeLine {
  eng::PrefsTrouble trouble;
  const char* english;
  const char* chinese;
};

constexpr NoticeLine kLines[] = {
    {eng::PrefsTrouble::ReadOnly, "Progress cannot be saved this time:\nthe save file is in use or read-only.",
     "本次無法儲存進度：\n存檔正被使用或為唯讀。"},
    {eng::PrefsTrouble::Unavailable, "Your saved progress cannot be opened,\nand nothing will be saved this time.",
     "無法開啟存檔，\n本次不會儲存進度。"},
    {eng::PrefsTrouble::DiskFull, "The disk is full: your latest progress\nis not saved yet. Free some space.",
     "磁碟已滿：最新進度尚未儲存，\n請釋放一些空間。"},
    {eng::PrefsTrouble::WriteFailed, "Your latest progress could not be saved\nyet; the game keeps trying.",
     "最新進度暫時無法儲存，\n遊戲會繼續嘗試。"},
    {eng::PrefsTrouble::Damaged, "Your saved progress was damaged.\nEverything that could be read is kept.",
     "存檔已損壞，\n所有仍可讀取的進度都已保留。"},
};

constexpr NoticeLine kSaving{eng::PrefsTrouble::None, "Saving your progress before closing...\nClose again to quit without it.",
                             "正在儲存進度，隨後關閉…\n再次關閉可不等待直接離開。"};

// A line is up at least this long before another kind of trouble takes its place.
constexpr float kLeastSeconds = 3.0f;

}  // namespace

StoreNotice* StoreNotice::AddTo(eng::Engine& engine) {
  eng::GameObject* object = engine.scene().create("StoreNotice");
  object->setSurvivesLoads(true);
  return object->addComponent<StoreNotice>();
}

const char* StoreNotice::Line(eng::PrefsTrouble trouble, bool chinese) {
  for (const NoticeLine& line : kLines)
    if (line.trouble == trouble) return chinese ? line.chinese : line.english;
  return "";
}

const char* StoreNotice::SavingLine(bool chinese) { return chinese ? kSaving.chinese : kSaving.english; }

void StoreNotice::Update() {
  const bool chinese = StartState::IsChineseLanguage(engine().systemLanguage());
  if (engine().savingAtQuit()) {
    // Up for as long as the quit waits.
    if (showing_ != SavingLine(chinese)) Show(SavingLine(chinese));
    timeLeft_ = ShowSeconds;
  } else if (!banner_ || ShowSeconds - timeLeft_ >= kLeastSeconds) {
    eng::IPrefs& prefs = engine().prefs();
    for (eng::PrefsTrouble trouble : {prefs.foundDamaged() ? eng::PrefsTrouble::Damaged : eng::PrefsTrouble::None,
                                      prefs.trouble()})
      if (trouble != eng::PrefsTrouble::None && told_.insert(trouble).second) {
        Show(Line(trouble, chinese));
        break;
      }
  }
  if (!banner_) return;
  timeLeft_ -= engine().time().unscaledDeltaTime;
  if (timeLeft_ <= 0.0f) {
    Hide();
    return;
  }
  const float alpha = std::min(1.0f, timeLeft_ / kFadeSeconds);
  panel_->color.a = kPanel.a * alpha;
  text_->color.a = alpha;
}

// A dark rounded strip along the foot of the screen (below the tray in play),
// above every other canvas, that takes no taps.
void StoreNotice::Show(const char* line) {
  Hide();
  std::string logged = std::string("Store notice: ") + line;
  std::replace(logged.begin(), logged.end(), '\n', ' ');
  engine().log().line(logged);
  eng::Scene& scene = engine().scene();
  banner_ = hud::MakeCanvas(scene, "Canvas", gameObject(), 1000);
  eng::GameObject* panel = hud::MakePanel(scene, "Panel", banner_, {0.0f, 0.0f}, {1000.0f, 136.0f}, kPanel, 34.0f);
  layout::OnLayout(banner_, [panel](const eng::UiFrame& f) { layout::Place(panel, {0.0f, f.bottom() + 100.0f}); });
  panel_ = panel->getComponent<eng::UiImage>();
  panel_->raycastTarget = false;
  text_ = hud::MakeLabel(scene, "Text", panel, {0.0f, 0.0f}, line, 38.0f, kInk);
  showing_ = line;
  timeLeft_ = ShowSeconds;
}

void StoreNotice::Hide() {
  if (banner_) engine().scene().destroy(banner_);
  banner_ = nullptr;
  showing_.clear();
}
