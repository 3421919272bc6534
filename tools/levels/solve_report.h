#pragma once
// The solver's measured table: one row per level, a summary per difficulty and
// whether the targets hold (easy at least 95 %, hard 40 % to 90 % and falling,
// none under 30 %).
#include <ostream>
#include <string>
#include <vector>

#include "level_solver.h"

namespace levels {

struct LevelRow {
  int difficulty = 0;
  int level = 0;
  std::string name;
  bool found = false;  // both of its texts were read
  SolveResult result;
};

class SolveReport {
 public:
  explicit SolveReport(std::vector<LevelRow> rows) : rows_(std::move(rows)) {}

  static std::string Label(int difficulty, int level);
  void PrintRows(std::ostream& out) const;
  void PrintSummary(std::ostream& out) const;
  // The whole report as a Markdown page.
  void WriteMarkdown(std::ostream& out, int deals, unsigned long long seed) const;
  // Target misses, one line each; empty when every target holds.
  std::vector<std::string> Misses() const;
  // The levels whose texts were not found, by label.
  std::vector<std::string> Missing() const;

 private:
  std::vector<LevelRow> Of(int difficulty) const;
  std::vector<LevelRow> rows_;
};

}  // namespace levels
