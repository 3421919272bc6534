// LevelLayout: a packaged level read from a LevelTab folder by the catalogue, and a planned one as
// it will read once written: for the command line.
#include "engine/platform/system.h"
#include "levels/level_layout.h"
#include "levels/level_text.h"
#include "levels/level_writer.h"
#include "levels/table_name.h"

namespace levels {

LevelLayout LevelLayout::FromPlan(const LevelPlan& plan) {
  return FromTexts(LevelWriter::LevelText(plan), LevelWriter::ShapeText(plan));
}

bool LevelLayout::FromFolder(const std::string& root, int difficulty, int level, LevelLayout& out) {
  const std::string& name = TableName::LevelName(difficulty, level);
  const std::optional<std::string> levelText =
      eng::ReadTextFile(LevelWriter::LevelPath(root, difficulty, name), level_text::kMaxFileBytes);
  const std::optional<std::string> shapeText =
      eng::ReadTextFile(LevelWriter::ShapePath(root, difficulty, name), level_text::kMaxFileBytes);
  if (!levelText || !shapeText) return false;
  out = FromTexts(*levelText, *shapeText);
  return true;
}

}  // namespace levels
