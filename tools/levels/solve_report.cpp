#include "solve_report.h"

#include <algorithm>
#include <cstdio>

namespace levels {

namespace {

constexpr double kEasyFloor = 0.95;
constexpr double kHardLow = 0.40, kHardHigh = 0.90, kAnyFloor = 0.30;
// Hard levels fall on the whole: each sixth of the list wins no more than the sixth before, give or take.
constexpr int kBands = 6;
constexpr double kBandSlack = 0.03;

std::string Percent(double rate) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", rate * 100.0);
  return buf;
}

double MeanRate(const std::vector<LevelRow>& rows, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += rows[i].result.winRate();
  return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

}  // namespace

std::string SolveReport::Label(int difficulty, int level) {
  return std::string(difficulty != 0 ? "H-" : "E-") + std::to_string(level + 1);
}

std::vector<std::string> SolveReport::Missing() const {
  std::vector<std::string> labels;
  for (const LevelRow& r : rows_)
    if (!r.found) labels.push_back(Label(r.difficulty, r.level));
  return labels;
}

std::vector<LevelRow> SolveReport::Of(int difficulty) const {
  std::vector<LevelRow> rows;
  for (const LevelRow& r : rows_)
    if (r.difficulty == difficulty) rows.push_back(r);
  return rows;
}

void SolveReport::PrintRows(std::ostream& out) const {
  char line[160];
  for (const LevelRow& r : rows_) {
    std::snprintf(line, sizeof line, "%-6s %-12s tiles %4d  shapes %2d  in reach %4d  wins %4d/%-4d %6s%s\n",
                  Label(r.difficulty, r.level).c_str(), r.name.c_str(), r.result.tiles, r.result.shapes, r.result.inReach,
                  r.result.wins, r.result.deals, Percent(r.result.winRate()).c_str(),
                  r.result.stuck > 0 ? "  (policy stuck in some games)" : "");
    out << line;
  }
}

void SolveReport::PrintSummary(std::ostream& out) const {
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    const std::vector<LevelRow> rows = Of(difficulty);
    if (rows.empty()) continue;
    const auto low = std::min_element(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
      return a.result.winRate() < b.result.winRate();
    });
    const auto high = std::max_element(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) {
      return a.result.winRate() < b.result.winRate();
    });
    int tiles = 0;
    for (const LevelRow& r : rows) tiles += r.result.tiles;
    out << (difficulty == 0 ? "easy" : "hard") << ": " << rows.size() << " levels, " << tiles << " tiles, mean "
        << Percent(MeanRate(rows, 0, rows.size())) << ", lowest " << Percent(low->result.winRate()) << " ("
        << Label(difficulty, low->level) << "), highest " << Percent(high->result.winRate()) << " ("
        << Label(difficulty, high->level) << ")\n";
  }
  const std::vector<std::string> misses = Misses();
  if (misses.empty()) out << "targets met\n";
  for (const std::string& m : misses) out << "target missed: " << m << "\n";
}

std::vector<std::string> SolveReport::Misses() const {
  std::vector<std::string> misses;
  for (const LevelRow& r : rows_) {
    const double rate = r.result.winRate();
    const std::string at = Label(r.difficulty, r.level) + " wins " + Percent(rate);
    if (r.difficulty == 0 && rate < kEasyFloor) misses.push_back(at + ", easy levels need 95%");
    if (r.difficulty != 0 && (rate < kHardLow || rate > kHardHigh)) misses.push_back(at + ", hard levels need 40% to 90%");
    if (rate < kAnyFloor) misses.push_back(at + ", no level may be under 30%");
  }
  const std::vector<LevelRow> hard = Of(1);
  if (hard.size() >= static_cast<std::size_t>(kBands)) {
    double previous = 2.0;
    for (int b = 0; b < kBands; ++b) {
      const std::size_t from = hard.size() * b / kBands, to = hard.size() * (b + 1) / kBands;
      const double mean = MeanRate(hard, from, to);
      if (mean > previous + kBandSlack)
        misses.push_back("hard levels " + std::to_string(from + 1) + "-" + std::to_string(to) + " win " +
                         Percent(mean) + ", more than the levels before them (" + Percent(previous) + ")");
      previous = mean;
    }
  }
  return misses;
}

void SolveReport::WriteMarkdown(std::ostream& out, int deals, unsigned long long seed) const {
  out << "# Levels\n\n"
         "The 360 packaged levels as `tripile-levels solve --deals "
      << deals << " --seed " << seed
      << "` measures them: every level played " << deals
      << " times, each with a fresh deal from the game's own dealing, by the shared autoplay policy. The "
         "policy sees only the faces of the active shape's tiles that the orbit camera can see, takes only "
         "tiles a tap can reach first, and keeps the tray by the board's rules.\n\n"
         "![A few of the shapes, from above and from the side, and levels E-1, E-90, H-1 and H-180 "
         "(bottom row)](levels-shapes.png)\n\n"
         "## How the levels are made\n\n"
         "`tripile-levels generate --seed 1` builds every level from the shape library (pyramids and step "
         "pyramids, towers, walls, crosses, rings, arches, hearts, stars, spheres, diamonds, donuts, cones, "
         "stairs, frames, letters, and animals and objects in voxel-art style, solid or hollow). Easy levels "
         "start with one shape of about 15 tiles and grow to five shapes and about 180 tiles, spread apart "
         "so that every side of every shape can be seen. Every pile of a hard level fits the screen at the "
         "opening distance, about seven pitches wide, deep and high. A hard level opens on a courtyard: a "
         "keep (a solid sphere, cone, tower or square keep) on a floor slab inside four walls, the front "
         "one lower so that the opening camera looks over it at the keep, with one or two solid piles of "
         "their own round it, and the inner tiles of every solid pile hidden until their neighbours go. "
         "The generator plays every candidate level with the solver (on "
         "games of its own, not the ones below) and keeps, for a hard level, the wall height, the wall "
         "openings and the share of inner tiles whose win rate is nearest an aim that falls from 80 % at "
         "H-1 to 60 % at H-180 (low walls or none where that is enough), and for "
         "an easy level a design that is all but always won. `tripile-levels check assets/LevelTab` proves "
         "the files with the game's own parser.\n\n## Summary\n\n```\n";
  PrintSummary(out);
  out << "```\n";
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    out << "\n## " << (difficulty == 0 ? "Easy" : "Hard") << "\n\n| Level | Name | Tiles | Shapes | In reach at start | Win rate |\n"
        << "|---|---|---:|---:|---:|---:|\n";
    for (const LevelRow& r : Of(difficulty))
      out << "| " << Label(r.difficulty, r.level) << " | " << r.name << " | " << r.result.tiles << " | "
          << r.result.shapes << " | " << r.result.inReach << " | " << Percent(r.result.winRate()) << " |\n";
  }
}

}  // namespace levels
