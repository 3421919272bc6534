#include <algorithm>
#include <cstring>
#include <string>

#include "board/game_events.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "state/menu_state.h"
#include "state/play_state.h"

namespace {

constexpr int kSlotMarkerBase = 90;
constexpr int kFallbackSlot = 4;

char Encode(int value) { return static_cast<char>('0' + value); }

}  // namespace

std::string MakeCube::SlotKey(const char* name, int slot) const { return name + std::to_string(slot); }

int MakeCube::SaveSlot() {
  if (MenuState::SelProgress != -1) return MenuState::SelProgress;
  return MenuState::MinProgressIdx < 0 ? kFallbackSlot : MenuState::MinProgressIdx;
}

// The editor's level is never kept: its working files are the designer's, not a game. Nor is a
// daily puzzle: it takes no saved-game slot, and leaving it gives it up.
bool MakeCube::LevelUnfinished() const {
  return levelBuilt_ && level_ != EditorLevel && MenuState::SelDaily == 0 && PlayState::GameOverType == 0 &&
         FinalFlag == 0 && CardAmount > 0;
}

bool MakeCube::GameWorthKeeping() const { return LevelUnfinished() && TakenAmount > 0; }

void MakeCube::WriteProgress() {
  eng::Log& log = engine().log();
  log.line("WriteProgress");
  const int slot = SaveSlot();
  MenuState::SelProgress = slot;
  log.line("WriteProgressWriteProgress " + std::to_string(MenuState::SelProgress) + " " + std::to_string(slot));
  eng::IPrefs& prefs = engine().prefs();
  prefs.setInt("RecordLastCheck", slot + kSlotMarkerBase);
  const eng::LocalDateTime now = engine().now();
  prefs.setInt(SlotKey("RecordDateYY", slot), now.year);
  prefs.setInt(SlotKey("RecordDateMM", slot), now.month);
  prefs.setInt(SlotKey("RecordDateDD", slot), now.day);
  prefs.setInt(SlotKey("RecordTimeHH", slot), now.hour);
  prefs.setInt(SlotKey("RecordTimeMM", slot), now.minute);
  prefs.setInt(SlotKey("RecordTimeSS", slot), now.second);
  prefs.setInt(SlotKey("RecordSelLevel", slot), MenuState::SelLevelB);
  prefs.setInt(SlotKey("RecordSelDiff", slot), MenuState::SelDiff);
  prefs.setInt(SlotKey("RecordLastScore", slot), PlayState::CurrentScore);
  prefs.setInt(SlotKey("RecordHintCount", slot), PlayState::HintCount);
  prefs.setInt(SlotKey("RecordReshuffleCount", slot), PlayState::ReshuffleCount);
  prefs.setInt(SlotKey(kPlayTimeKey, slot), static_cast<int>(PlayState::PlayTime));
  BackupData();
  prefs.setString(SlotKey("RecordProgressVal", slot), std::string(RemarkCubeExistVal, RemarkCubeMax));
  prefs.setString(SlotKey("RecordProgressSid", slot), std::string(RemarkCubeExistSid, RemarkCubeMax));
  prefs.setString(SlotKey("RecordProgressTab", slot), std::string(RemarkCubeTabBuf, RemarkCubeMax));
  prefs.setString(SlotKey("RemarkSpaceTabBuf", slot), std::string(RemarkSpaceTabBuf, SpaceMax));
  WriteTakes(slot);
  CheckedProgressFlag = true;
  GameEvents::Log(engine(), "save slot=" + std::to_string(slot) + " tiles=" + std::to_string(CardAmount) +
                                " score=" + std::to_string(PlayState::CurrentScore));
}

void MakeCube::BackupData() {
  std::memset(RemarkCubeExistVal, '0', RemarkCubeMax);
  std::memset(RemarkCubeExistSid, '0', RemarkCubeMax);
  std::memset(RemarkCubeTabBuf, '0', RemarkCubeMax);
  const int n = std::min({CardDefAmount, static_cast<int>(Cells.size()), RemarkCubeMax});
  for (int i = 0; i < n; ++i) {
    if (Cells[i].Idx < 0) continue;
    RemarkCubeExistVal[i] = Encode(Cells[i].Type);
    RemarkCubeExistSid[i] = Encode(Cells[i].Sid);
    RemarkCubeTabBuf[i] = Encode(TabDefBuf[i]);
  }
  for (int j = 0; j < SpaceMax; ++j) RemarkSpaceTabBuf[j] = SpaceCells[j].Exist ? Encode(SpaceCells[j].Type) : '0';
}

