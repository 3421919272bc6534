#pragma once
// The measured table: one row per level, a summary per difficulty, the hard
// levels' block means, the kinds, and whether the targets hold on the games
// of the human-like player (else the solver's): the first twenty easy levels
// won 99 % of the time or more, none under 92 %, the last twenty 92-96 % on
// average, and no easy level over 240 tiles; hard block means each below the
// one before, from at least 85 % to at most 50 %, no level under 30 %; six
// kinds or more of at least 20 levels each; no two neighbouring levels of one
// kind or one lead shape.
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_solver.h"

namespace levels {

struct LevelRow {
  int difficulty = 0;
  int level = 0;
  std::string name;
  std::string kind;  // the level's kind, as its shape text names it
  std::string lead;  // the family of its first pile
  bool found = false;  // both of its texts were read
  SolveResult solver;  // the solver's games (no deals when it did not play)
  SolveResult human;   // the human-like player's
  // What the targets judge: the human-like player's games where it played, else the solver's.
  const SolveResult& measured() const { return human.deals > 0 ? human : solver; }
};

class SolveReport {
 public:
  static constexpr int kBlock = 18;  // hard levels per block of the block means

  explicit SolveReport(std::vector<LevelRow> rows) : rows_(std::move(rows)) {}

  void PrintRows(std::ostream& out) const;
  void PrintSummary(std::ostream& out) const;
  // The whole report as a Markdown page (solve_report_markdown.cpp).
  void WriteMarkdown(std::ostream& out, int deals, unsigned long long seed) const;
  // Target misses, one line each; empty when every target holds.
  std::vector<std::string> Misses() const;
  // The levels whose texts were not found, by label.
  std::vector<std::string> Missing() const;

  struct KindRow {
    std::string kind;
    int levels = 0;
    double winRate = 0.0, reachAtStart = 0.0, switches = 0.0, trayLoad = 0.0;  // means over its levels
  };
  // The hard levels' kinds in order of first appearance, with their means.
  std::vector<KindRow> Kinds() const;
  // Mean win rate of each block of kBlock hard levels, in order.
  std::vector<double> BlockMeans() const;

 private:
  std::vector<LevelRow> Of(int difficulty) const;
  void EasyMisses(std::vector<std::string>& misses) const;
  void HardMisses(std::vector<std::string>& misses) const;
  void PrintTables(std::ostream& out) const;
  std::vector<LevelRow> rows_;
};

}  // namespace levels
