#include "menus/level_challenge_script.h"

int LevelChallengeScript::RunMaxLevel = 0;

void LevelChallengeScript::ResetStatics() { RunMaxLevel = 0; }
