#pragma once
// The sliding record and game-over texts: a new record slides to its place,
// holds, drops away and is gone after 5.5 s; a game-over text slides to its
// place and stays. Requests come as named messages ("CreateNewRecord",
// "CreateGameOver", "DestroyGameOver").
#include <string>

#include "engine/core/object.h"

class TextProc : public eng::Behaviour {
 public:
  eng::Vec2 NewRecordObjSpeed{10.0f, 10.0f};
  std::string NewRecordObj;  // template path
  eng::Vec3 NewRecordObjStartPosition{0.0f, 0.0f, -8.0f};
  eng::Vec3 NewRecordObjEndPosition{0.0f, 0.0f, -8.0f};
  eng::Vec2 GemaOverObjSpeed{10.0f, 10.0f};
  std::string GemaOverObj;  // template path
  eng::Vec3 GemaOverObjStartPosition{0.0f, 0.0f, -8.0f};
  eng::Vec3 GemaOverObjEndPosition{0.0f, 0.0f, -8.0f};
  // The texts stand at their places at once and the record goes without dropping away (a setting).
  bool ReducedMotion = false;

  TextProc();
  // First frame: the record clock at 0.
  void Start() override;
  // Every frame: the live copies slide, hold and leave.
  void Update() override;

  void CreateNewRecord(const std::string& sDir);
  void CreateGameOver(const std::string& sDir);
  void DestroyGameOver(const std::string& sDir);

  eng::GameObject* newRecordCopy() const { return Live(childNewRecordObj); }
  eng::GameObject* gameOverCopy() const { return Live(childGemaOverObj); }

 private:
  eng::GameObject* Live(eng::GameObject* copy) const;
  void UpdateNewRecord(eng::GameObject& copy, float t);
  void UpdateGameOver(eng::GameObject& copy, float t);

  eng::GameObject* childNewRecordObj = nullptr;
  eng::GameObject* childGemaOverObj = nullptr;
  float NewRecordCurrentTime = 0.0f;
  eng::Quat quatAng{1.0f, 0.0f, 0.0f, 0.0f};  // nothing turns the copies
};
