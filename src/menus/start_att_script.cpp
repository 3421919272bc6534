#include "menus/start_att_script.h"

#include "engine/core/engine.h"

void StartAttScript::Start() { StartTime = 0.1f; }

void StartAttScript::Update() {
  if (StartTime <= 0.0f) return;
  StartTime -= engine().time().deltaTime;
  if (StartTime <= 0.0f) Start1();
}

void StartAttScript::Start1() { engine().loadScene("Start"); }
