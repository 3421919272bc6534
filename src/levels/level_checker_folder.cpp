// LevelChecker: the scan of a whole LevelTab folder by the catalogue, for the command line.
#include <filesystem>
#include <set>

#include "engine/platform/system.h"
#include "levels/level_checker.h"
#include "levels/level_layout.h"
#include "levels/level_repeats.h"
#include "levels/level_text.h"
#include "levels/level_writer.h"
#include "levels/table_name.h"

namespace levels {

namespace {

constexpr int kLevels = 180;

bool ReadFile(const std::string& path, std::string& text) {
  std::optional<std::string> read = eng::ReadTextFile(path, level_text::kMaxFileBytes);
  if (read) text = std::move(*read);
  return read.has_value();
}

std::string LevelLabel(int difficulty, int level) {
  return TableName::Label(difficulty, level) + " " + TableName::LevelName(difficulty, level);
}

}  // namespace

CheckSummary LevelChecker::CheckFolder(const std::string& root, std::ostream& out) {
  CheckSummary summary;
  auto report = [&](Problem kind, const std::string& line) {
    out << line << "\n";
    summary.findings.push_back({kind, line});
    ++summary.problems;
  };
  std::set<std::string> expected;
  std::vector<LevelRepeats::Level> read;
  for (int difficulty = 0; difficulty < 2; ++difficulty)
    for (int level = 0; level < kLevels; ++level) {
      const std::string& name = TableName::LevelName(difficulty, level);
      const std::string label = LevelLabel(difficulty, level);
      const std::string paths[2] = {LevelWriter::LevelPath(root, difficulty, name),
                                    LevelWriter::ShapePath(root, difficulty, name)};
      std::string texts[2];
      bool both = true;
      for (int k = 0; k < 2; ++k) {
        expected.insert(std::filesystem::path(paths[k]).lexically_normal().string());
        if (ReadFile(paths[k], texts[k])) {
          ++summary.files;
        } else {
          report(Problem::Unresolved, label + ": " + paths[k] + " not found");
          both = false;
        }
      }
      if (!both) continue;
      ++summary.levels;
      int tiles = 0;
      for (const Finding& f : CheckTexts(texts[0], texts[1], &tiles)) report(f.kind, label + ": " + f.text);
      summary.tiles += tiles;
      read.push_back({difficulty, level, LevelLayout::FromTexts(texts[0], texts[1])});
    }
  const LevelRepeats::Counts repeats = LevelRepeats::Count(read);
  for (const std::string& line : repeats.findings) report(Problem::Repeated, line);
  summary.leadFigures = repeats.leadFigures;
  for (const char* folder : {"MjE_level", "MjE_shape", "MjH_level", "MjH_shape"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder, error)) {
      const std::string path = entry.path().lexically_normal().string();
      if (expected.count(path)) continue;
      report(Problem::NotInCatalogue, path + ": not a catalogue name");
    }
  }
  out << "repeats: " << repeats.samePilesAndPlaces << " pairs of levels with the same piles in the same places, "
      << repeats.easyPileSets << " pairs of easy levels within " << LevelRepeats::kEasyGap
      << " sharing a whole set of piles; the hard levels lead with " << repeats.leadFigures << " figures, "
      << repeats.figuresAgain << " of them again within " << LevelRepeats::kFigureGap << " levels\n";
  out << "checked " << summary.files << " files, " << summary.levels << " levels, " << summary.tiles << " tiles: "
      << summary.problems << (summary.problems == 1 ? " problem\n" : " problems\n");
  return summary;
}

}  // namespace levels
