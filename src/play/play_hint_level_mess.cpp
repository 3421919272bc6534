#include "play/play_hint_level_mess.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "state/game_texts.h"

bool PlayHintLevelMess::StartFlag = false;
std::string PlayHintLevelMess::String;

namespace {

const eng::Vec3 kRestPosition{-100.0f, -92.0f, 210.0f};
const eng::Vec3 kDropPosition{-100.0f, -97.0f, 210.0f};
constexpr float kDropSpeed = 4.5f;
constexpr float kRiseSpeed = 7.0f;

}  // namespace

void PlayHintLevelMess::ResetStatics() {
  StartFlag = false;
  String.clear();
}

std::string PlayHintLevelMess::LevelTitle(int diff, int level) {
  return Filled(diff != 0 ? Tr("Hard level %s") : Tr("Level %s"), std::to_string(level + 1));
}

void PlayHintLevelMess::Start() {
  LevelMessText1 = engine().find("LevelMess");
  LevelMessTextMesh1 = LevelMessText1 ? LevelMessText1->getComponent<eng::TextMesh>() : nullptr;
}

void PlayHintLevelMess::Update() {
  const float t = engine().time().deltaTime;
  if (StartFlag) {
    StartFlag = false;
    RunStep = 1000;
  }
  if (RunTime >= 0.0f) RunTime -= t;
  eng::GameObject* self = gameObject();
  switch (RunStep) {
    case 1000:
      if (LevelMessTextMesh1) LevelMessTextMesh1->text = String;
      self->setPosition(kRestPosition);
      RunTime = 1.75f;
      NewPos = kDropPosition;
      RunStep = 1001;
      break;
    case 1001:
      self->setPosition(eng::MoveTowards(self->position(), NewPos, kDropSpeed * t));
      if (RunTime <= 0.0f) {
        RunTime = 1.0f;
        NewPos = kRestPosition;
        RunStep = 1002;
      }
      break;
    case 1002:
      self->setPosition(eng::MoveTowards(self->position(), NewPos, kRiseSpeed * t));
      if (RunTime <= 0.0f) {
        RunTime = 1.0f;
        RunStep = 1003;
      }
      break;
    default:
      break;
  }
}
