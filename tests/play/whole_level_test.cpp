// Whole levels of the real board played by taps through the scripted input.
#include <algorithm>
#include <cstdio>

#include "board/board_resources.h"
#include "board/table_name.h"
#include "play/autoplayer.h"
#include "play_fixture.h"

namespace playtest {
namespace {

// A shape record of a level text: layout number and anchor x (hundredths of a unit).
std::string ShapeRecord(int layout, int x) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "001,000,%03d,%05d,01000,10000,0000,0000,0000,000,000,000,", layout, x);
  return buf;
}

// A pile of `count` tiles, four by four per layer, lowest layer first.
std::string Pile(int count) {
  const int pitch = static_cast<int>(kTileSize * 100.0f);
  std::string text;
  for (int k = 0; k < count; ++k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "0,0,0,%05d,%05d,%05d,0000,0000,0000*", 10000 + (k % 4 - 2) * pitch,
                  1000 + (k / 16) * pitch, 10000 + ((k / 4) % 4 - 2) * pitch);
    text += buf;
  }
  return text + "z\n";
}

// E-1 as two piles, 21 and 12 tiles, side by side: a shape switch is needed to finish.
void RegisterTestLevel(eng::Engine& engine) {
  const std::string& name = TableName::LevelName(0, 0);
  engine.resources().addText("LevelTab/MjE_level/" + name + "_level",
                             ShapeRecord(0, 10000) + ShapeRecord(1, 17000) +
                                 "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
  engine.resources().addText("LevelTab/MjE_shape/" + name + "_shape", Pile(21) + Pile(12));
}

// Takes the face the tray holds least of, never a third: the quickest way to fill the tray.
autoplay::Choice Spread(const autoplay::BoardView& view, eng::Random& random) {
  autoplay::Choice best;
  long fewest = 2;
  for (const autoplay::TileView& t : view.tiles) {
    const long held = std::count(view.trayFaces.begin(), view.trayFaces.end(), t.face);
    if (t.shape == view.activeShape && t.faceVisible && t.reachable && held < fewest) {
      fewest = held;
      best = {autoplay::Choice::Kind::Take, t.tile, t.shape};
    }
  }
  return best.kind != autoplay::Choice::Kind::None ? best : autoplay::ChooseMove(view, random);
}

class WholeLevel : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // Plays E-1 in "MainGame" with the given policy until the autoplayer reports.
  Autoplayer& Play(Autoplayer::Policy policy) {
    engine = MakeEngine({540.0f, 960.0f});
    RegisterGame(*engine);
    RegisterTestLevel(*engine);
    MenuScript::SelDiff = 0;
    MenuScript::SelLevelB = 0;
    eng::GameObject* driver = engine->scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    Autoplayer* player = driver->addComponent<Autoplayer>(7, std::move(policy));
    engine->loadScene("MainGame");
    for (int frame = 0; frame < 60 * 60 * 10 && !engine->quitRequested(); ++frame) engine->step();
    return *player;
  }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(WholeLevel, SensibleTapsWinTheFirstEasyLevel) {
  Autoplayer& player = Play(autoplay::ChooseMove);
  ASSERT_TRUE(player.finished());
  EXPECT_TRUE(player.won());
  EXPECT_EQ(PlayScript::GameOverType, 2);
  EXPECT_EQ(MakeCube::CardAmount, 0);
  EXPECT_GE(PlayScript::CurrentScore, 10);
  EXPECT_EQ(engine->prefs().getInt("RecordBest0_0"), PlayScript::CurrentScore);
  EXPECT_EQ(engine->prefs().getInt("RecordCount0_0"), 1);
  EXPECT_EQ(engine->prefs().getInt("RunMaxLevel"), 1);
  EXPECT_NE(engine->find("UiPanel/FinalPanel"), nullptr);
}

TEST_F(WholeLevel, SpreadingFacesFillsTheTrayAndLoses) {
  Autoplayer& player = Play(Spread);
  ASSERT_TRUE(player.finished());
  EXPECT_FALSE(player.won());
  EXPECT_EQ(PlayScript::GameOverType, 9);
  EXPECT_EQ(MakeCube::FinalFlag, 9);
  EXPECT_NE(engine->find("UiPanel/OverPanel"), nullptr);
  EXPECT_FALSE(engine->prefs().hasKey("RecordBest0_0"));
}

}  // namespace
}  // namespace playtest
