#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

// Frames drawn before a screenshot when --frames is not given: enough for the scene to settle.
constexpr long long kScreenshotFrames = 60;

template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size();
}

// Walks the arguments, handing each option its value when it takes one.
class OptionReader {
 public:
  explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return next_ >= args_.size(); }

  // Splits the next argument into a name and an inline value ("--frames=60").
  void advance() {
    const std::string& arg = args_[next_++];
    const auto eq = arg.find('=');
    const bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
    name_ = inlineValue ? arg.substr(0, eq) : arg;
    inline_ = inlineValue ? std::optional(arg.substr(eq + 1)) : std::nullopt;
  }
  const std::string& name() const { return name_; }
  bool hasInlineValue() const { return inline_.has_value(); }

  // The option's value, or nullopt when the command line ends (or has another option) first.
  std::optional<std::string> value() {
    if (inline_) return inline_;
    if (done() || args_[next_].rfind("--", 0) == 0) return std::nullopt;
    return args_[next_++];
  }

 private:
  const std::vector<std::string>& args_;
  size_t next_ = 0;
  std::string name_;
  std::optional<std::string> inline_;
};

using ValueSetter = std::function<std::string(AppOptions&, const std::string&)>;

// At least one: a run of no frames would have no end.
std::string SetFrames(AppOptions& o, const std::string& v) {
  return ParseWhole(v, o.frames) && o.frames > 0 ? "" : "--frames expects a whole number of frames from 1, got '" + v + "'";
}
std::string SetSeed(AppOptions& o, const std::string& v) {
  std::uint64_t seed = 0;
  if (!ParseWhole(v, seed)) return "--seed expects a whole number, got '" + v + "'";
  o.seed = seed;
  return "";
}
// "WxH", both whole numbers from 64 to 8192.
std::string SetSize(AppOptions& o, const std::string& v) {
  const auto x = v.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) || w < 64 ||
      h < 64 || w > 8192 || h > 8192)
    return "--size expects WIDTHxHEIGHT in pixels (64 to 8192), got '" + v + "'";
  o.width = w;
  o.height = h;
  o.sizeGiven = true;
  return "";
}
std::string SetAntialiasing(AppOptions& o, const std::string& v) {
  if (v != "auto" && v != "off" && v != "fxaa" && v != "2x" && v != "4x")
    return "--aa expects auto, off, fxaa, 2x or 4x, got '" + v + "'";
  o.antialiasing = v;
  return "";
}
// A setter for a plain text option that must not be empty.
ValueSetter TextInto(std::string AppOptions::*field, std::string name) {
  return [field, name](AppOptions& o, const std::string& v) {
    if (v.empty()) return name + " needs a value";
    o.*field = v;
    return std::string();
  };
}

const std::map<std::string, ValueSetter>& ValueOptions() {
  static const std::map<std::string, ValueSetter> options{
      {"--frames", SetFrames},
      {"--seed", SetSeed},
      {"--size", SetSize},
      {"--aa", SetAntialiasing},
      {"--screenshot", TextInto(&AppOptions::screenshot, "--screenshot")},
      {"--scene", TextInto(&AppOptions::scene, "--scene")},
      {"--lang", TextInto(&AppOptions::language, "--lang")},
      {"--data", TextInto(&AppOptions::dataDir, "--data")},
      {"--assets", TextInto(&AppOptions::assetDir, "--assets")},
      {"--record", TextInto(&AppOptions::recordFile, "--record")},
      {"--replay", TextInto(&AppOptions::replayFile, "--replay")},
  };
  return options;
}

