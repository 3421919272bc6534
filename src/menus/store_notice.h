#pragma once
// One plain line at the foot of the screen, over every scene, when the
// preference store cannot keep the player's progress: read-only or
// unavailable this run, a full disk, a save that failed, progress found
// damaged. Each kind is told once a run; the game goes on underneath and the
// line fades by itself. While a quit waits for the store, it says so.
#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "texts/catalogue.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

class StoreNotice : public eng::Behaviour {
 public:
  static constexpr float ShowSeconds = 7.0f;

  // The notice on its own object, kept across scene loads.
  static StoreNotice* AddTo(eng::Engine& engine);
  // The line for a kind of trouble in a language; empty for None. The store may be what
  // failed, so the lines speak the system's language, not the stored setting's.
  static const char* Line(eng::PrefsTrouble trouble, texts::Language language);
  // The line while a quit waits for the store to save.
  static const char* SavingLine(texts::Language language);

  // Every frame: tells a new kind of trouble (or that the quit waits), then lets the line fade.
  void Update() override;

  // The line showing now, "" when none.
  const std::string& showing() const { return showing_; }

 private:
  void Show(const char* line);
  void Hide();

  std::set<eng::PrefsTrouble> told_;
  std::string showing_;
  float timeLeft_ = 0.0f;
  eng::GameObject* banner_ = nullptr;  // a child of this object, so it survives loads too
  eng::UiImage* panel_ = nullptr;
  eng::UiText* text_ = nullptr;
};
