#include "play/first_play_guide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "levels/play_layout.h"
#include "menus/device_text.h"
#include "play/play_script.h"
#include "state/game_texts.h"
#include "state/start_state.h"

namespace {

// Each step in the words of the device played with last: a tap, the keyboard, a game controller.
const DeviceText::Texts kStepTexts[FirstPlayGuide::kSteps] = {
    {N_("Tap a tile that nothing covers:\nit flies into the tray below."),
     N_("The ring marks a tile you can take: the arrow\nkeys move it, Enter takes it into the tray below."),
     N_("The ring marks a tile you can take: the D-pad\nmoves it, A takes it into the tray below.")},
    {N_("Three equal faces in the tray match and leave.\nSix tiles with no three alike lose the level."),
     N_("Three equal faces in the tray match and leave.\nSix tiles with no three alike lose the level."),
     N_("Three equal faces in the tray match and leave.\nSix tiles with no three alike lose the level.")},
    {N_("Drag to turn the pile, pinch or scroll to zoom.\nWith more piles, tap a dim one to light it."),
     N_("W A S D turn the pile, + and − zoom.\nWith more piles, Tab lights the next one."),
     N_("The right stick turns the pile, the triggers zoom.\nWith more piles, LB and RB light another.")}};
constexpr float kPulseRate = 2.2f;  // breaths per second of the marks

void Show(eng::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->setActive(on);
}

void PlaceAt(eng::GameObject* object, eng::Vec2 at, float scale) {
  if (!object) return;
  object->setLocalPosition({at.x, at.y, 0.0f});
  object->setLocalScale({scale, scale, 1.0f});
}

}  // namespace

void FirstPlayGuide::Start() {
  play_ = engine().scene().findAll<PlayScript>().empty() ? nullptr : engine().scene().findAll<PlayScript>().front();
  eng::GameObject* scripts = engine().find("Scripts");
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  Show(Panel, false);
}

// Level E-1 only, once play has begun, never after it was done.
bool FirstPlayGuide::Due() const {
  return !over_ && play_ && board_ && play_->SelDiff0 == 0 && play_->SelLevel0 == 0 && play_->RunStep == 2102 &&
         play_->GameOverType == 0 && engine().prefs().getInt(kKey) == 0;
}

void FirstPlayGuide::Update() {
  if (step_ == 0) {
    if (Due()) ShowStep(1);
    return;
  }
  if (!play_ || play_->GameOverType != 0) {
    // The level ended first: the guide steps aside, to come back on the next E-1.
    step_ = 0;
    over_ = true;
    Show(Panel, false);
    return;
  }
  if (step_ == 1 && MakeCube::TakenAmount > takenAtStep_) ShowStep(2);
  pulse_ += engine().time().deltaTime;
  PlaceMarks();
}

void FirstPlayGuide::OnButtonNext() {
  if (step_ >= kSteps) Finish();
  else if (step_ > 0) ShowStep(step_ + 1);
}

void FirstPlayGuide::OnButtonSkip() {
  if (step_ > 0) Finish();
}

void FirstPlayGuide::ShowStep(int step) {
  step_ = step;
  takenAtStep_ = MakeCube::TakenAmount;
  Show(Panel, true);
  if (Text)
    if (auto* words = Text->gameObject()->getComponent<DeviceText>()) words->Show(kStepTexts[step - 1]);
  if (NextText) NextText->text = step < kSteps ? TrC("guide step", "Next") : Tr("Got it");
  if (StepText) StepText->text = std::to_string(step) + " / " + std::to_string(kSteps);
  engine().log().line("Guide step " + std::to_string(step));
  PlaceMarks();
}

void FirstPlayGuide::Finish() {
  step_ = 0;
  over_ = true;
  engine().prefs().setInt(kKey, 1);
  Show(Panel, false);
  engine().log().line("Guide done");
}

eng::Vec2 FirstPlayGuide::OnCanvas(const eng::Vec3& world) const {
  const eng::UiFrame frame = eng::UiFrame::Of(engine().screenSize());
  if (!play_ || !play_->_camPlayer) return eng::Vec2(0.0f);
  const eng::Vec3 pixel = play_->_camPlayer->worldToScreenPoint(world);
  return (eng::Vec2(pixel) - frame.screen * 0.5f) / frame.unit;
}

// The card over the top of the HUD, which waits while the guide speaks, and never
// over the pile; in landscape, where the top bar is short, over the tray except
// while it speaks of the tray. The marks breathe on what it speaks of.
void FirstPlayGuide::PlaceMarks() {
  const eng::UiFrame frame = eng::UiFrame::Of(engine().screenSize());
  const play_layout::Places places = play_layout::PlacesFor(frame, play_layout::TallScreenShift(frame.screen) / frame.unit);
  const float width = places.areaRight - places.areaLeft;
  const float card = std::min(frame.touchScale(kButtonHeight), (width - 40.0f) / kCardSize.x);
  const float half = kCardSize.y * 0.5f * card;
  const bool low = frame.landscape && step_ != 2;
  const float y = low ? frame.bottom() + 20.0f + half : frame.top() - 30.0f - half;
  PlaceAt(Card, {(places.areaLeft + places.areaRight) * 0.5f, y}, card);
  const float breath = 1.0f + 0.08f * std::sin(pulse_ * kPulseRate * 6.2831853f);
  Show(Highlight, step_ == 2);
  PlaceAt(Highlight, places.tray, places.trayScale * breath);
  eng::Vec3 target{0.0f};
  bool ring = false;
  if (step_ == 1) {
    const std::vector<int> takeable = board_ ? board_->TakeableTiles() : std::vector<int>{};
    if (!takeable.empty() && board_->Cells[takeable.front()].Cobj) {
      target = board_->Cells[takeable.front()].Cobj->position();
      ring = true;
    }
  } else if (step_ == 3) {
    if (eng::GameObject* look = engine().find("MastTargetObj/CameraLookPoint")) {
      target = look->position();
      ring = true;
    }
  }
  Show(Ring, ring);
  Show(Hand, ring && step_ == 1);
  if (!ring) return;
  const eng::Vec2 at = OnCanvas(target);
  PlaceAt(Ring, at, (step_ == 3 ? 3.2f : 1.0f) * breath);
  // The hand points at the tile from the side away from the card.
  PlaceAt(Hand, at + eng::Vec2(40.0f, low ? 110.0f : -110.0f), 1.0f);
  if (auto* hand = Hand ? Hand->getComponent<eng::UiText>() : nullptr) hand->text = low ? "👇" : "👆";
}
