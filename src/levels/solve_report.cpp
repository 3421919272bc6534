#include "levels/solve_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/table_name.h"

namespace levels {

namespace {

constexpr int kFirstEasy = 20;  // the first easy levels, nearly always won
constexpr double kFirstEasyFloor = 0.99, kEasyFloor = 0.92;
constexpr double kEasyLastLow = 0.92, kEasyLastHigh = 0.96;
constexpr int kEasyMostTiles = 240;
constexpr double kFirstBlockFloor = 0.85, kLastBlockCeiling = 0.50, kHardFloor = 0.30;
constexpr int kMinKinds = 6, kMinPerKind = 20;

std::string Percent(double rate) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", rate * 100.0);
  return buf;
}

double MeanRate(const std::vector<LevelRow>& rows, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += rows[i].measured().winRate();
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
  char line[240];
  for (const LevelRow& r : rows_) {
    const SolveResult& m = r.measured();
    // Both players' rates when both played, the solver's first.
    std::string rates;
    for (const SolveResult* played : {&r.solver, &r.human}) {
      if (played->deals == 0) continue;
      char rate[64];
      std::snprintf(rate, sizeof rate, "  %s %4d/%-4d %6s", played == &r.solver ? "solver" : "human", played->wins,
                    played->deals, Percent(played->winRate()).c_str());
      rates += rate;
    }
    std::snprintf(line, sizeof line, "%-6s %-12s %-13s tiles %4d  shapes %2d  in reach %4d  switches %5.1f  tray %3.1f%s%s\n",
                  TableName::Label(r.difficulty, r.level).c_str(), r.name.c_str(), r.kind.c_str(), m.tiles, m.shapes, m.inReach,
                  m.switchesPerGame(), m.meanTrayLoad(), rates.c_str(),
                  m.stuck > 0 ? "  (policy stuck in some games)" : "");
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
    it->winRate += r.measured().winRate();
    it->reachAtStart += Share(r.measured().inReach, r.measured().tiles);
    it->switches += r.measured().switchesPerGame();
    it->trayLoad += r.measured().meanTrayLoad();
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
  if (easy.size() >= 2 * kFirstEasy)
    out << "easy first " << kFirstEasy << " " << Percent(MeanRate(easy, 0, kFirstEasy)) << ", last " << kFirstEasy << " "
        << Percent(MeanRate(easy, easy.size() - kFirstEasy, easy.size())) << "\n";
}

void SolveReport::PrintSummary(std::ostream& out) const {
  for (int difficulty = 0; difficulty < 2; ++difficulty) {
    const std::vector<LevelRow> rows = Of(difficulty);
    if (rows.empty()) continue;
    auto byRate = [](const LevelRow& a, const LevelRow& b) { return a.measured().winRate() < b.measured().winRate(); };
    const auto low = std::min_element(rows.begin(), rows.end(), byRate);
    const auto high = std::max_element(rows.begin(), rows.end(), byRate);
    int tiles = 0;
    for (const LevelRow& r : rows) tiles += r.measured().tiles;
    out << (difficulty == 0 ? "easy" : "hard") << ": " << rows.size() << " levels, " << tiles << " tiles, mean "
        << Percent(MeanRate(rows, 0, rows.size())) << ", lowest " << Percent(low->measured().winRate()) << " ("
        << TableName::Label(difficulty, low->level) << "), highest " << Percent(high->measured().winRate()) << " ("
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
    const double rate = r.measured().winRate();
    const std::string at = TableName::Label(0, r.level) + " wins " + Percent(rate);
    if (r.level < kFirstEasy && rate < kFirstEasyFloor) misses.push_back(at + ", the first twenty easy levels need 99%");
    if (rate < kEasyFloor) misses.push_back(at + ", easy levels need 92%");
    if (r.measured().tiles > kEasyMostTiles)
      misses.push_back(TableName::Label(0, r.level) + " has " + std::to_string(r.measured().tiles) + " tiles, more than 240");
  }
  if (easy.size() == 180) {
    const double last = MeanRate(easy, easy.size() - kFirstEasy, easy.size());
    if (last < kEasyLastLow || last > kEasyLastHigh)
      misses.push_back("the last twenty easy levels win " + Percent(last) + ", not 92% to 96%");
  }
}

void SolveReport::HardMisses(std::vector<std::string>& misses) const {
  const std::vector<LevelRow> hard = Of(1);
  for (const LevelRow& r : hard)
    if (r.measured().winRate() < kHardFloor)
      misses.push_back(TableName::Label(1, r.level) + " wins " + Percent(r.measured().winRate()) + ", no hard level may be under 30%");
  if (hard.size() != 180) return;
  const std::vector<double> blocks = BlockMeans();
  if (blocks.front() < kFirstBlockFloor) misses.push_back("the first hard block wins " + Percent(blocks.front()) + ", under 85%");
  if (blocks.back() > kLastBlockCeiling) misses.push_back("the last hard block wins " + Percent(blocks.back()) + ", over 50%");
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
      misses.push_back(TableName::Label(a.difficulty, a.level) + " and " + TableName::Label(b.difficulty, b.level) + " both lead with a " + a.lead);
  }
  return misses;
}

}  // namespace levels
