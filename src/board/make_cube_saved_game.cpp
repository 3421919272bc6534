#include <algorithm>
#include <cstring>
#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

namespace {

constexpr int kSlotMarkerBase = 90;
constexpr int kFallbackSlot = 4;

char Encode(int value) { return static_cast<char>('0' + value); }

}  // namespace

std::string MakeCube::SlotKey(const char* name, int slot) const { return name + std::to_string(slot); }

void MakeCube::WriteProgress() {
  eng::Log& log = engine().log();
  log.line("WriteProgress");
  int slot = MenuScript::SelProgress;
  if (slot == -1) {
    slot = MenuScript::MinProgressIdx < 0 ? kFallbackSlot : MenuScript::MinProgressIdx;
    MenuScript::SelProgress = slot;
  }
  log.line("WriteProgressWriteProgress " + std::to_string(MenuScript::SelProgress) + " " + std::to_string(slot));
  eng::IPrefs& prefs = engine().prefs();
  prefs.setInt("RecordLastCheck", slot + kSlotMarkerBase);
  const eng::LocalDateTime now = engine().now();
  prefs.setInt(SlotKey("RecordDateYY", slot), now.year);
  prefs.setInt(SlotKey("RecordDateMM", slot), now.month);
  prefs.setInt(SlotKey("RecordDateDD", slot), now.day);
  prefs.setInt(SlotKey("RecordTimeHH", slot), now.hour);
  prefs.setInt(SlotKey("RecordTimeMM", slot), now.minute);
  prefs.setInt(SlotKey("RecordTimeSS", slot), now.second);
  prefs.setInt(SlotKey("RecordSelLevel", slot), MenuScript::SelLevelB);
  prefs.setInt(SlotKey("RecordSelDiff", slot), MenuScript::SelDiff);
  prefs.setInt(SlotKey("RecordLastScore", slot), PlayScript::CurrentScore);
  prefs.setInt(SlotKey("RecordHintCount", slot), PlayScript::HintCount);
  prefs.setInt(SlotKey("RecordReshuffleCount", slot), PlayScript::ReshuffleCount);
  BackupData();
  prefs.setString(SlotKey("RecordProgressVal", slot), std::string(RemarkCubeExistVal, RemarkCubeMax));
  prefs.setString(SlotKey("RecordProgressSid", slot), std::string(RemarkCubeExistSid, RemarkCubeMax));
  prefs.setString(SlotKey("RecordProgressTab", slot), std::string(RemarkCubeTabBuf, RemarkCubeMax));
  prefs.setString(SlotKey("RemarkSpaceTabBuf", slot), std::string(RemarkSpaceTabBuf, SpaceMax));
  CheckedProgressFlag = true;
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
  if (MenuScript::SelProgress < 0) return;
  engine().log().line("ClearProgress");
  engine().prefs().setInt(SlotKey("RecordDateYY", MenuScript::SelProgress), 0);
  CheckedProgressFlag = true;
}

void MakeCube::WriteProgressStart() {
  engine().log().line("WriteProgressStart ");
  if (PlayScript::GameOverType != 0) MenuScript::SelContinue = false;
  else if (CardAmount > 0) WriteProgress();
  engine().loadScene("Menu");
}

void MakeCube::OnApplicationPause(bool paused) {
  if (CheckedProgressFlag) return;
  engine().log().line("OnApplicationPause   ...................");
  if (PlayScript::GameOverType != 0) {
    ClearProgress();
    MenuScript::SelContinue = false;
  } else if (CardAmount > 0) {
    WriteProgress();
  }
}

void MakeCube::OnApplicationQuit() { engine().log().line("OnApplicationQuit   ..................."); }

void MakeCube::CopyStored(const std::string& key, char* buffer, int size) {
  const std::string stored = engine().prefs().getString(key);
  std::memcpy(buffer, stored.data(), std::min(static_cast<int>(stored.size()), size));
}

bool MakeCube::ReadProgress() {
  RecordLastCheck = engine().prefs().getInt("RecordLastCheck", 0);
  engine().log().line("RecordLastCheck --   " + std::to_string(RecordLastCheck));
  if (RecordLastCheck < kSlotMarkerBase) return false;
  const int slot = MenuScript::SelProgress;
  CopyStored(SlotKey("RecordProgressVal", slot), RemarkCubeExistVal, RemarkCubeMax);
  CopyStored(SlotKey("RecordProgressSid", slot), RemarkCubeExistSid, RemarkCubeMax);
  CopyStored(SlotKey("RecordProgressTab", slot), RemarkCubeTabBuf, RemarkCubeMax);
  return true;
}

void MakeCube::StartContinue(int rel) {
  BeginLevel();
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
