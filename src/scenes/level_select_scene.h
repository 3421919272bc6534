#pragma once
// The level selection scene "LevelChallenge": a bar with the difficulty, home
// and random buttons, the grid of 20 level cells, and the pager.
namespace eng {
class Scene;
}

void BuildLevelChallengeScene(eng::Scene& scene);
