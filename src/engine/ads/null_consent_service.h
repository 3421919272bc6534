#pragma once
// The consent service of an engine that was given none: it cannot reach the
// player, so every update fails on the next frame and nothing may be requested.
#include "engine/ads/callback_queue.h"
#include "engine/ads/consent_service.h"

namespace eng {

class NullConsentService : public IConsentService {
 public:
  void requestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion done) override;
  void loadAndShowFormIfRequired(ConsentCompletion done) override;
  bool canRequestAds() const override { return false; }
  PrivacyOptionsRequirement privacyOptionsRequirement() const override { return PrivacyOptionsRequirement::Unknown; }
  void reset() override {}
  void update(float deltaTime) override { queue_.update(deltaTime); }

  static ServiceError NoService();

 private:
  CallbackQueue queue_;
};

}  // namespace eng
