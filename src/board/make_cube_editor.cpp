// MakeCube: the level editor's save and load of the working level file.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "state/menu_state.h"

namespace {

// The game's platforms all end their text lines with a line feed.
constexpr const char* kLineEnd = "\n";
constexpr const char* kTerminatorLine = "\"999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,\"+";
constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};

// "{0:Dn}": at least `width` digits with leading zeros, a minus sign before the digits of a negative number.
std::string Padded(int n, int width) {
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(n)));
  const std::size_t zeros = digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0;
  return std::string(n < 0 ? "-" : "") + std::string(zeros, '0') + digits;
}

// Single precision throughout, as the engine hands the angles over.
int AngleField(float angle) {
  float a = angle + 0.01f;
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  // An angle never comes this far from the engine; clamped all the same, so the cast is defined.
  return static_cast<int>(std::clamp(a * 10.0f, -1e9f, 1e9f));
}

std::string EulerText(const eng::Vec3& euler) {
  char text[64];
  // Adding 0 turns a negative zero into a plain one.
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", euler.x + 0.0f, euler.y + 0.0f, euler.z + 0.0f);
  return text;
}

std::string Units(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The farthest a place is written out: up to here single precision still holds its hundredths.
constexpr float kFarthestPlace = 99999.99f;

// A pile not turned since it was loaded keeps the file's own angles: read back from its
// rotation they would come out as another triple for the same turn ((180, 180, 0) as (0, 0, 180)).
std::string AngleFields(const std::vector<int>& row, const eng::GameObject& anchor) {
  const eng::Vec3 loaded = eng::Vec3(row[6], row[7], row[8]) * 0.1f;
  const float same = std::fabs(glm::dot(eng::QuatFromEuler(loaded), anchor.localRotation()));
  if (same < 1.0f - 1e-6f) return MakeCube::RotateToString(anchor.localEulerAngles());
  std::string text;
  for (int k = 6; k < 9; ++k) text += Padded(row[k], 4) + ",";
  return text;
}

// One shape line: its tag, second field and layout as loaded, then the anchor's placement.
std::string ShapeLine(const std::vector<int>& row, const eng::GameObject& anchor) {
  std::string line = "\"";
  for (int c = 0; c < 3; ++c) line += Padded(row[c], 3) + ",";
  return line + MakeCube::PositionToString(anchor.localPosition()) + AngleFields(row, anchor) + "000,000,000,\"+";
}

}  // namespace

// Clamped into an int's range, so even an absurd place converts without undefined behaviour
// (UnsavablePlace refuses it before anything is written).
int MakeCube::PositionField(float coordinate) {
  const float n = (coordinate + 0.004f) * 100.0f;
  if (std::isnan(n)) return 0;
  return static_cast<int>(std::clamp(n, static_cast<float>(INT_MIN), 2147483520.0f));  // the last float under 2^31
}

std::string MakeCube::PositionToString(const eng::Vec3& pos) {
  std::string text;
  for (int k = 0; k < 3; ++k) text += Padded(PositionField(pos[k]), 5) + ",";
  return text;
}

std::string MakeCube::RotateToString(const eng::Vec3& rot) {
  std::string text;
  for (int k = 0; k < 3; ++k) text += Padded(AngleField(rot[k]), 4) + ",";
  return text;
}

// The reader drops a minus sign, so a negative coordinate would come back on the other side of the origin;
// beyond the farthest place the file would no longer hold the hundredths (or an int the number).
std::string MakeCube::UnsavablePlace(int shape, const eng::Vec3& pos) {
  const std::string what = "Not saved: shape " + std::to_string(shape) + " at ";
  for (int k = 0; k < 3; ++k) {
    if (!(std::fabs(pos[k]) <= kFarthestPlace))
      return what + kAxisNames[k] + " " + Units(pos[k]) + " is farther out than the file holds (" +
             Units(kFarthestPlace) + "). Move the pile nearer first.";
    if (PositionField(pos[k]) < 0)
      return what + kAxisNames[k] + " " + Units(pos[k]) + ". Move the pile to a positive place first.";
  }
  return "";
}

// Every anchor in shape order up to the first missing number; nothing is written
// when one of them cannot be, and the old file stays until the new one is whole.
void MakeCube::EditorSave(int rei) {
  eng::Log& log = engine().log();
  log.line("EditorSaveData");
  ++LastEditorSave.attempts;
  LastEditorSave.written = false;
  std::string text;
  int shapes = 0;
  for (; shapes < MjMastMax && shapes < SegmentRows; ++shapes) {
    const eng::GameObject* anchor = engine().find("MjMastObj/PMjMast:" + std::to_string(shapes));
    if (!anchor) break;
    log.line("pobj.transform.localEulerAngles " + EulerText(anchor->localEulerAngles()));
    const std::string refusal = UnsavablePlace(shapes, anchor->localPosition());
    if (!refusal.empty()) {
      log.line("EditorSave refused: " + refusal);
      LastEditorSave.note = refusal;
      return;
    }
    text += ShapeLine(SegmentInfo[shapes], *anchor) + kLineEnd;
  }
  text += std::string(kTerminatorLine) + kLineEnd;
  if (!eng::WriteTextFile(EditorLevelFile, text)) {
    log.line("EditorSave cannot write " + std::string(EditorLevelFile));
    LastEditorSave.note = std::string("Not saved: cannot write ") + EditorLevelFile + " (the old file is kept).";
    return;
  }
  LastEditorSave.written = true;
  LastEditorSave.note = "Saved " + std::to_string(shapes) + (shapes == 1 ? " shape to " : " shapes to ") +
                        EditorLevelFile + ".";
}

void MakeCube::EditorLoad(int req) {
  engine().log().line("EditorLoad");
  MenuState::SelContinue = false;
  engine().loadScene(engine().sceneName());
}
