// tripile-levels: makes, checks and plays the packaged levels.
//   generate [--seed N] [--out DIR] [--level LEVELS] [--threads N]
//   check [DIR]
//   solve [--level LEVELS] [--deals N] [--seed S] [--player solver|human|both] [--dir DIR] [--markdown FILE] [--threads N]
//   sheet [--dir DIR] [--out FILE]
// LEVELS is all (the default), a level (E-12, H-3), a run (H-1..H-18) or a comma-separated list of those.
// Without DIR, check, solve and sheet read the packaged levels found from where
// the program is (beside it in a build folder, or its install prefix).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/asset_folder.h"
#include "levels/contact_sheet.h"
#include "levels/level_checker.h"
#include "levels/level_choice.h"
#include "levels/level_generation.h"
#include "levels/level_writer.h"
#include "levels/solve_runner.h"

namespace {

using Options = std::map<std::string, std::string>;

const char* kDefaultDir = "assets/LevelTab";  // where generate writes, from the source folder
const std::vector<std::string> kLevelFolders{"MjE_level", "MjE_shape", "MjH_level", "MjH_shape"};

// "--name value" pairs after the command; a lone word is the positional argument "".
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--", 0) == 0 && i + 1 < argc) options[word.substr(2)] = argv[++i];
    else options[""] = word;
  }
  return options;
}

std::string Get(const Options& options, const std::string& key, const std::string& fallback) {
  auto it = options.find(key);
  return it == options.end() ? fallback : it->second;
}

// The levels chosen by --level, reported when the choice does not parse.
bool Levels(const Options& options, std::vector<std::pair<int, int>>& levels) {
  if (levels::ParseLevelChoice(Get(options, "level", "all"), levels)) return true;
  std::cerr << "unknown level choice " << Get(options, "level", "") << " (E-1 .. E-180, H-1 .. H-180, H-1..H-18, "
            << "lists of those joined by commas, or all)\n";
  return false;
}

int Threads(const Options& options) { return std::atoi(Get(options, "threads", "0").c_str()); }

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

// The level folder to read: the one given, which must hold the four text
// folders, else the packaged one found from the program's place. Empty, after
// saying why on stderr, when there is none.
std::string LevelFolder(const std::string& given) {
  if (!given.empty()) {
    std::vector<std::string> missing;
    for (const std::string& sub : kLevelFolders)
      if (!std::filesystem::is_directory(std::filesystem::path(given) / sub)) missing.push_back(sub);
    if (missing.empty()) return given;
    std::cerr << "tripile-levels: " << given << " is not a level folder (it has no " << Joined(missing) << ")\n";
    return "";
  }
  std::vector<std::string> marks;
  for (const std::string& sub : kLevelFolders) marks.push_back("LevelTab/" + sub);
  const eng::AssetFolder found = eng::FindAssetFolder("", marks);
  if (!found.path.empty()) return (std::filesystem::path(found.path) / "LevelTab").string();
  std::cerr << "tripile-levels: no packaged levels found from the program's place (looked in " << Joined(found.tried)
            << "); name a LevelTab folder\n";
  return "";
}

int Generate(const Options& options) {
  const std::uint64_t seed = std::strtoull(Get(options, "seed", "1").c_str(), nullptr, 10);
  const std::string out = Get(options, "out", kDefaultDir);
  std::vector<std::pair<int, int>> chosen;
  if (!Levels(options, chosen)) return 2;
  const std::vector<levels::LevelPlan> plans = levels::GenerateLevels(seed, chosen, Threads(options), std::cout);
  for (const levels::LevelPlan& plan : plans)
    if (!levels::LevelWriter::Write(out, plan)) {
      std::cerr << "cannot write " << levels::LevelWriter::LevelPath(out, plan.difficulty, plan.name) << "\n";
      return 1;
    }
  std::cout << "wrote " << plans.size() * 2 << " files under " << out << " (seed " << seed << ")\n";
  return 0;
}

int Check(const Options& options) {
  const std::string dir = LevelFolder(Get(options, "", ""));
  if (dir.empty()) return 1;
  const levels::CheckSummary summary = levels::LevelChecker::CheckFolder(dir, std::cout);
  return summary.problems == 0 ? 0 : 1;
}

int Solve(const Options& options) {
  levels::SolveRequest request;
  request.dir = LevelFolder(Get(options, "dir", ""));
  if (request.dir.empty()) return 1;
  request.deals = std::atoi(Get(options, "deals", "200").c_str());
  request.seed = std::strtoull(Get(options, "seed", "1").c_str(), nullptr, 10);
  request.threads = Threads(options);
  const std::string player = Get(options, "player", "solver");
  if (player != "solver" && player != "human" && player != "both") {
    std::cerr << "unknown player " << player << " (solver, human or both)\n";
    return 2;
  }
  request.solver = player != "human";
  request.human = player != "solver";
  if (!Levels(options, request.levels)) return 2;
  const levels::SolveReport report = levels::RunSolve(request, std::cout);
  const std::vector<std::string> missing = report.Missing();
  if (!missing.empty()) {
    std::cerr << "tripile-levels: " << missing.size() << " of " << request.levels.size() << " levels have no texts under "
              << request.dir << " (first " << missing.front() << ")\n";
    return 1;
  }
  report.PrintSummary(std::cout);
  const std::string markdown = Get(options, "markdown", "");
  if (!markdown.empty()) {
    std::ofstream out(markdown);
    report.WriteMarkdown(out, request.deals, request.seed);
  }
  return 0;
}

int Sheet(const Options& options) {
  const std::string out = Get(options, "out", "docs/levels-shapes.png");
  const std::string dir = LevelFolder(Get(options, "dir", ""));
  if (dir.empty() || !levels::ContactSheet::Write(dir, out, std::cout)) return 1;
  std::cout << "wrote " << out << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const Options options = ParseOptions(argc, argv);
  if (command == "generate") return Generate(options);
  if (command == "check") return Check(options);
  if (command == "solve") return Solve(options);
  if (command == "sheet") return Sheet(options);
  std::cerr << "usage: tripile-levels generate [--seed N] [--out DIR] [--level LEVELS] [--threads N]\n"
               "       tripile-levels check [DIR]\n"
               "       tripile-levels solve [--level LEVELS] [--deals N] [--seed S] [--player solver|human|both] "
               "[--dir DIR] [--markdown FILE] [--threads N]\n"
               "       tripile-levels sheet [--dir DIR] [--out FILE]\n";
  return 2;
}
