#include "menus/menu_script.h"

int MenuScript::ScenePage = 0;
int MenuScript::SelDiff = 0;
int MenuScript::SelLevelB = 0;
bool MenuScript::SelContinue = false;
int MenuScript::SelStyle = 0;
bool MenuScript::SelSoundFlag = false;
int MenuScript::DefMaxLevelB[2] = {180, 180};
int MenuScript::RunMaxSubLevelB = 0;
int MenuScript::SelProgress = -1;
int MenuScript::MinProgressIdx = 0;
int MenuScript::SelLevel[3] = {0, 0, 0};

void MenuScript::ResetStatics() {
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
}
