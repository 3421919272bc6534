#include "effects/time_bar_script.h"

#include <algorithm>

#include "state/start_state.h"

void TimeBarScript::Start() {
  Status = 1;
  TimeBarRunTime = 0.0f;
}

void TimeBarScript::Update() {
  const float f = (StartState::StartTimeOrg - StartState::StartTime) / StartState::StartTimeOrg;
  SetFill(f);
}

bool TimeBarScript::UpdateData(float dtime) {
  TimeBarRunTime += dtime;
  const float fill = std::min(TimeBarRunTime / 7.0f, 1.0f);
  SetFill(fill);
  return fill >= 0.99f;
}

void TimeBarScript::SetFill(float fraction) {
  eng::Vec3 scale = gameObject()->localScale();
  scale.x = std::min(fraction, 1.0f);
  gameObject()->setLocalScale(scale);
}
