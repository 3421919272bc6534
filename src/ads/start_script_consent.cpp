// The consent half of the start-scene controller: the flow at start-up and
// from the menu's privacy button, and the set-up of the advertising service.
#include "ads/start_script.h"
#include "engine/core/engine.h"
#include "menus/menu_script.h"

void StartScript::InitConsent() {
  ConsentFlowRunning = true;
  eng::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  engine().consent().requestInfoUpdate(
      parameters, Guarded([this](const std::optional<eng::ServiceError>& error) { OnConsentInfoUpdated(error); }));
  // The menu offers the privacy button while the flow runs.
  PrivacyButtonFlag = true;
}

// The consent service's answer to the update: an error opens the gate all the same.
void StartScript::OnConsentInfoUpdated(const std::optional<eng::ServiceError>& error) {
  if (error) {
    PrintError(error->text());
    AdRequectDelayTime = -1.0f;
    PrintStatus("6666 " + error->text());
    AdsInit();
    PrivacyButtonFlag = false;
    ConsentFlowRunning = false;
    return;
  }
  engine().consent().loadAndShowFormIfRequired(
      Guarded([this](const std::optional<eng::ServiceError>& formError) { OnConsentFormDismissed(formError); }));
}

// The form was answered, was not needed, or failed.
void StartScript::OnConsentFormDismissed(const std::optional<eng::ServiceError>& error) {
  ConsentFlowRunning = false;
  if (error) {
    AdRequectDelayTime = -1.0f;
    PrintStatus("A1 " + error->text());
    AdsInit();
    PrivacyButtonFlag = false;
    return;
  }
  if (!engine().consent().canRequestAds()) {
    // The gate opens all the same, so the privacy button works at once; every request stays off.
    AdRequectDelayTime = -1.0f;
    // A "no" from the menu takes away the banner that a "yes" had brought.
    DestroyBannerAd();
    return;
  }
  AdRequectDelayTime = -1.0f;
  // Only the start scene is shortened; a later answer never reloads a scene (a level could be lost).
  if (StartSceneShowing()) {
    StartTime = 1.01f;
  } else {
    ResumeAdsAfterLateConsent();
  }
  AdsInit();
  PrivacyButtonFlag = engine().consent().privacyOptionsRequirement() == eng::PrivacyOptionsRequirement::Required;
  PrintStatus(std::string("A2 ") + (PrivacyButtonFlag ? "True" : "False"));
}

// What the menu's reload would have started: its banner, and the app-open timer if it had nothing to show for it.
void StartScript::ResumeAdsAfterLateConsent() {
  if (MenuScript::ScenePage == 0) BannerViewReloadFlag = true;
  if (!appOpenAd && ReqOpenAdTime <= 0.0f) ReqOpenAdTime = 6.1f;
}

bool StartScript::StartSceneShowing() const { return StartTime > 0.0f && engine().sceneName() == "Start"; }

// Every flow ends here; the state handler is registered once, or each change would be handled twice.
void StartScript::AdsInit() {
  eng::IAdClient& ads = engine().ads();
  ads.initialize({});
  if (appStateHandlerRegistered_) return;
  ads.addAppStateHandler(Guarded([this](eng::AppState state) { OnAppStateChanged(state); }));
  appStateHandlerRegistered_ = true;
}
