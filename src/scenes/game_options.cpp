#include <charconv>
#include <filesystem>

#include "ads/house_ad_client.h"
#include "ads/local_consent_service.h"
#include "ads/start_script.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "levels/daily_rule.h"
#include "levels/level_text.h"
#include "menus/game_settings.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "play/autoplayer.h"
#include "play/play_script.h"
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

bool ChoosesLevel(const std::map<std::string, std::string>& options) {
  return options.count("--diff") || options.count("--level") || options.count("--style") || options.count("--daily");
}

// --daily YYYY-MM-DD: that day's puzzle of the chosen difficulty, as the daily page would start it.
std::string ChooseDaily(const std::map<std::string, std::string>& options) {
  const auto it = options.find("--daily");
  if (it == options.end()) return "";
  if (options.count("--level")) return "--daily chooses its own level: leave out --level";
  const auto date = levels::DailyDate::Parse(it->second);
  if (!date) return "--daily expects a date YYYY-MM-DD from the year 2000 on, got '" + it->second + "'";
  MenuScript::SelDaily = date->number();
  MenuScript::SelLevelB = levels::DailyRule(*date, MenuScript::SelDiff).level;
  MenuScript::SelProgress = -1;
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

// The editor's working files: copies of the given level and shape files, or the
// ones already in the working folder. Both are read before either is written.
std::string PrepareEditorFiles(eng::Log& log, const std::vector<std::string>& from) {
  const std::string working[2] = {MakeCube::EditorLevelFile, MakeCube::EditorShapeFile};
  if (from.empty()) {
    for (const std::string& file : working)
      if (!std::filesystem::is_regular_file(file))
        return "--editor needs " + file + " in the working folder, or a LEVEL_FILE and SHAPE_FILE to start from";
    return "";
  }
  std::optional<std::string> texts[2];
  for (int k = 0; k < 2; ++k) {
    std::string why;
    if (!(texts[k] = eng::ReadTextFile(from[k], level_text::kMaxFileBytes, &why)))
      return "--editor cannot use " + from[k] + ": " + why;
  }
  for (int k = 0; k < 2; ++k) {
    if (!eng::WriteTextFile(working[k], *texts[k])) return "--editor cannot write " + working[k] + " in the working folder";
    log.line("Editor file " + working[k] + " from " + from[k]);
  }
  return "";
}

// Editor mode on the working files: level -1, no saved game to resume.
std::string StartEditor(eng::Engine& engine, const std::vector<std::string>& files) {
  const std::string error = PrepareEditorFiles(engine.log(), files);
  if (!error.empty()) return error;
  PlayScript::EDITOR_MODE = true;
  MenuScript::SelDiff = 0;
  MenuScript::SelLevelB = MakeCube::EditorLevel;
  MenuScript::SelContinue = false;
  MenuScript::SelProgress = -1;
  ReadSkippedMenuState(engine.prefs());
  return "";
}

}  // namespace

std::string AdsChoice(eng::Engine& engine, const std::map<std::string, std::string>& options) {
  const auto it = options.find("--ads");
  return it != options.end() ? it->second : engine.window() ? "house" : "none";
}

std::vector<GameOptionInfo> KnownGameOptions() {
  return {
      {"--diff", true, "D", "difficulty of the level to play: 0 easy, 1 hard"},
      {"--level", true, "N",
       "level to play, 0 to 179 (0 is E-1 or H-1); without --scene, --diff, --level and --style start in the play scene"},
      {"--style", true, "S", "tile style: 0 mahjong (scene MainGame), 1 fruit or 2 plants (scene MainGame1)"},
      {"--daily", true, "YYYY-MM-DD",
       "that day's daily puzzle at --diff (0 easy, 1 hard): the same level and deal everywhere; no record or save kept"},
      {"--autoplay", false, "", "the game plays itself, prints \"result: won score N\" (or lost) and quits", {}, true},
      {"--ads", true, "house|none", "advertisements: our own house ads (the default in a window) or none (headless)"},
      {"--editor", false, "", "the level editor on mjdefs_level.txt and mjdefs_shape.txt in the working folder, "
                              "copied first from the given level and shape files", {"LEVEL_FILE", "SHAPE_FILE"}},
      {"--test-report-taps", false, "",
       "for tests: log where taps take tiles and where the buttons are (window pixels from the top left)"},
  };
}

// --diff, --level and --style choose the level as the menus would; --autoplay plays it; --ads the client;
// --editor opens the level editor on its working files.
std::string ApplyGameOptions(eng::Engine& engine, const std::map<std::string, std::string>& options,
                             const std::map<std::string, std::vector<std::string>>& words) {
  int diff = MenuScript::SelDiff, level = MenuScript::SelLevelB, style = MenuScript::SelStyle;
  for (const std::string& error : {ReadInt(options, "--diff", 0, 1, diff), ReadInt(options, "--level", 0, 179, level),
                                   ReadInt(options, "--style", 0, 2, style)})
    if (!error.empty()) return error;
  if (const std::string error = ChooseAds(engine, options); !error.empty()) return error;
  // A game started without the menu is saved where the menu's list would put it: a free
  // slot, else the oldest game (which the pause dialog names before it is replaced).
  MenuScript::MinProgressIdx = MenuScript::NewGameSlot(engine.prefs(), engine.log());
  if (ChoosesLevel(options)) {
    MenuScript::SelDiff = diff;
    MenuScript::SelLevelB = level;
    MenuScript::SelStyle = style;
    MenuScript::SelContinue = false;
    ReadSkippedMenuState(engine.prefs());
  }
  if (const std::string error = ChooseDaily(options); !error.empty()) return error;
  if (options.count("--editor")) {
    if (options.count("--diff") || options.count("--level")) return "--editor edits its own level: leave out --diff and --level";
    const auto files = words.find("--editor");
    const std::string error = StartEditor(engine, files == words.end() ? std::vector<std::string>{} : files->second);
    if (!error.empty()) return error;
  }
  // A start straight into a later scene skips the start scene's language check.
  GameSettings::ApplyLanguage(engine, GameSettings::TextLanguage(engine.prefs(), engine.systemLanguage()));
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

// The first scene, which passes on to "Start" and then "Menu"; a level chosen on
// the command line starts in its play scene (the menus would reset the choice),
// and the editor opens on its level.
std::string DefaultSceneName(const eng::Engine& engine, const std::map<std::string, std::string>& options) {
  if (PlayScript::EDITOR_MODE) return "MainGame";
  if (ChoosesLevel(options)) return MenuScript::PlayScene();
  return engine.hasScene(kFirstSceneName) ? kFirstSceneName : "Showcase";
}
