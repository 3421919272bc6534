#pragma once
// The whole game headless with the test's own advertising client and consent
// service: the scripted ones, where the test answers every completion, or the
// game's local consent service over the real preference store.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/local_consent_service.h"
#include "engine/ads/scripted_ad_client.h"
#include "engine/ads/scripted_consent_service.h"
#include "menus/menu_fixture.h"

namespace adstest {

using eng::AdFormat;

class AdsFixture : public menutest::MenuFixture {
 protected:
  // The engine with the game registered, the scripted client and the scripted consent service.
  void CreateScriptedEngine(const std::string& language = "English") {
    CreateEngine(language);
    InstallScriptedAds();
    auto consentService = std::make_unique<eng::ScriptedConsentService>();
    consent = consentService.get();
    engine->setConsentService(std::move(consentService));
  }
  // The scripted client with the game's own consent service, answering from the store.
  void CreateLocalConsentEngine(const std::string& language = "English") {
    CreateEngine(language);
    InstallScriptedAds();
    engine->setConsentService(std::make_unique<LocalConsentService>(*engine));
  }
  void InstallScriptedAds() {
    auto client = std::make_unique<eng::ScriptedAdClient>();
    ads = client.get();
    engine->setAdClient(std::move(client));
  }

  // The start scene with its controller after its first frame.
  StartScript* OpenStart() {
    if (!engine) CreateScriptedEngine();
    Open("Start");
    return Controller<StartScript>();
  }
  // The consent flow ends with advertising allowed (the privacy options required or not).
  void AnswerAllowed(bool privacyRequired = true) {
    consent->canRequest = true;
    consent->requirement =
        privacyRequired ? eng::PrivacyOptionsRequirement::Required : eng::PrivacyOptionsRequirement::NotRequired;
    ASSERT_TRUE(consent->answerInfoUpdate());
    ASSERT_TRUE(consent->answerForm());
  }
  void AnswerRefused() {
    consent->canRequest = false;
    ASSERT_TRUE(consent->answerInfoUpdate());
    ASSERT_TRUE(consent->answerForm());
  }
  // Start, allowed, then one frame for the open gate.
  StartScript* StartAllowed() {
    StartScript* start = OpenStart();
    AnswerAllowed();
    Frames(1);
    return start;
  }

  // The log lines since the last clear that contain `part`, in order.
  int CountLogged(const std::string& part) const {
    const auto& lines = engine->log().history();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  bool LoggedError(const std::string& line) const {
    const auto& errors = engine->log().errors();
    return std::find(errors.begin(), errors.end(), line) != errors.end();
  }
  // Every part appears in the log in this order (other lines may come between).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& parts) const {
    const auto& lines = engine->log().history();
    size_t at = 0;
    for (const std::string& part : parts) {
      while (at < lines.size() && lines[at].find(part) == std::string::npos) ++at;
      if (at == lines.size()) return ::testing::AssertionFailure() << "not found in order: " << part;
      ++at;
    }
    return ::testing::AssertionSuccess();
  }

  eng::ScriptedAdClient* ads = nullptr;
  eng::ScriptedConsentService* consent = nullptr;
};

}  // namespace adstest
