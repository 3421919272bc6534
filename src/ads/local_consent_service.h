#pragma once
// The game's own consent service: it asks the player once, in the game's own
// dialog, and keeps the answer in the preference store beside the settings.
// Nothing is sent anywhere, so an update answers on the next frame.
#include <memory>

#include "engine/ads/callback_queue.h"
#include "engine/ads/consent_service.h"

namespace eng {
class Engine;
}

class LocalConsentService : public eng::IConsentService {
 public:
  // Preference keys: the answer (kAllowed or kRefused) and the version of the text it answered.
  static constexpr const char* kAnswerKey = "ConsentAnswer";
  static constexpr const char* kTextVersionKey = "ConsentTextVersion";
  static constexpr int kAllowed = 1;
  static constexpr int kRefused = 2;
  // Raised when the dialog says something new, so every player is asked again.
  static constexpr int kTextVersion = 1;

  explicit LocalConsentService(eng::Engine& engine) : engine_(engine) {}

  void requestInfoUpdate(const eng::ConsentRequestParameters& parameters, eng::ConsentCompletion done) override;
  void loadAndShowFormIfRequired(eng::ConsentCompletion done) override;
  bool canRequestAds() const override { return Answer() == kAllowed; }
  // Once known, always required: the menu keeps a way to change the answer.
  eng::PrivacyOptionsRequirement privacyOptionsRequirement() const override;
  void reset() override;
  void update(float deltaTime) override { queue_.update(deltaTime); }

 private:
  // The stored answer to the current text, or 0.
  int Answer() const;
  void Store(bool allowed);

  eng::Engine& engine_;
  eng::CallbackQueue queue_;
  bool informed_ = false;
  eng::ConsentCompletion formDone_;
  std::uint64_t dialogId_ = 0;
  // The dialog's answer may come after this service was replaced.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
