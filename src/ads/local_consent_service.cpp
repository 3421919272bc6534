#include "ads/local_consent_service.h"

#include <utility>

#include "ads/ad_overlay.h"
#include "ads/consent_dialog.h"
#include "engine/core/engine.h"

void LocalConsentService::requestInfoUpdate(const eng::ConsentRequestParameters&, eng::ConsentCompletion done) {
  queue_.post(0.0f, [this, done = std::move(done)] {
    informed_ = true;
    if (done) done(std::nullopt);
  });
}

void LocalConsentService::loadAndShowFormIfRequired(eng::ConsentCompletion done) {
  if (Answer() != 0) {
    queue_.post(0.0f, [done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  formDone_ = std::move(done);
  if (dialogId_ && engine_.scene().findById(dialogId_)) return;  // already asking
  eng::GameObject* dialog = ConsentDialog::Open(engine_, [this, alive = std::weak_ptr<bool>(alive_)](bool allowed) {
    if (alive.expired()) return;
    dialogId_ = 0;
    Store(allowed);
    if (eng::ConsentCompletion done = std::exchange(formDone_, nullptr)) done(std::nullopt);
  });
  dialogId_ = dialog->id();
}

eng::PrivacyOptionsRequirement LocalConsentService::privacyOptionsRequirement() const {
  return informed_ ? eng::PrivacyOptionsRequirement::Required : eng::PrivacyOptionsRequirement::Unknown;
}

void LocalConsentService::reset() {
  eng::IPrefs& prefs = engine_.prefs();
  prefs.deleteKey(kAnswerKey);
  prefs.deleteKey(kTextVersionKey);
  informed_ = false;
}

int LocalConsentService::Answer() const {
  eng::IPrefs& prefs = engine_.prefs();
  if (prefs.getInt(kTextVersionKey) != kTextVersion) return 0;
  const int answer = prefs.getInt(kAnswerKey);
  return answer == kAllowed || answer == kRefused ? answer : 0;
}

void LocalConsentService::Store(bool allowed) {
  eng::IPrefs& prefs = engine_.prefs();
  prefs.setInt(kAnswerKey, allowed ? kAllowed : kRefused);
  prefs.setInt(kTextVersionKey, kTextVersion);
  engine_.log().line(std::string("Consent answered: ") + (allowed ? "allowed" : "not allowed"));
}
