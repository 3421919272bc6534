#pragma once
// A game saved near its end, for screen tests that want one picture of a level's
// end: the autoplayer plays E-1 headless, where frames cost next to nothing, until
// its last moves, and the program's quit keeps the game; a window then resumes it
// and draws only those last moves.
#include <functional>

#include "board/make_cube.h"
#include "common/prefs_file.h"
#include "menus/menu_script.h"
#include "play/autoplayer.h"
#include "play_fixture.h"
#include "test_level.h"

namespace playtest {

// Plays E-1 (the test level when `testLevel`, else the packaged one) with `policy`
// until `nearTheEnd` holds, then quits: the game is kept in slot 0 of `file`.
inline void SaveNearTheEnd(PrefsFile& file, Autoplayer::Policy policy, bool testLevel,
                           const std::function<bool(const MakeCube&)>& nearTheEnd) {
  ResetAllStatics();
  std::unique_ptr<eng::Engine> engine =
      MakeEngineOn({540.0f, 960.0f}, std::make_unique<eng::FixedClock>(1.0f / 60.0f), 5, file.open());
  RegisterGame(*engine);
  if (testLevel) RegisterTestLevel(*engine);
  MenuScript::SelDiff = 0;
  MenuScript::SelLevelB = 0;
  engine->loadScene("MainGame");
  engine->step();
  engine->scene().create("Autoplayer")->addComponent<Autoplayer>(7, std::move(policy));
  const MakeCube& board = *engine->find("Scripts")->getComponent<MakeCube>();
  for (int frame = 0; frame < 60 * 60 * 5 && !nearTheEnd(board); ++frame) engine->step();
  ASSERT_TRUE(nearTheEnd(board));
  engine.reset();  // the quit keeps the unfinished game
  ResetAllStatics();
}

// The last two triples are left: the next play scene resumes the game and wins it in a few moves.
inline bool TwoTriplesLeft(const MakeCube&) { return MakeCube::CardAmount <= 6 && MakeCube::TakenAmount > 0; }
// Five tiles of five faces in the tray: the next take fills it and loses.
inline bool OneTakeFromALoss(const MakeCube& board) { return board.SpaceCellsIdx >= 5; }

// The next play scene resumes the game kept in slot 0.
inline void ResumeTheSavedGame() {
  MenuScript::SelDiff = 0;
  MenuScript::SelLevelB = 0;
  MenuScript::SelContinue = true;
  MenuScript::SelProgress = 0;
}

}  // namespace playtest
