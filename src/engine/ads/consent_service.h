#pragma once
// The privacy-consent service: what the player allowed, the consent form, and
// whether the game must offer a way to change the answer.
#include <functional>
#include <optional>

#include "engine/ads/ad_types.h"

namespace eng {

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

// Runs with the error, or with none.
using ConsentCompletion = std::function<void(std::optional<ServiceError>)>;

class IConsentService {
 public:
  virtual ~IConsentService() = default;
  // Refreshes what the service knows of the player's consent.
  virtual void requestInfoUpdate(const ConsentRequestParameters& parameters, ConsentCompletion done) = 0;
  // Shows the consent form when the player still has to answer; `done` runs when it is
  // dismissed or was not needed.
  virtual void loadAndShowFormIfRequired(ConsentCompletion done) = 0;
  // Whether advertisements may be requested now.
  virtual bool canRequestAds() const = 0;
  virtual PrivacyOptionsRequirement privacyOptionsRequirement() const = 0;
  // Forgets the stored answer.
  virtual void reset() = 0;
  // Once a frame, with the unscaled frame time.
  virtual void update(float deltaTime) {}
};

}  // namespace eng
