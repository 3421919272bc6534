#include "levels/solve_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/table_name.h"

namespace levels {

namespace {

constexpr int kAlwaysWon = 20;  // easy levels won every time
constexpr double kEasyFloor = 0.95;
// "About 95 to 97 %" over the last twenty: a little more room above, as 100 games of a level
// show 95 % or more every time only when it is won nearly 98 % of the time.
constexpr double kEasyLastLow = 0.95, kEasyLastHigh = 0.985;
constexpr double kFirstBlockFloor = 0.85, kLastBlockCeiling = 0.55, kHardFloor = 0.35;
constexpr int kMinKinds = 6, kMinPerKind = 20;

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

double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

}  // namespace

std::vector<std::string> SolveReport::Missing() const {
  std::vector<std::string> labels;
  for (const LevelRow& r : rows_)
    if (!r.found) labels.push_back(TableName::Label(r.difficulty, r.level));
  return labels;
}

std::vector<LevelRow> SolveReport::Of(int difficulty) const {
  std::vector<LevelRow> rows;
  for (const LevelRow& r : rows_)
    if (r.difficulty == difficulty) rows.push_back(r);
  return rows;
}

void SolveReport::PrintRows(std::ostream& out) const {
  char line[200];
  for (const LevelRow& r : rows_) {
    std::snprintf(line, sizeof line,
                  "%-6s %-12s %-13s tiles %4d  shapes %2d  in reach %4d  switches %5.1f  tray %3.1f  wins %4d/%-4d %6s%s\n",
                  TableName::Label(r.difficulty, r.level).c_str(), r.name.c_str(), r.kind.c_str(), r.result.tiles,
                  r.result.shapes,
                  r.result.inReach, r.result.switchesPerGame(), r.result.meanTrayLoad(), r.result.wins, r.result.deals,
                  Percent(r.result.winRate()).c_str(), r.result.stuck > 0 ? "  (policy stuck in some games)" : "");
    out << line;
  }
}

std::vector<double> SolveReport::BlockMeans() const {
  const std::vector<LevelRow> hard = Of(1);
  std::vector<double> means;
  for (std::size_t from = 0; from < hard.size(); from += kBlock)
    means.push_back(MeanRate(hard, from, std::min(hard.size(), from + kBlock)));
  return means;
}

std::vector<SolveReport::KindRow> SolveReport::Kinds() const {
  std::vector<KindRow> kinds;
  for (const LevelRow& r : Of(1)) {
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const KindRow& k) { return k.kind == r.kind; });
    if (it == kinds.end()) it = kinds.insert(kinds.end(), KindRow{r.kind});
    ++it->levels;
    it->winRate += r.result.winRate();
    it->reachAtStart += Share(r.result.inReach, r.result.tiles);
    it->switches += r.result.switchesPerGame();
    it->trayLoad += r.result.meanTrayLoad();
  }
  for (KindRow& k : kinds) {
    k.winRate /= k.levels, k.reachAtStart /= k.levels, k.switches /= k.levels, k.trayLoad /= k.levels;
  }
  return kinds;
}

void SolveReport::PrintTables(std::ostream& out) const {
  const std::vector<double> blocks = BlockMeans();
  if (!blocks.empty()) {
    out << "hard block means:";
    for (std::size_t b = 0; b < blocks.size(); ++b)
      out << " H-" << b * kBlock + 1 << ".." << std::min((b + 1) * kBlock, Of(1).size()) << " " << Percent(blocks[b]);
    out << "\n";
  }
  char line[160];
  for (const KindRow& k : Kinds()) {
    std::snprintf(line, sizeof line, "kind %-13s %3d levels, mean %6s, in reach at start %6s, switches %5.1f, tray %3.1f\n",
                  k.kind.c_str(), k.levels, Percent(k.winRate).c_str(), Percent(k.reachAtStart).c_str(), k.switches,
                  k.trayLoad);
    out << line;
  }
  const std::vector<LevelRow> easy = Of(0);
  if (easy.size() >= 2 * kAlwaysWon)
    out << "easy first " << kAlwaysWon << " " << Percent(MeanRate(easy, 0, kAlwaysWon)) << ", last " << kAlwaysWon << " "
        << Percent(MeanRate(easy, easy.size() - kAlwaysWon, easy.size())) << "\n";
}

