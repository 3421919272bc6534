#include "play/text_proc.h"

#include <cmath>

#include "engine/core/engine.h"
#include "menus/game_settings.h"

namespace {

constexpr float kArriveTime = 1.0f;
constexpr float kLeaveTime = 3.0f;
constexpr float kGoneTime = 5.5f;

// One coordinate a step toward its target from either side, never past it.
float Approach(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

TextProc::TextProc() {
  OnMessage("CreateNewRecord", [this](const eng::MessageArg& arg) { CreateNewRecord(eng::ArgString(arg)); });
  OnMessage("CreateGameOver", [this](const eng::MessageArg& arg) { CreateGameOver(eng::ArgString(arg)); });
  OnMessage("DestroyGameOver", [this](const eng::MessageArg& arg) { DestroyGameOver(eng::ArgString(arg)); });
}

void TextProc::Start() {
  NewRecordCurrentTime = 0.0f;
  ReducedMotion = GameSettings::ReducedMotion(engine().prefs());
}

eng::GameObject* TextProc::Live(eng::GameObject* copy) const {
  return gameObject()->scene().contains(copy) && !copy->destroyed() ? copy : nullptr;
}

void TextProc::CreateNewRecord(const std::string&) {
  engine().log().line("Create new record text!\n");
  childNewRecordObj = gameObject()->scene().instantiate(NewRecordObj);
  if (!childNewRecordObj) return;
  childNewRecordObj->setPosition(ReducedMotion ? NewRecordObjEndPosition : NewRecordObjStartPosition);
  childNewRecordObj->setRotation(quatAng);
}

void TextProc::CreateGameOver(const std::string&) {
  engine().log().line("Create game over!\n");
  childGemaOverObj = gameObject()->scene().instantiate(GemaOverObj);
  if (!childGemaOverObj) return;
  childGemaOverObj->setPosition(ReducedMotion ? GemaOverObjEndPosition : GemaOverObjStartPosition);
  childGemaOverObj->setRotation(quatAng);
}

void TextProc::DestroyGameOver(const std::string&) {
  if (eng::GameObject* copy = Live(childGemaOverObj)) gameObject()->scene().destroy(copy);
}

void TextProc::Update() {
  const float t = engine().time().deltaTime;
  if (eng::GameObject* copy = Live(childNewRecordObj)) UpdateNewRecord(*copy, t);
  if (eng::GameObject* copy = Live(childGemaOverObj)) UpdateGameOver(*copy, t);
}

// Slides up or down onto its place within the first second, holds until 3 s,
// then drops away and is destroyed at 5.5 s; with reduced motion it only stands
// there, and goes at 3 s.
void TextProc::UpdateNewRecord(eng::GameObject& copy, float t) {
  NewRecordCurrentTime += t;
  if (NewRecordCurrentTime < kArriveTime) {
    engine().log().line("p1!\n");
    const eng::Vec3 p = copy.position();
    const float y = Approach(p.y, NewRecordObjEndPosition.y, NewRecordObjSpeed.y * t);
    copy.setPosition(y == NewRecordObjEndPosition.y ? NewRecordObjEndPosition : eng::Vec3(p.x, y, p.z));
  } else if (NewRecordCurrentTime > (ReducedMotion ? kLeaveTime : kGoneTime)) {
    engine().log().line("p3!\n");
    gameObject()->scene().destroy(&copy);
  } else if (NewRecordCurrentTime > kLeaveTime) {
    engine().log().line("p2!\n");
    copy.translate({0.0f, -NewRecordObjSpeed.y * t, 0.0f});
  }
}

// Slides onto its place from whichever side it starts and stays there.
void TextProc::UpdateGameOver(eng::GameObject& copy, float t) {
  const eng::Vec3 p = copy.position();
  const eng::Vec3& end = GemaOverObjEndPosition;
  const eng::Vec3 next{Approach(p.x, end.x, GemaOverObjSpeed.x * t), Approach(p.y, end.y, GemaOverObjSpeed.y * t), p.z};
  copy.setPosition(next.x == end.x && next.y == end.y ? end : next);
}
