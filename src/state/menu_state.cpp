#include "state/menu_state.h"

int MenuState::ScenePage = 0;
int MenuState::SelDiff = 0;
int MenuState::SelLevelB = 0;
bool MenuState::SelContinue = false;
int MenuState::SelStyle = 0;
bool MenuState::SelSoundFlag = false;
int MenuState::DefMaxLevelB[2] = {180, 180};
int MenuState::RunMaxSubLevelB = 0;
int MenuState::SelProgress = -1;
int MenuState::MinProgressIdx = 0;
int MenuState::SelLevel[3] = {0, 0, 0};
int MenuState::SelDaily = 0;

void MenuState::ResetStatics() {
  ScenePage = 0;
  SelDiff = 0;
  SelLevelB = 0;
  SelContinue = false;
  SelStyle = 0;
  SelSoundFlag = false;
  DefMaxLevelB[0] = DefMaxLevelB[1] = 180;
  RunMaxSubLevelB = 0;
  SelProgress = -1;
  MinProgressIdx = 0;
  for (int& l : SelLevel) l = 0;
  SelDaily = 0;
}
