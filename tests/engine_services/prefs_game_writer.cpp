// Writes into the preference store named on the command line what the game
// writes, with the game's own code, over and over until it is killed:
//   record     a win of E-8 with a rising score (best, win count, unlock and the game's
//              statistics in one transaction), as a game resumed from the menu that
//              knows no open levels;
//   savedgame  a save of the running game into slot 4 (sixteen keys in one commit);
//   quitheld   the record of a win made while another connection holds the
//              store, kept by the quit's wait once the holder lets go, each
//              win in a run of the game of its own.
// Prints the number of each write once it is committed.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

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

// A write transaction on the store from another connection, as another running copy holds it.
class Holder {
 public:
  explicit Holder(const char* file) {
    sqlite3_open_v2(file, &db_, SQLITE_OPEN_READWRITE, nullptr);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Holder() { sqlite3_close(db_); }
  bool held() const { return held_; }
  void release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

void WriteRecordsAtQuit(const char* file) {
  for (;;) {
    Holder holder(file);
    if (!holder.held()) return;
    int n = 0;
    {
      eng::EngineServices services;
      services.log = std::make_unique<eng::Log>();
      services.log->setEchoToStderr(false);
      services.prefs = eng::SqlitePrefs::open(file, *services.log, {.openMs = 3000, .saveMs = 5, .retrySeconds = 2.0});
      services.saveAtQuitSeconds = 30.0;
      eng::Engine engine(std::move(services));
      auto* play = engine.scene().create("Play")->addComponent<PlayScript>();
      n = engine.prefs().getInt("RecordCount0_7") + 1;
      MenuScript::RunMaxSubLevelB = 0;
      PlayScript::CurrentScore = n + 4;
      play->WriteRecord(0, 7, n + 4);
      if (!engine.prefs().dirty()) return;  // the holder held nothing
      std::thread letGo([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        holder.release();
      });
      engine.shutdown();
      letGo.join();
      if (engine.prefs().dirty()) return;
    }
    Report(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (std::strcmp(argv[2], "quitheld") == 0) {
    WriteRecordsAtQuit(argv[1]);
    return 3;
  }
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.prefs = eng::SqlitePrefs::open(argv[1], *services.log);
  eng::Engine engine(std::move(services));
  if (std::strcmp(argv[2], "record") == 0) WriteRecords(engine);
  if (std::strcmp(argv[2], "savedgame") == 0) WriteSavedGames(engine);
  return 3;
}
