#include "engine/ads/null_consent_service.h"

namespace eng {

ServiceError NullConsentService::NoService() { return {1, "No consent service in this run."}; }

void NullConsentService::requestInfoUpdate(const ConsentRequestParameters&, ConsentCompletion done) {
  if (done) queue_.post(0.0f, [done = std::move(done)] { done(NoService()); });
}

void NullConsentService::loadAndShowFormIfRequired(ConsentCompletion done) {
  if (done) queue_.post(0.0f, [done = std::move(done)] { done(NoService()); });
}

}  // namespace eng
