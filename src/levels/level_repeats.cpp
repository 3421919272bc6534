#include "levels/level_repeats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "levels/table_name.h"

namespace levels {

namespace {

// A pile's tiles in hundredths, sorted, from its lowest corner.
std::string PileTiles(const LevelLayout& layout, int shape) {
  std::vector<std::array<long, 3>> cells;
  for (const LevelLayout::Tile& t : layout.tiles)
    if (t.shape == shape) cells.push_back({std::lround(t.local.x * 100), std::lround(t.local.y * 100), std::lround(t.local.z * 100)});
  std::array<long, 3> low{0, 0, 0};
  if (!cells.empty()) {
    low = cells.front();
    for (const auto& c : cells)
      for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]);
  }
  for (auto& c : cells)
    for (int k = 0; k < 3; ++k) c[k] -= low[k];
  std::sort(cells.begin(), cells.end());
  std::ostringstream key;
  for (const auto& c : cells) key << c[0] << ',' << c[1] << ',' << c[2] << ';';
  return key.str();
}

// The world place of the pile's lowest corner and its turn, in hundredths and tenths.
std::string PilePlace(const LevelLayout& layout, int shape) {
  eng::Vec3 low(1e9f);
  for (const LevelLayout::Tile& t : layout.tiles)
    if (t.shape == shape) low = glm::min(low, t.local);
  const LevelLayout::Anchor& a = layout.shapes[shape];
  const eng::Vec3 at = a.position + eng::QuatFromEuler(a.euler) * low;
  std::ostringstream key;
  key << std::lround(at.x * 100) << ',' << std::lround(at.y * 100) << ',' << std::lround(at.z * 100) << '@'
      << std::lround(a.euler.x * 10) << ',' << std::lround(a.euler.y * 10) << ',' << std::lround(a.euler.z * 10);
  return key.str();
}

std::string Joined(std::vector<std::string> parts) {
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (const std::string& p : parts) key += p + '|';
  return key;
}

bool EasyNeighbours(const LevelRepeats::Level& a, const LevelRepeats::Level& b) {
  return a.difficulty == 0 && b.difficulty == 0 && std::abs(a.level - b.level) <= LevelRepeats::kEasyGap;
}

}  // namespace

std::string LevelRepeats::PilesAndPlaces(const LevelLayout& layout) {
  std::vector<std::string> piles;
  for (int s = 0; s < static_cast<int>(layout.shapes.size()); ++s)
    piles.push_back(PileTiles(layout, s) + PilePlace(layout, s));
  return Joined(piles);
}

std::string LevelRepeats::PileSet(const LevelLayout& layout) {
  std::vector<std::string> piles;
  for (int s = 0; s < static_cast<int>(layout.shapes.size()); ++s) piles.push_back(PileTiles(layout, s));
  return Joined(piles);
}

std::string LevelRepeats::LeadFigure(const LevelLayout& layout) {
  if (layout.shapes.empty()) return "";
  const int named = layout.shapes.front().layout;
  if (named >= 0 && named < static_cast<int>(layout.shapeNames.size())) return layout.shapeNames[named];
  return PileTiles(layout, 0);
}

bool LevelRepeats::Repeats(const Level& candidate, const std::vector<Level>& others) {
  const std::string places = PilesAndPlaces(candidate.layout), set = PileSet(candidate.layout);
  return std::any_of(others.begin(), others.end(), [&](const Level& o) {
    return PilesAndPlaces(o.layout) == places || (EasyNeighbours(candidate, o) && PileSet(o.layout) == set);
  });
}

LevelRepeats::Counts LevelRepeats::Count(const std::vector<Level>& levels) {
  Counts counts;
  std::vector<std::string> places, sets;
  for (const Level& l : levels) places.push_back(PilesAndPlaces(l.layout)), sets.push_back(PileSet(l.layout));
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (std::size_t j = i + 1; j < levels.size(); ++j) {
      const std::string pair = TableName::Label(levels[i].difficulty, levels[i].level) + " and " +
                               TableName::Label(levels[j].difficulty, levels[j].level);
      if (places[i] == places[j]) {
        ++counts.samePilesAndPlaces;
        counts.findings.push_back(pair + " hold the same piles in the same places");
      } else if (EasyNeighbours(levels[i], levels[j]) && sets[i] == sets[j]) {
        ++counts.easyPileSets;
        counts.findings.push_back(pair + " share their whole set of piles");
      }
    }
  // The hard levels' lead figures in level order.
  std::map<int, std::string> leads;
  for (const Level& l : levels)
    if (l.difficulty != 0) leads[l.level] = LeadFigure(l.layout);
  std::map<std::string, int> lastLed;
  for (const auto& [level, figure] : leads) {
    const auto it = lastLed.find(figure);
    if (it != lastLed.end() && level - it->second <= kFigureGap) {
      ++counts.figuresAgain;
      counts.findings.push_back(TableName::Label(1, level) + " leads with the " + figure + " of " + TableName::Label(1, it->second));
    }
    lastLed[figure] = level;
  }
  counts.leadFigures = static_cast<int>(lastLed.size());
  if (leads.size() >= kLeastFigures && counts.leadFigures < kLeastFigures)
    counts.findings.push_back("the hard levels lead with " + std::to_string(counts.leadFigures) +
                              " figures, fewer than " + std::to_string(kLeastFigures));
  return counts;
}

}  // namespace levels
