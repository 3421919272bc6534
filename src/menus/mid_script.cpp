#include "menus/mid_script.h"

#include "engine/core/engine.h"

int MidScript::RunStep = 0;

void MidScript::ResetStatics() { RunStep = 0; }

void MidScript::Start() {
  StepCount = 0.01f;
  RunStep = 0;
}

void MidScript::Update() {
  if (StepCount >= 0.0f) StepCount -= engine().time().deltaTime;
  if (RunStep == 1) {
    RunStep = 2;
    engine().loadScene("MainGame");
  } else if (RunStep == 0 && StepCount <= 0.0f) {
    RunStep = 1;
  }
}
