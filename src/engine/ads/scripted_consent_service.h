#pragma once
// The consent service of tests: completions wait until the test answers them,
// and the test sets what the service reports.
#include <optional>

#include "engine/ads/consent_service.h"

namespace eng {

class ScriptedConsentService : public IConsentService {
 public:
  void requestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion done) override;
  void loadAndShowFormIfRequired(ConsentCompletion done) override;
  bool canRequestAds() const override { return canRequest; }
  PrivacyOptionsRequirement privacyOptionsRequirement() const override { return requirement; }
  void reset() override { ++resets; }

  // --- the test's side: each answers the waiting completion; false when none waits ---
  bool answerInfoUpdate(std::optional<ServiceError> error = std::nullopt);
  bool answerForm(std::optional<ServiceError> error = std::nullopt);
  bool infoUpdateWaiting() const { return static_cast<bool>(infoDone_); }
  bool formWaiting() const { return static_cast<bool>(formDone_); }

  bool canRequest = false;
  PrivacyOptionsRequirement requirement = PrivacyOptionsRequirement::Unknown;
  int infoUpdates = 0;
  int forms = 0;
  int resets = 0;
  ConsentRequestParameters lastParameters;

 private:
  ConsentCompletion infoDone_, formDone_;
};

}  // namespace eng