bool* FlagField(AppOptions& o, const std::string& name) {
  if (name == "--help" || name == "-h") return &o.help;
  if (name == "--version") return &o.version;
  if (name == "--headless") return &o.headless;
  return nullptr;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The words after a flag that takes some: all of them, or none.
std::string ReadWords(OptionReader& reader, const GameOptionInfo& game, AppOptions& o) {
  std::vector<std::string> words;
  while (words.size() < game.words.size())
    if (std::optional<std::string> word = reader.value()) words.push_back(*word);
    else break;
  if (!words.empty() && words.size() != game.words.size())
    return game.name + " takes " + Joined(game.words) + ", or nothing";
  if (!words.empty()) o.gameWords[game.name] = std::move(words);
  return "";
}

// Reads one option (and its value); returns what is wrong, or "".
std::string ReadOne(OptionReader& reader, AppOptions& o, const std::vector<GameOptionInfo>& gameOptions) {
  reader.advance();
  const std::string name = reader.name();
  if (bool* flag = FlagField(o, name)) {
    if (reader.hasInlineValue()) return name + " takes no value";
    *flag = true;
    return "";
  }
  const auto setter = ValueOptions().find(name);
  const GameOptionInfo* game = FindGameOption(gameOptions, name);
  if (setter == ValueOptions().end() && !game) {
    return name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument '" + name + "'";
  }
  if (game && !game->takesValue) {
    if (reader.hasInlineValue()) return name + " takes no value";
    o.game[name] = "";
    return ReadWords(reader, *game, o);
  }
  const std::optional<std::string> value = reader.value();
  if (!value) return name + " needs a value";
  if (game) {
    o.game[name] = *value;
    return "";
  }
  return setter->second(o, *value);
}

// A replay brings its own start: what it would override is refused, not ignored.
std::string ReplayConflict(const AppOptions& o) {
  if (!o.recordFile.empty()) return "--record and --replay cannot be used together";
  std::string given;
  if (o.seed) given = "--seed";
  else if (!o.scene.empty()) given = "--scene";
  else if (!o.language.empty()) given = "--lang";
  else if (o.sizeGiven) given = "--size";
  else if (!o.game.empty()) given = o.game.begin()->first;
  if (given.empty()) return "";
  return "--replay starts the run as it was recorded (scene, seed, size, language and game options); drop " + given;
}

// A run without a window ends only by --frames, a replay's end or a game option that ends it.
bool HeadlessRunEnds(const AppOptions& o, const std::vector<GameOptionInfo>& gameOptions) {
  if (o.frames > 0 || !o.replayFile.empty()) return true;
  for (const auto& [name, value] : o.game)
    if (const GameOptionInfo* game = FindGameOption(gameOptions, name); game && game->endsRun) return true;
  return false;
}

std::string EndingOptions(const std::vector<GameOptionInfo>& gameOptions) {
  std::string names = "--frames N";
  for (const GameOptionInfo& game : gameOptions)
    if (game.endsRun) names += ", " + game.name;
  return names + " or --replay FILE";
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<GameOptionInfo>& gameOptions) {
  ParsedOptions parsed;
  OptionReader reader(args);
  while (!reader.done()) {
    parsed.error = ReadOne(reader, parsed.options, gameOptions);
    if (!parsed.error.empty()) return parsed;
  }
  AppOptions& o = parsed.options;
  if (o.headless && !o.screenshot.empty()) parsed.error = "--screenshot needs a window, not --headless";
  else if (!o.replayFile.empty()) parsed.error = ReplayConflict(o);
  else if (o.headless && !HeadlessRunEnds(o, gameOptions))
    parsed.error = "--headless runs until something ends it: give " + EndingOptions(gameOptions);
  else if (!o.screenshot.empty() && o.frames == 0) o.frames = kScreenshotFrames;
  return parsed;
}

std::string UsageText(const std::vector<GameOptionInfo>& gameOptions) {
  struct Line {
    std::string option, description;
  };
  std::vector<Line> lines{
      {"--help", "show this help and exit"},
      {"--version", "show the version and exit"},
      {"--headless", "run without a window (null renderer, fixed 1/60 s frames, no sound)"},
      {"--frames N", "stop after N frames"},
      {"--screenshot FILE", "write a PNG of the last frame and exit (60 frames unless --frames)"},
      {"--scene NAME", "start in this scene"},
      {"--seed N", "seed of the random source (without it every launch deals anew)"},
      {"--size WxH", "window (or headless screen) size in pixels, as given; without it (or --screenshot) the"
                     " window opens where it was left, else 540x960 fitted to the screen"},
      {"--aa MODE", "edge smoothing: off, fxaa, 2x or 4x (auto: what costs little on this GL)"},
      {"--lang NAME", "system language name (English, ChineseSimplified, ...)"},
      {"--data DIR", "folder of the preference store and the log"},
      {"--assets DIR", "folder of the game's art, sounds and levels (found beside the program)"},
      {"--record FILE", "write a replay of the run: its start and every input event (docs/replays.md)"},
      {"--replay FILE", "play a replay back frame for frame (in a window at its speed, or --headless);"
                        " prints the result"},
  };
  for (const GameOptionInfo& g : gameOptions) {
    const std::string value = g.takesValue ? " " + (g.valueName.empty() ? std::string("VALUE") : g.valueName) : "";
    const std::string words = g.words.empty() ? "" : " [" + Joined(g.words) + "]";
    lines.push_back({g.name + value + words, g.description});
  }
  std::size_t width = 0;
  for (const Line& l : lines) width = std::max(width, l.option.size());
  std::string text = "Usage: tripile [options]\n";
  for (const Line& l : lines) text += "  " + l.option + std::string(width + 2 - l.option.size(), ' ') + l.description + "\n";
  return text;
}
