// tripile-levels: makes, checks and plays the packaged levels.
//   generate [--seed N] [--out DIR] [--level LEVELS] [--threads N]
//   check [DIR]
//   solve [--level LEVELS] [--deals N] [--seed S] [--dir DIR] [--markdown FILE] [--threads N]
//   sheet [--dir DIR] [--out FILE]
// LEVELS is all (the default), a level (E-12, H-3), a run (H-1..H-18) or a comma-separated list of those.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "level_checker.h"
#include "level_choice.h"
#include "level_generation.h"
#include "level_writer.h"
#include "solve_runner.h"

namespace {

using Options = std::map<std::string, std::string>;

const char* kDefaultDir = "assets/LevelTab";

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
  const levels::CheckSummary summary = levels::LevelChecker::CheckFolder(Get(options, "", kDefaultDir), std::cout);
  return summary.problems == 0 ? 0 : 1;
}

int Solve(const Options& options) {
  levels::SolveRequest request;
  request.dir = Get(options, "dir", kDefaultDir);
  request.deals = std::atoi(Get(options, "deals", "200").c_str());
  request.seed = std::strtoull(Get(options, "seed", "1").c_str(), nullptr, 10);
  request.threads = Threads(options);
  if (!Levels(options, request.levels)) return 2;
  const levels::SolveReport report = levels::RunSolve(request, std::cout);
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
  if (!levels::ContactSheet::Write(Get(options, "dir", kDefaultDir), out, std::cout)) return 1;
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
               "       tripile-levels solve [--level LEVELS] [--deals N] [--seed S] [--dir DIR] [--markdown FILE] "
               "[--threads N]\n"
               "       tripile-levels sheet [--dir DIR] [--out FILE]\n";
  return 2;
}
