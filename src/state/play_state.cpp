#include "state/play_state.h"

bool PlayState::EDITOR_MODE = false;
int PlayState::PlayAudioIndex = 0;
bool PlayState::LockStatusFlag = false;
int PlayState::ReqSetLockStatus = 0;
int PlayState::GameOverType = 0;
int PlayState::CurrentScore = 0;
int PlayState::ReshuffleCount = 0;
int PlayState::HintCount = 0;
int PlayState::UndoCount = 0;
int PlayState::UndoRefusal = 0;
float PlayState::PlayTime = 0.0f;
std::string PlayState::ErrorMessage;
bool PlayState::UnablePairFlag = false;
int PlayState::BonusIdx[4] = {0, 0, 0, 0};

void PlayState::ResetStatics() {
  EDITOR_MODE = false;
  PlayAudioIndex = 0;
  LockStatusFlag = false;
  ReqSetLockStatus = 0;
  GameOverType = 0;
  CurrentScore = 0;
  ReshuffleCount = 0;
  HintCount = 0;
  UndoCount = 0;
  UndoRefusal = 0;
  PlayTime = 0.0f;
  ErrorMessage.clear();
  UnablePairFlag = false;
  for (int& b : BonusIdx) b = 0;
}