void MakeCube::ClearProgress() {
  engine().log().line("ClearProgress ");
  if (MenuState::SelProgress < 0) return;
  engine().log().line("ClearProgress");
  engine().prefs().setInt(SlotKey("RecordDateYY", MenuState::SelProgress), 0);
  CheckedProgressFlag = true;
  GameEvents::Log(engine(), "clear slot=" + std::to_string(MenuState::SelProgress));
}

// An unfinished level is left to the menu, and kept once a tile has left the board; after
// its end the player goes on to the level selection, as the play controller asked.
void MakeCube::WriteProgressStart() {
  engine().log().line("WriteProgressStart ");
  if (PlayState::GameOverType != 0) MenuState::SelContinue = false;
  if (GameWorthKeeping()) WriteProgress();
  engine().loadScene(LevelUnfinished() || !levelBuilt_ ? "Menu" : "LevelChallenge");
}

// A leave asked for outside a frame loads the next scene at once: the board
// keeps the game as it goes, where its frame would have.
void MakeCube::OnDisable() {
  if (RunStatus != RunStatusSaveAndLeave) return;
  RunStatus = 0;
  if (GameWorthKeeping()) WriteProgress();
}

// Only a board this scene has built is worth keeping: before that the statics
// still describe the last level.
void MakeCube::OnApplicationPause(bool paused) {
  if (CheckedProgressFlag || !levelBuilt_) return;
  engine().log().line("OnApplicationPause   ...................");
  if (PlayState::GameOverType != 0) {
    ClearProgress();
    MenuState::SelContinue = false;
  } else if (GameWorthKeeping()) {
    WriteProgress();
  }
}

// Closing the window or ending the program keeps an unfinished level, as leaving it does.
void MakeCube::OnApplicationQuit() {
  engine().log().line("OnApplicationQuit   ...................");
  if (GameWorthKeeping()) WriteProgress();
}

void MakeCube::CopyStored(const std::string& key, char* buffer, int size) {
  const std::string stored = engine().prefs().getString(key);
  std::memcpy(buffer, stored.data(), std::min(static_cast<int>(stored.size()), size));
}

bool MakeCube::ReadProgress() {
  RecordLastCheck = engine().prefs().getInt("RecordLastCheck", 0);
  engine().log().line("RecordLastCheck --   " + std::to_string(RecordLastCheck));
  if (RecordLastCheck < kSlotMarkerBase) return false;
  const int slot = MenuState::SelProgress;
  CopyStored(SlotKey("RecordProgressVal", slot), RemarkCubeExistVal, RemarkCubeMax);
  CopyStored(SlotKey("RecordProgressSid", slot), RemarkCubeExistSid, RemarkCubeMax);
  CopyStored(SlotKey("RecordProgressTab", slot), RemarkCubeTabBuf, RemarkCubeMax);
  return true;
}

void MakeCube::StartContinue(int rel) {
  BeginLevel(rel);
  ReadProgress();
  engine().log().line("StartContinue  " + std::to_string(rel));
  CardDefAmount = LoadLevel(rel);
  CardAmount = InitAllCubeType(CardDefAmount, true);
  ChangeAllCubeMaterial(KindBlank);
  RunPathFinalTime = -5.0f;
  InitGuiSpace();
  InitPathVal();
  ShowFirstShape();
  CheckContinueSpace();
  ReadTakes(MenuState::SelProgress);
}

void MakeCube::CheckContinueSpace() {
  for (int j = 0; j < SpaceMax; ++j) {
    const char c = RemarkSpaceTabBuf[j];
    // Only a face character becomes a tray tile; anything else is an empty slot.
    if (c == '0' || !IsFaceCode(c - '0')) continue;
    AddGuiSpace(c - '0');
    CardAmount += 1;
  }
}
