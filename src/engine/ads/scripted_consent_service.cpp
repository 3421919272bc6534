/*
 * Parks each consent request's completion until a test answers it, and counts the requests as they
 * come in.
 */
#include "engine/ads/scripted_consent_service.h"

#include <utility>

namespace eng {

void ScriptedConsentService::requestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion done) {
  ++infoUpdates;
  lastParameters = parameters;
  infoDone_ = std::move(done);
}

void ScriptedConsentService::loadAndShowFormIfRequired(ConsentCompletion done) {
  ++forms;
  formDone_ = std::move(done);
}

bool ScriptedConsentService::answerInfoUpdate(std::optional<ServiceError> error) {
  // Emptied before the call, so a completion that asks again from inside leaves its new request
  // waiting instead of having it wiped afterwards.
  ConsentCompletion done = std::exchange(infoDone_, nullptr);
  if (!done) return false;
  done(std::move(error));
  return true;
}

bool ScriptedConsentService::answerForm(std::optional<ServiceError> error) {
  ConsentCompletion done = std::exchange(formDone_, nullptr);
  if (!done) return false;
  done(std::move(error));
  return true;
}

}  // namespace eng
