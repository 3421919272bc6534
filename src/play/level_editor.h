#pragma once
// The level editor's hands in the play scene (editor mode only): a tap chooses a
// pile, which glows golden and becomes the pile the camera orbits; a drag on the
// ground, the arrow keys and PageUp/PageDown move it by steps of the level
// file's resolution; keys turn it; moves are undone one by one. The editor
// panel shows the pile's place in the file's units, what the last save did and
// the level tools' verdict on the saved level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "play/level_appraisal.h"

namespace eng {
class Camera;
class UiText;
struct Material;
}  // namespace eng
class MakeCube;
class ShapeFramer;

class LevelEditor : public eng::Behaviour {
 public:
  static constexpr float kMoveStep = 0.01f;  // the file keeps places in hundredths of a unit
  static constexpr int kShiftSteps = 10;
  static constexpr float kTurnStep = 90.0f;
  static constexpr float kTurnShiftStep = 15.0f;
  static constexpr float kTurnFineStep = 0.1f;  // the file keeps angles in tenths of a degree
  static constexpr int kUndoDepth = 200;

  // --- set in the scene ---
  eng::Camera* Camera = nullptr;

  // First frame: finds the board, the camera's look point and the panel; a first verdict on the working files.
  void Start() override;
  // Every frame: a drag in progress, the pile's glow, the last save and the verdict.
  void Update() override;
  // Every GUI pass: the panel's lines.
  void OnGUI() override;

  // A press on a tile, from the play controller's pick: true when the editor takes the press.
  bool GrabPile(const eng::RaycastHit& hit, eng::Vec2 pointer);
  // Drops a press in progress, as a dialog opens over the board.
  void DropGrab();
  // The editor's keys, while the board takes input: true when it used PageUp or PageDown.
  bool CheckKeys();
  // Undo button and Backspace: the last move or turn taken back.
  void OnButtonUndo();

  // Chooses shape `shape` (-1: none) and makes it the pile the camera orbits.
  void Select(int shape);
  int Selected() const { return selected_; }
  int UndoDepth() const { return static_cast<int>(undo_.size()); }
  bool Unsaved() const { return unsaved_; }
  // The verdict on the level as loaded or as last saved, once the worker is done.
  const std::optional<LevelAppraisal::Verdict>& Verdict() const { return verdict_; }
  bool Appraising() const { return appraisal_.Running(); }

 private:
  struct Placement {
    int shape = -1;
    eng::Vec3 position{0.0f};
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Grab {
    int shape = -1;
    eng::Vec2 pixel{0.0f};     // where the press landed
    eng::Vec3 point{0.0f};     // the world point of the tile under it: the drag plane goes through it
    eng::Vec3 anchorStart{0.0f};  // the anchor's world position at the press
    bool dragging = false;
  };

  eng::GameObject* Anchor(int shape) const;
  const eng::GameObject* AnyTile(int shape) const;
  // The glow and the panel follow shape `shape`; the camera stays where it is.
  void Choose(int shape);
  void Remember(int shape);
  void FollowDrag();
  void EndGrab();
  void HoldCamera(bool hold);
  void Place(eng::GameObject& anchor, const eng::Vec3& localPosition);
  void Move(int axis, int steps);
  void Turn(int axis, float degrees);
  int GroundAxis(bool forward, int& sign) const;
  // One step of a key (`first`: the press itself, not a repeat); false when it had nothing to act on.
  bool StepKey(eng::Key key, bool first);
  void BuildTint();
  void FindPanel();
  void WatchLevel();
  void Appraise(const std::string& levelText);
  std::string ShapeLine() const;
  void ShowVerdict();

  MakeCube* board_ = nullptr;
  ShapeFramer* framer_ = nullptr;
  float framerRate_ = 0.0f;
  int selected_ = -1;
  std::optional<Grab> grab_;
  std::vector<Placement> undo_;
  bool unsaved_ = false;
  eng::Key heldKey_ = eng::Key::None;  // the step key being held, for its repeats
  float repeatTime_ = 0.0f;
  std::vector<eng::GameObject*> tint_;  // the skins over the chosen pile's tiles
  std::shared_ptr<eng::Material> tintMaterial_;
  float glowTime_ = 0.0f;
  int seenSaves_ = 0;
  bool appraisedLoad_ = false;
  bool verdictOfSave_ = false;
  std::optional<LevelAppraisal::Verdict> verdict_;
  std::string appraisalTrouble_;
  LevelAppraisal appraisal_;

  eng::UiText* textTitle_ = nullptr;
  eng::UiText* textShape_ = nullptr;
  eng::UiText* textPlace_ = nullptr;
  eng::UiText* textTurn_ = nullptr;
  eng::UiText* textSave_ = nullptr;
  eng::UiText* textVerdict_ = nullptr;
  eng::UiText* textProblem_ = nullptr;
};
