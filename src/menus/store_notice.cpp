#include "menus/store_notice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/game_settings.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

constexpr float kFadeSeconds = 1.0f;
const eng::Color kPanel{0.05f, 0.07f, 0.12f, 0.86f};
const eng::Color kInk{1.0f, 0.93f, 0.78f, 1.0f};

struct NoticeLine {
  eng::PrefsTrouble trouble;
  const char* english;
};

constexpr NoticeLine kLines[] = {
    {eng::PrefsTrouble::ReadOnly, N_("Progress cannot be saved this time:\nthe save file is in use or read-only.")},
    {eng::PrefsTrouble::Unavailable, N_("Your saved progress cannot be opened,\nand nothing will be saved this time.")},
    {eng::PrefsTrouble::DiskFull, N_("The disk is full: your latest progress\nis not saved yet. Free some space.")},
    {eng::PrefsTrouble::WriteFailed, N_("Your latest progress could not be saved\nyet; the game keeps trying.")},
    {eng::PrefsTrouble::Damaged, N_("Your saved progress was damaged.\nEverything that could be read is kept.")},
};

constexpr const char* kSaving = N_("Saving your progress before closing...\nClose again to quit without it.");

// A line is up at least this long before another kind of trouble takes its place.
constexpr float kLeastSeconds = 3.0f;
constexpr int kNoticeOrder = 1100;  // over every other canvas, the consent dialog's dim (1000) too

}  // namespace

StoreNotice* StoreNotice::AddTo(eng::Engine& engine) {
  eng::GameObject* object = engine.scene().create("StoreNotice");
  object->setSurvivesLoads(true);
  return object->addComponent<StoreNotice>();
}

const char* StoreNotice::Line(eng::PrefsTrouble trouble, texts::Language language) {
  for (const NoticeLine& line : kLines)
    if (line.trouble == trouble) return texts::Text(language, line.english);
  return "";
}

const char* StoreNotice::SavingLine(texts::Language language) { return texts::Text(language, kSaving); }

void StoreNotice::Update() {
  const texts::Language language = GameSettings::SystemTextLanguage(engine().systemLanguage());
  if (engine().savingAtQuit()) {
    // Up for as long as the quit waits.
    if (showing_ != SavingLine(language)) Show(SavingLine(language));
    timeLeft_ = ShowSeconds;
  } else if (!banner_ || ShowSeconds - timeLeft_ >= kLeastSeconds) {
    eng::IPrefs& prefs = engine().prefs();
    for (eng::PrefsTrouble trouble : {prefs.foundDamaged() ? eng::PrefsTrouble::Damaged : eng::PrefsTrouble::None,
                                      prefs.trouble()})
      if (trouble != eng::PrefsTrouble::None && told_.insert(trouble).second) {
        Show(Line(trouble, language));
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
  banner_ = hud::MakeCanvas(scene, "Canvas", gameObject(), kNoticeOrder);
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
