// Writes into the preference store named on the command line what the game
// writes, with the game's own code, over and over until it is killed:
//   record     a win of E-8 with a rising score (best, win count, unlock and the game's
//              statistics in one transaction), as a game resumed from the menu that
//              knows no open levels;
//   savedgame  a save of the running game into slot 4 (sixteen keys in one commit).
// Prints the number of each write once it is committed.
#include <cstdio>
#include <cstring>
#include <memory>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/prefs/sqlite_prefs.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

namespace {

void Report(int n) {
  std::printf("%d\n", n);
  std::fflush(stdout);
}

void WriteRecords(eng::Engine& engine) {
  auto* play = engine.scene().create("Play")->addComponent<PlayScript>();
  for (int n = engine.prefs().getInt("RecordCount0_7") + 1;; ++n) {
    MenuScript::RunMaxSubLevelB = 0;
    PlayScript::CurrentScore = n + 4;
    play->WriteRecord(0, 7, n + 4);
    engine.prefs().commit();  // as the end of the frame does
    if (engine.prefs().dirty()) return;
    Report(n);
  }
}

// Tile i of the board shows face (n + i) of the face table, so a reader can tell the save apart.
void WriteSavedGames(eng::Engine& engine) {
  auto* board = engine.scene().create("Scripts")->addComponent<MakeCube>();
  MakeCube::CardDefAmount = 90;
  MenuScript::SelProgress = 4;
  for (int n = engine.prefs().getInt("RecordLastScore4") + 1;; ++n) {
    for (int i = 0; i < MakeCube::CardDefAmount; ++i) {
      board->Cells[i].Idx = i;
      board->Cells[i].Type = MakeCube::TabDefInit[(n + i) % MakeCube::FaceCount];
      board->TabDefBuf[i] = i % 7;
    }
    PlayScript::CurrentScore = n;
    PlayScript::HintCount = n % 6;
    board->WriteProgress();
    engine.prefs().commit();  // as the end of the frame does
    if (engine.prefs().dirty()) return;
    Report(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.prefs = eng::SqlitePrefs::open(argv[1], *services.log);
  eng::Engine engine(std::move(services));
  if (std::strcmp(argv[2], "record") == 0) WriteRecords(engine);
  if (std::strcmp(argv[2], "savedgame") == 0) WriteSavedGames(engine);
  return 3;
}
