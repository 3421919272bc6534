#include "play/play_script.h"

bool PlayScript::EDITOR_MODE = false;
int PlayScript::PlayAudioIndex = 0;
bool PlayScript::LockStatusFlag = false;
int PlayScript::ReqSetLockStatus = 0;
int PlayScript::GameOverType = 0;
int PlayScript::CurrentScore = 0;
int PlayScript::ReshuffleCount = 0;
int PlayScript::HintCount = 0;
std::string PlayScript::ErrorMessage;
bool PlayScript::UnablePairFlag = false;
int PlayScript::BonusIdx[4] = {0, 0, 0, 0};

void PlayScript::ResetStatics() {
  EDITOR_MODE = false;
  PlayAudioIndex = 0;
  LockStatusFlag = false;
  ReqSetLockStatus = 0;
  GameOverType = 0;
  CurrentScore = 0;
  ReshuffleCount = 0;
  HintCount = 0;
  ErrorMessage.clear();
  UnablePairFlag = false;
  for (int& b : BonusIdx) b = 0;
}
