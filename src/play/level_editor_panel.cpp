// LevelEditor: the editor panel's lines, the last save and the level tools' verdict.
#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/platform/system.h"
#include "engine/ui/ui.h"
#include "levels/level_text.h"
#include "play/level_editor.h"

namespace {

constexpr const char* kPanel = "UiPanel/MenuPanel/Canvas/EditorMode/";
const eng::Color kPlain{0.93f, 0.96f, 0.96f, 1.0f};
const eng::Color kGood{0.55f, 0.92f, 0.62f, 1.0f};
const eng::Color kWarning{1.0f, 0.74f, 0.36f, 1.0f};
const eng::Color kRefused{1.0f, 0.55f, 0.48f, 1.0f};
const eng::Color kQuiet{0.62f, 0.74f, 0.76f, 1.0f};
// Below this share of deals won, a level is too hard for most players.
constexpr int kFairPercent = 50;

// "05000,01000,07500," as "X 05000   Y 01000   Z 07500".
std::string Fields(const char* caption, const std::string& written) {
  std::string line = caption;
  const char* axes[3] = {"X ", "Y ", "Z "};
  std::size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = written.find(',', start);
    line += std::string("   ") + axes[k] + written.substr(start, comma - start);
    start = comma + 1;
  }
  return line;
}

void Show(eng::UiText* widget, const std::string& text, eng::Color color) {
  if (!widget) return;
  if (widget->text != text) widget->text = text;
  widget->color = color;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

void LevelEditor::FindPanel() {
  auto text = [this](const char* name) {
    eng::GameObject* object = engine().find(std::string(kPanel) + name);
    return object ? object->getComponent<eng::UiText>() : nullptr;
  };
  textTitle_ = text("TextTitle");
  textShape_ = text("TextShape");
  textPlace_ = text("TextPlace");
  textTurn_ = text("TextTurn");
  textSave_ = text("TextSave");
  textVerdict_ = text("TextVerdict");
  textProblem_ = text("TextProblem");
}

// The level as loaded is judged once it stands; each written save is judged anew.
void LevelEditor::WatchLevel() {
  if (!board_) return;
  if (!appraisedLoad_ && board_->LevelBuilt()) {
    appraisedLoad_ = true;
    verdictOfSave_ = false;
    Appraise(board_->SourceText(board_->BuiltLevel(), false));
  }
  const MakeCube::EditorSaveReport& save = board_->LastEditorSave;
  if (save.attempts != seenSaves_) {
    seenSaves_ = save.attempts;
    if (save.written) {
      unsaved_ = false;
      verdictOfSave_ = true;
      const std::optional<std::string> saved = eng::ReadTextFile(MakeCube::EditorLevelFile, level_text::kMaxFileBytes);
      if (saved) Appraise(*saved);
      else appraisalTrouble_ = std::string("Cannot read ") + MakeCube::EditorLevelFile + " back to check it.";
    }
  }
  if (std::optional<LevelAppraisal::Verdict> verdict = appraisal_.Take()) verdict_ = std::move(verdict);
}

// Against the shape text the board built from: the working file, or the packaged level's own.
void LevelEditor::Appraise(const std::string& levelText) {
  appraisalTrouble_.clear();
  verdict_.reset();
  appraisal_.Start(levelText, board_->SourceText(board_->BuiltLevel(), true));
}

void LevelEditor::OnGUI() {
  Show(textTitle_, std::string("LEVEL EDITOR  ·  ") + MakeCube::EditorLevelFile + (unsaved_ ? "  ·  moved, not saved" : ""),
       unsaved_ ? kWarning : eng::Color{1.0f, 0.83f, 0.42f, 1.0f});
  Show(textShape_, ShapeLine(), kPlain);
  const eng::GameObject* anchor = Anchor(selected_);
  const bool below = anchor && !MakeCube::UnsavablePlace(selected_, anchor->localPosition()).empty();
  Show(textPlace_, anchor ? Fields("Place", MakeCube::PositionToString(anchor->localPosition())) : "",
       below ? kRefused : kQuiet);
  Show(textTurn_, anchor ? Fields("Turn ", MakeCube::RotateToString(anchor->localEulerAngles())) : "", kQuiet);
  const MakeCube::EditorSaveReport* save = board_ ? &board_->LastEditorSave : nullptr;
  Show(textSave_, save ? save->note : "", save && !save->written ? kRefused : kPlain);
  ShowVerdict();
}

std::string LevelEditor::ShapeLine() const {
  if (!Anchor(selected_)) return "Tap a pile to choose it";
  int tiles = 0;
  for (int t = 0; t < MakeCube::CardDefAmount && t < static_cast<int>(board_->Cells.size()); ++t)
    tiles += board_->Cells[t].Sid == selected_ ? 1 : 0;
  return "Shape " + std::to_string(selected_) + "  ·  layout " + std::to_string(board_->SegmentInfo[selected_][2]) +
         "  ·  " + Plural(tiles, "tile", "tiles");
}

void LevelEditor::ShowVerdict() {
  const char* whose = verdictOfSave_ ? "Saved level: " : "Level as loaded: ";
  if (!appraisalTrouble_.empty()) {
    Show(textVerdict_, appraisalTrouble_, kRefused);
    Show(textProblem_, "", kQuiet);
    return;
  }
  if (!verdict_) {
    Show(textVerdict_, appraisal_.Running() ? std::string(whose) + "checking and solving…" : "", kQuiet);
    Show(textProblem_, "", kQuiet);
    return;
  }
  const LevelAppraisal::Verdict& v = *verdict_;
  const std::string check = v.problems.empty() ? "check passed" : Plural(static_cast<int>(v.problems.size()), "problem", "problems");
  const std::string rate = v.deals > 0 ? "won " + std::to_string(v.wins) + " of " + std::to_string(v.deals) +
                                             " deals (" + std::to_string(v.winPercent()) + "%)"
                                       : "nothing to play";
  const bool fair = v.problems.empty() && v.deals > 0 && v.winPercent() >= kFairPercent;
  Show(textVerdict_, whose + check + "  ·  " + rate, fair ? kGood : kWarning);
  Show(textProblem_, v.problems.empty() ? "" : v.problems.front(), kWarning);
}
