#include <charconv>

#include "ads/house_ad_client.h"
#include "ads/local_consent_service.h"
#include "ads/start_script.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "play/autoplayer.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_scenes.h"
#include "scenes/test_report.h"

namespace {

// A whole number within [low, high], or an error text naming the option.
std::string ReadInt(const std::map<std::string, std::string>& options, const std::string& name, int low, int high,
                    int& out) {
  const auto it = options.find(name);
  if (it == options.end()) return "";
  const std::string& text = it->second;
  int value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return name + " expects a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", got '" +
           text + "'";
  out = value;
  return "";
}

// What the skipped menus would have read from the store: the sound setting and
// the open levels of the difficulty (so a win never lowers them).
void ReadSkippedMenuState(eng::IPrefs& prefs) {
  MenuScript::SelSoundFlag = prefs.getInt("SelSoundFlag") == 0;
  const int open = prefs.getInt(MenuScript::SelDiff == 0 ? "RunMaxLevel" : "RunMaxLevel1");
  MenuScript::RunMaxSubLevelB = open;
  LevelChallengeScript::RunMaxLevel = open < 0 ? 0 : open;
}

// --ads house|none: the game's own advertisements (see AdsChoice).
std::string ChooseAds(eng::Engine& engine, const std::map<std::string, std::string>& options) {
  const std::string choice = AdsChoice(engine, options);
  if (choice == "house") {
    engine.setAdClient(std::make_unique<HouseAdClient>(engine));
  } else if (choice == "none") {
    engine.setAdClient(nullptr);
  } else {
    return "--ads expects house or none, got '" + choice + "'";
  }
  // The player's answer lives in the preference store, so every run starts from the stored one.
  engine.setConsentService(std::make_unique<LocalConsentService>(engine));
  return "";
}

}  // namespace

std::string AdsChoice(eng::Engine& engine, const std::map<std::string, std::string>& options) {
  const auto it = options.find("--ads");
  return it != options.end() ? it->second : engine.window() ? "house" : "none";
}

std::vector<GameOptionSpec> GameOptionSpecs() {
  return {
      {"--diff", true, "D", "difficulty of the level to play: 0 easy, 1 hard"},
      {"--level", true, "N", "level to play, 0 to 179 (0 is E-1 or H-1); with --scene MainGame or MainGame1"},
      {"--style", true, "S", "tile style: 0 mahjong (scene MainGame), 1 fruit or 2 plants (scene MainGame1)"},
      {"--autoplay", false, "", "the game plays itself, prints \"result: won score N\" (or lost) and quits"},
      {"--ads", true, "house|none", "advertisements: our own house ads (the default in a window) or none (headless)"},
      {"--test-report-taps", false, "",
       "for tests: log where taps take tiles and where the buttons are (window pixels from the top left)"},
  };
}

// --diff, --level and --style choose the level as the menus would; --autoplay plays it; --ads the client.
std::string ApplyGameOptions(eng::Engine& engine, const std::map<std::string, std::string>& options) {
  int diff = MenuScript::SelDiff, level = MenuScript::SelLevelB, style = MenuScript::SelStyle;
  for (const std::string& error : {ReadInt(options, "--diff", 0, 1, diff), ReadInt(options, "--level", 0, 179, level),
                                   ReadInt(options, "--style", 0, 2, style)})
    if (!error.empty()) return error;
  if (const std::string error = ChooseAds(engine, options); !error.empty()) return error;
  if (options.count("--diff") || options.count("--level") || options.count("--style")) {
    MenuScript::SelDiff = diff;
    MenuScript::SelLevelB = level;
    MenuScript::SelStyle = style;
    MenuScript::SelContinue = false;
    ReadSkippedMenuState(engine.prefs());
  }
  // A start straight into a later scene skips the start scene's language check.
  StartScript::LangZhFlag = StartScript::IsChineseLanguage(engine.systemLanguage());
  if (options.count("--test-report-taps")) {
    eng::GameObject* reporter = engine.scene().create("TestReport");
    reporter->setSurvivesLoads(true);
    reporter->addComponent<TestReport>();
  }
  if (options.count("--autoplay")) {
    eng::GameObject* driver = engine.scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    driver->addComponent<Autoplayer>(static_cast<std::uint64_t>(engine.random().range(1, 1 << 30)));
  }
  return "";
}

// The first scene, which passes on to "Start" and then "Menu".
std::string DefaultSceneName(const eng::Engine& engine) {
  return engine.hasScene(kFirstSceneName) ? kFirstSceneName : "Showcase";
}