void SolveReport::PrintSummary(std::ostream& out) const {
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    const std::vector<LevelRow> rows = Of(difficulty);
    if (rows.empty()) continue;
    auto byRate = [](const LevelRow& a, const LevelRow& b) { return a.result.winRate() < b.result.winRate(); };
    const auto low = std::min_element(rows.begin(), rows.end(), byRate);
    const auto high = std::max_element(rows.begin(), rows.end(), byRate);
    int tiles = 0;
    for (const LevelRow& r : rows) tiles += r.result.tiles;
    out << (difficulty == 0 ? "easy" : "hard") << ": " << rows.size() << " levels, " << tiles << " tiles, mean "
        << Percent(MeanRate(rows, 0, rows.size())) << ", lowest " << Percent(low->result.winRate()) << " ("
        << TableName::Label(difficulty, low->level) << "), highest " << Percent(high->result.winRate()) << " ("
        << TableName::Label(difficulty, high->level) << ")\n";
  }
  PrintTables(out);
  const std::vector<std::string> misses = Misses();
  if (misses.empty()) out << "targets met\n";
  for (const std::string& m : misses) out << "target missed: " << m << "\n";
}

void SolveReport::EasyMisses(std::vector<std::string>& misses) const {
  const std::vector<LevelRow> easy = Of(0);
  for (const LevelRow& r : easy) {
    const double rate = r.result.winRate();
    const std::string at = TableName::Label(0, r.level) + " wins " + Percent(rate);
    if (r.level < kAlwaysWon && r.result.wins < r.result.deals) misses.push_back(at + ", the first twenty easy levels need 100%");
    if (rate < kEasyFloor) misses.push_back(at + ", easy levels need 95%");
  }
  if (easy.size() == 180) {
    const double last = MeanRate(easy, easy.size() - kAlwaysWon, easy.size());
    if (last < kEasyLastLow || last > kEasyLastHigh)
      misses.push_back("the last twenty easy levels win " + Percent(last) + ", not about 95% to 97%");
  }
}

void SolveReport::HardMisses(std::vector<std::string>& misses) const {
  const std::vector<LevelRow> hard = Of(1);
  for (const LevelRow& r : hard)
    if (r.result.winRate() < kHardFloor)
      misses.push_back(TableName::Label(1, r.level) + " wins " + Percent(r.result.winRate()) +
                       ", no hard level may be under 35%");
  if (hard.size() != 180) return;
  const std::vector<double> blocks = BlockMeans();
  if (blocks.front() < kFirstBlockFloor) misses.push_back("the first hard block wins " + Percent(blocks.front()) + ", under 85%");
  if (blocks.back() > kLastBlockCeiling) misses.push_back("the last hard block wins " + Percent(blocks.back()) + ", over 55%");
  for (std::size_t b = 1; b < blocks.size(); ++b)
    if (blocks[b] >= blocks[b - 1])
      misses.push_back("hard block " + std::to_string(b + 1) + " wins " + Percent(blocks[b]) + ", no less than block " +
                       std::to_string(b) + " (" + Percent(blocks[b - 1]) + ")");
  const std::vector<KindRow> kinds = Kinds();
  int used = 0;
  for (const KindRow& k : kinds) used += k.levels >= kMinPerKind ? 1 : 0;
  if (used < kMinKinds)
    misses.push_back(std::to_string(used) + " kinds with at least 20 hard levels, fewer than six");
}

std::vector<std::string> SolveReport::Misses() const {
  std::vector<std::string> misses;
  EasyMisses(misses);
  HardMisses(misses);
  // Neighbours differ in kind and in the shape they lead with.
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    const LevelRow &a = rows_[i - 1], &b = rows_[i];
    if (a.difficulty != b.difficulty || b.level != a.level + 1) continue;
    if (a.difficulty != 0 && a.kind == b.kind)
      misses.push_back(TableName::Label(1, a.level) + " and " + TableName::Label(1, b.level) + " are both " + a.kind);
    if (!a.lead.empty() && a.lead == b.lead)
      misses.push_back(TableName::Label(a.difficulty, a.level) + " and " + TableName::Label(b.difficulty, b.level) +
                       " both lead with a " + a.lead);
  }
  return misses;
}

}  // namespace levels
