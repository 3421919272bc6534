#include "play/play_script.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "board/game_events.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "levels/daily_rule.h"
#include "levels/opening_view.h"
#include "levels/table_name.h"
#include "menus/daily_days.h"
#include "menus/daily_page.h"
#include "menus/game_settings.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "menus/progress_keys.h"
#include "play/free_look_cam.h"
#include "play/level_editor.h"
#include "play/play_hint_level_mess.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "state/start_state.h"

namespace {

// The longest the opening waits for the tiles to land; the board normally ends
// its flight phase well before.
constexpr float kFlightWaitLimit = 10.3f;
// How long the opening step waits past the establishing view's own length before it goes on without it.
constexpr float kEstablishingGrace = 0.5f;
// Takes back allowed in a level, as hints and reshuffles have their allowances.
constexpr int kUndosPerLevel = 3;

// Counts a timer down by the frame time while it is at or above 0.
void CountDown(float& timer, float dt) {
  if (timer >= 0.0f) timer -= dt;
}

std::string RecordKey(const char* name, int diff, int level) {
  return name + std::to_string(diff) + "_" + std::to_string(level);
}

// Copies a saved string into a board buffer when it fits; else the buffer stays.
template <std::size_t N>
void CopyIfFits(const std::string& saved, char (&buffer)[N]) {
  if (saved.size() <= N) std::memcpy(buffer, saved.data(), saved.size());
}

// A request to a level-end effect of the scene (its object is named after its behaviour), if the scene has it.
void RequestEffect(eng::Engine& engine, const char* effect, const char* request) {
  if (eng::GameObject* object = engine.find(effect)) object->sendMessage(request, std::string());
}

}  // namespace

int PlayScript::Str2Int(const std::string& i) {
  int value = 0;
  for (char c : i) value = value * 10 + (c - '0');
  return value;
}

int PlayScript::GetShapeId(const std::string& str) {
  int fields = 1;
  for (char c : str)
    if (c == ':') ++fields;
  if (fields < 4) return -1;
  const auto first = str.find(':');
  const auto second = str.find(':', first + 1);
  return Str2Int(str.substr(first + 1, second - first - 1));
}

float PlayScript::Dt() const { return engine().time().deltaTime; }

// Scene start: finds the board, sets up the HUD and the first run step.
void PlayScript::Start() {
  StartState::InterstitialShowFlag = true;
  StartState::BannerViewCloseFlag = true;
  CubeManager = engine().find("Scripts");
  LangZhFlag = StartState::LangZhFlag;
  TapResetsView = GameSettings::TapResetsView(engine().prefs());
  ReducedMotion = GameSettings::ReducedMotion(engine().prefs());
  const eng::Vec2 screen = engine().screenSize();
  RateWH = screen.x / screen.y;
  InitOverPanel();
  InitFinalDialog();
  InitDialogs();
  InitDailyEnd();
  InitGuiPanel();
  InitBonus();
  SelLevel0 = MenuScript::SelLevelB;
  ProtectCameraFromWallClip::closestDistance1 = 60.0f;
  ReadRecord(SelDiff0, SelLevel0);
  ErrorMessage = "";
  CheckTouchTime1 = 3.0f;
  StartRunFlag = false;
  StepCount = 0.015f;
  RunStep = 1000;
  GameOverType = 0;
  CurrentScore = 0;
  ShowUI();
}

// Every frame: HUD mailboxes, lock requests, end detection, timers, the run step, input.
void PlayScript::Update() {
  const float dt = Dt();
  FollowResize();
  UpdateShowMessage(dt);
  UpdateAddBonus();
  UpdateCopyShare();
  CheckPlaySound();
  CountDown(CheckRayTime, dt);
  if (ReqSetLockStatus == 1) {
    SetButtonLockStatus(false);
    ReqSetLockStatus = 0;
  }
  if (ReqSetLockStatus == 2) {
    SetButtonLockStatus(true);
    ReqSetLockStatus = 0;
  }
  if (EndDetected()) return;
  CountDown(KeyBusyTime, dt);
  CountDown(BusyTime, dt);
  KeyboardZoom();
  CountDown(StepCount, dt);
  RunCurrentStep(StepCount > 0.0f);
  CountDown(WaitSignTime, dt);
  if (BoardInputOpen()) {
    PlayTime += dt;
    CheckKeyboard();
    Checkray();
    CheckMouse();
    CheckTouch();
    CheckTurnKeys();
  } else if (OpeningRuns()) {
    CheckIgnoredInput();
  }
  // Last: its choice may leave the scene.
  CheckEscape();
}

bool PlayScript::BoardInputOpen() const {
  return StartRunFlag && BusyTime <= 0.0f && GameOverType == 0 && !DialogOpen();
}

bool PlayScript::OpeningRuns() const {
  return !StartRunFlag && GameOverType == 0 && RunStep >= 1000 && RunStep < StepLevelUnplayable;
}

bool PlayScript::EndDetected() {
  if (GameOverType != 0 || !StartRunFlag) return false;
  if (MakeCube::FinalFlag != 1 && MakeCube::FinalFlag != 9) return false;
  const bool won = MakeCube::FinalFlag == 1;
  RunStep = won ? 10000 : 20000;
  GameOverType = won ? 1 : 9;
  GameEvents::Log(engine(), std::string(won ? "won" : "lost") + " score=" + std::to_string(CurrentScore));
  // The end's own dialog takes over from a pause or a question.
  CloseDialogs();
  return true;
}

// 0.65 a frame at 60 frames a second, scaled by the frame time so the zoom keeps its pace at any rate.
void PlayScript::KeyboardZoom() {
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  const float step = 0.65f * Dt() * 60.0f;
  if (SetZoomOutTime > 0.0f) {
    SetZoomOutTime -= Dt();
    distance = ShapeFramer::ZoomedOut(distance, distance + step);
  }
  if (SetZoomInTime > 0.0f) {
    SetZoomInTime -= Dt();
    distance = ShapeFramer::ZoomedIn(distance, distance - step);
  }
}

void PlayScript::Goto(int step, float timer) {
  RunStep = step;
  StepCount = timer;
}

void PlayScript::RunCurrentStep(bool waiting) {
  switch (RunStep) {
    case 1000:
      if (!waiting) StepStartLevel();
      break;
    case 2010:
      if (!waiting) StepOpening();
      break;
    case 2011:
      StepOpeningMove();
      break;
    case 2012:
      if (waiting && !MakeCube::FinalPathFlag) break;
      BusyTime = 0.1f;
      CheckTouchTime1 = -1.0f;
      FreeLookCam::RotXVal = 0.0f;
      Goto(2100, -1.0f);
      break;
    case 2100:
      StartState::InterstitialReloadFlag = true;
      CheckTouchTime1 = -1.0f;
      BusyTime = 0.1f;
      Goto(2101, -1.0f);
      break;
    case 2101:
      ViewTargetShape(0);
      CheckTouchTime1 = -1.0f;
      BusyTime = 0.1f;
      StartRunFlag = true;
      ShowLevelTip();
      Goto(2102, -1.0f);
      break;
    case 10000:
      StepWin();
      break;
    case 10001:
      if (!waiting) StepShowWin();
      break;
    case 20000:
      if (!waiting) StepLoss();
      break;
    case StepLevelUnplayable:
      if (!waiting) StepLeaveUnplayable();
      break;
    default:
      break;  // 2102 play, 10002, 20001 and 30001 rest
  }
}

// Step 1000: a resumed game or a new level. The board builds it at once, so
// the HUD counts its tiles from the first frame.
void PlayScript::StepStartLevel() {
  engine().log().line("SelDiff + " + std::to_string(MenuScript::SelDiff));
  const bool resume = !OnDaily() && MenuScript::SelContinue && ReadProgress();
  if (resume) {
    SelLevel0 = MenuScript::SelLevelB;
    SelDiff0 = MenuScript::SelDiff;
    ReadRecord(SelDiff0, SelLevel0);
  } else {
    StartNewLevel();
  }
  MenuScript::SelContinue = false;
  ShowUI_OneTime();
  // A daily's deal comes from its date alone: the random source starts from the day's seed right before it.
  if (OnDaily()) engine().random().seed(DailyPuzzle().seed);
  Send(resume ? "StartContinue" : "Start0", SelLevel0);
  LogLevelStart(resume);
  GameOverType = 0;
  ShowUI();
  // A level the board could not build is never played: a message, then back to the level selection.
  if (MakeCube::LoadFailedFlag && !EDITOR_MODE) {
    ShowMessageStart(MessageLevelUnplayable, 1.0f, 3.0f);
    Goto(StepLevelUnplayable, 3.0f);
    return;
  }
  Goto(2010, 0.3f);
}

// Step 30000: leaves a level that cannot be played (a daily goes back to its calendar).
void PlayScript::StepLeaveUnplayable() {
  MenuScript::SelContinue = false;
  Goto(StepLevelUnplayable + 1, -1.0f);
  if (OnDaily()) {
    LeaveToDaily();
    return;
  }
  // Last: the load may free this controller at once.
  engine().loadScene("LevelChallenge");
}

void PlayScript::LogLevelStart(bool resume) {
  const MakeCube* board = CubeManager ? CubeManager->getComponent<MakeCube>() : nullptr;
  std::string what = std::string(resume ? "resume" : "start") + " diff=" + std::to_string(SelDiff0) +
                     " level=" + std::to_string(SelLevel0);
  if (resume) what += " slot=" + std::to_string(MenuScript::SelProgress);
  if (OnDaily()) what += " daily=" + levels::DailyDate::FromNumber(MenuScript::SelDaily).text();
  what += " style=" + std::to_string(board ? board->SelStyle : MenuScript::SelStyle) +
          " tiles=" + std::to_string(MakeCube::CardAmount) + " score=" + std::to_string(CurrentScore);
  GameEvents::Log(engine(), what);
}

// A new level, also when a resume finds no saved game: nothing of the last game stays.
void PlayScript::StartNewLevel() {
  if (MenuScript::SelContinue || OnDaily()) MenuScript::SelProgress = -1;
  SelDiff0 = MenuScript::SelDiff;
  if (OnDaily()) SelLevel0 = MenuScript::SelLevelB = DailyPuzzle().level;
  PlayTime = 0.0f;
  ReshuffleCount = 3;
  HintCount = 5;
  UndoCount = kUndosPerLevel;
  ReadRecord(SelDiff0, SelLevel0);
}

// Step 2010: the camera starts its slow orbit out while the tiles fly in; a hard level's
// structure is shown whole first, and the view settles on the lit pile instead.
void PlayScript::StepOpening() {
  PlayAudioIndex = AudioIdStart;
  PlayHintLevelMess::String = PlayHintLevelMess::LevelTitle(SelDiff0, SelLevel0);
  PlayHintLevelMess::StartFlag = true;
  ViewTargetShape(9);
  FreeLookCam::RotXVal = ReducedMotion ? 0.0f : OpeningView::kMoveOrbitRate * Dt() * 60.0f;
  ProtectCameraFromWallClip::closestDistance1 = OpeningView::kMoveStartDistance;
  // Without motion the camera stands at the opening pose at once.
  const bool establish = SelDiff0 != 0 && !OnEditorLevel() && !ReducedMotion;
  ShapeFramer::EstablishFlag = establish;
  Goto(2011, establish ? ShapeFramer::kEstablishingTotal + kEstablishingGrace : 2.0f);
}

// Step 2011: the camera backs out while the tiles fly in, to the distance that shows the pile
// whole, at the same pace whatever the frame rate (3 a frame at 60 frames a second), so a slow
// device never meets the 2 s limit half way out; then play waits for the last tile to land.
// An establishing view, once the framer runs it, takes its own course, and a tap cuts it short.
void PlayScript::StepOpeningMove() {
  if (ShapeFramer::EstablishingTime >= 0.0f && StepCount > 0.0f) {
    if (engine().input().getMouseButtonDown(0)) ShapeFramer::SkipEstablishingFlag = true;
    return;
  }
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  // The rig adds the rate once a frame: the slow orbit, too, is scaled by the frame time.
  FreeLookCam::RotXVal = ReducedMotion ? 0.0f : OpeningView::kMoveOrbitRate * Dt() * 60.0f;
  // Without the move the camera stands at the opening distance from the first frame of the step.
  const float step = ReducedMotion ? ShapeFramer::OpeningDistance : OpeningView::kMoveStep * Dt() * 60.0f;
  distance = std::min(distance + step, ShapeFramer::OpeningDistance);
  if (distance < ShapeFramer::OpeningDistance && StepCount > 0.0f) return;
  FreeLookCam::RotXVal = 0.0f;
  Goto(2012, kFlightWaitLimit);
}

// Step 10000: the record of a won level.
void PlayScript::StepWin() {
  GameOverType = 1;
  StartState::BannerViewReloadFlag = true;
  FreeLookCam::RotXVal = 0.0f;
  FreeLookCam::RotYVal = 0.0f;
  const float bestBefore = RecordBest;
  WriteRecord(SelDiff0, SelLevel0, CurrentScore);
  if (RecordBest > bestBefore) RequestEffect(engine(), "TextProc", "CreateNewRecord");
  ClearProgress();
  Goto(10001, 0.5f);
}

// Step 10001: the final dialog (a daily's own end card) and its effect.
void PlayScript::StepShowWin() {
  GameOverType = 2;
  PlayAudioIndex = AudioIdCompleted;
  if (OnDaily()) ShowDailyEnd(true);
  else ShowFinalDialog();
  CreateExpFinal();
  RequestEffect(engine(), "FinalProc", "CreateFinalTime");
  ShowUI_OneTime();
  StartRunFlag = true;
  Goto(10002, -1.0f);
}

// Step 20000: the game-over panel.
void PlayScript::StepLoss() {
  StartState::BannerViewReloadFlag = true;
  FreeLookCam::RotXVal = 0.0f;
  FreeLookCam::RotYVal = 0.0f;
  CountGame(GameStatistics::Outcome::Lost);
  if (OnDaily()) ShowDailyEnd(false);
  else ShowOverPanel();
  RequestEffect(engine(), "FinalProc", "CreateGameOver");
  PlayAudioIndex = AudioIdGameOver;
  ShowUI_OneTime();
  StartRunFlag = true;
  Goto(20001, -1.0f);
}

void PlayScript::Send(const std::string& name, const eng::MessageArg& arg) {
  if (CubeManager) CubeManager->sendMessage(name, arg);
}

void PlayScript::ViewTargetShape(int idx) { Send("ViewTargetShape", idx); }

// --- records ---

// The progress keys that merge by the larger value: records, open levels and the counts of games.
bool PlayScript::KeepsHighest(const std::string& key) {
  const auto rule = ProgressKeys::Of(key);
  return rule && rule->merge == ProgressKeys::Merge::Max;
}

void PlayScript::ReadRecord(int ret, int rel) {
  RecordBest = static_cast<float>(engine().prefs().getInt(RecordKey("RecordBest", ret, rel)));
}

// Every value changes from what is stored now, in one transaction with the
// game's statistics: another running copy of the game may have written since
// this one read, and a win never lowers a best score, a win count or the open
// levels. A daily keeps no record: it marks its day instead.
void PlayScript::WriteRecord(int ret, int rel, int val) {
  if (rel == MakeCube::EditorLevel) return;
  if (OnDaily()) {
    CountGame(GameStatistics::Outcome::Won, {DailyDays::MarkWon(MenuScript::SelDaily, ret)});
    GameEvents::Log(engine(), "daily won " + levels::DailyDate::FromNumber(MenuScript::SelDaily).text());
    return;
  }
  if (val < 5) {
    CountGame(GameStatistics::Outcome::Won);
    return;
  }
  const std::string bestKey = RecordKey("RecordBest", ret, rel), countKey = RecordKey("RecordCount", ret, rel);
  std::vector<eng::IntChange> changes = {
      {bestKey, [val](int best) { return best < 2 || val > best ? val : best; }},
      {countKey, [](int wins) { return wins <= 999998 ? wins + 1 : wins; }}};
  const bool unlocks = rel >= MenuScript::RunMaxSubLevelB;
  const char* openKey = MenuScript::SelDiff != 0 ? "RunMaxLevel1" : "RunMaxLevel";
  if (unlocks) changes.push_back({openKey, [rel](int open) { return std::max(open, rel + 1); }});
  const std::vector<int> stored = CountGame(GameStatistics::Outcome::Won, std::move(changes));
  if (unlocks) {
    LogRecord(openKey, stored.back());
    MenuScript::RunMaxSubLevelB = stored.back();
    LevelChallengeScript::RunMaxLevel = stored.back();
  }
  if (stored[0] == val) LogRecord(bestKey, val);
  // stored[1] is the win count; the open levels, when a win unlocks, are stored[2].
  LogRecord(countKey, stored[1]);
  ReadRecord(ret, rel);
}

void PlayScript::LogRecord(const std::string& key, int value) {
  GameEvents::Log(engine(), "record " + key + "=" + std::to_string(value));
}

std::vector<int> PlayScript::CountGame(GameStatistics::Outcome outcome, std::vector<eng::IntChange> changes) {
  eng::IPrefs& prefs = engine().prefs();
  const GameStatistics::Game game{SelDiff0, outcome, static_cast<int>(PlayTime), CurrentScore};
  const size_t own = changes.size();
  for (eng::IntChange& c : GameStatistics::Count(prefs, game, GameStatistics::SecondsOf(engine().now())))
    changes.push_back(std::move(c));
  std::vector<int> stored = prefs.changeInts(changes);
  static const char* const kWords[] = {"won", "lost", "given up"};
  engine().log().line(std::string("Statistics: a game ") + kWords[static_cast<int>(outcome)] + " counted");
  stored.resize(own);
  return stored;
}

// A game under way that ends without a save is given up; one not yet begun is no game.
void PlayScript::GiveUp() {
  if (LevelBegun() && !OnEditorLevel()) CountGame(GameStatistics::Outcome::GaveUp);
}

bool PlayScript::OnDaily() const { return MenuScript::SelDaily != 0 && !OnEditorLevel(); }

levels::DailyPuzzle PlayScript::DailyPuzzle() const {
  return levels::DailyRule(levels::DailyDate::FromNumber(MenuScript::SelDaily), SelDiff0);
}

bool PlayScript::ReadProgress() {
  eng::IPrefs& prefs = engine().prefs();
  const int m = prefs.getInt("RecordLastCheck");
  engine().log().line("RecordLastCheck --   " + std::to_string(m));
  if (m < 90) return false;
  const std::string p = std::to_string(MenuScript::SelProgress);
  const int level = prefs.getInt("RecordSelLevel" + p);
  const int diff = prefs.getInt("RecordSelDiff" + p);
  if (!TableName::InCatalogue(diff, level)) {
    engine().log().line("Saved game " + p + " names no level of the game (difficulty " + std::to_string(diff) +
                        ", level " + std::to_string(level) + "); not resumed");
    return false;
  }
  CurrentScore = prefs.getInt("RecordLastScore" + p);
  HintCount = prefs.getInt("RecordHintCount" + p);
  ReshuffleCount = prefs.getInt("RecordReshuffleCount" + p);
  // A game saved before undo existed gets the whole allowance.
  const std::string undos = MakeCube::kUndoCountKey + p;
  UndoCount = prefs.hasKey(undos) ? prefs.getInt(undos) : kUndosPerLevel;
  PlayTime = static_cast<float>(std::max(0, prefs.getInt(MakeCube::kPlayTimeKey + p)));
  MenuScript::SelLevelB = level;
  MenuScript::SelDiff = diff;
  CopyIfFits(prefs.getString("RecordProgressVal" + p), MakeCube::RemarkCubeExistVal);
  CopyIfFits(prefs.getString("RemarkSpaceTabBuf" + p), MakeCube::RemarkSpaceTabBuf);
  return true;
}

void PlayScript::ClearProgress() {
  engine().log().line("Playm ClearProgress ");
  const int p = MenuScript::SelProgress;
  if (p < 0) return;
  engine().log().line("ClearProgress");
  engine().prefs().setInt("RecordDateYY" + std::to_string(p), 0);
  MakeCube::CheckedProgressFlag = true;
  GameEvents::Log(engine(), "clear slot=" + std::to_string(p));
}

// --- buttons ---

void PlayScript::OnButtonLock(int res) {
  if (!StartRunFlag || GameOverType > 0 || KeyBusyTime > 0.0f) return;
  SetButtonLockStatus(res == 0);
  KeyBusyTime = 0.75f;
}

void PlayScript::OnButtonAgain() {
  CheckRayTime = 0.25f;
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.75f;
  RequestRestart();
}

void PlayScript::OnButtonExit() {
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 0.5f;
  if (GameOverType != 0 || MakeCube::CardAmount <= 0 || OnEditorLevel()) {
    LeaveToLevels();
    return;
  }
  if (OnDaily()) {
    if (LevelBegun()) OpenConfirm(Confirm::Exit);
    else LeaveToDaily();
    return;
  }
  if (SaveReplacesOldest()) {
    OpenConfirm(Confirm::Exit);
    return;
  }
  SaveAndLeave();
}

void PlayScript::OnButtonNext() {
  if (KeyBusyTime > 0.0f) return;
  const int next = SelLevel0 + 1;
  if (OnDaily()) {
    LeaveToDaily();
    return;
  }
  if (OnEditorLevel() || next >= MenuScript::DefMaxLevelB[SelDiff0 != 0 ? 1 : 0]) {
    LeaveToLevels();
    return;
  }
  KeyBusyTime = 0.75f;
  StartState::InterstitialShowFlag = true;
  MenuScript::SelLevelB = next;
  MenuScript::SelContinue = false;
  LevelChallengeScript::RememberLevel(engine().prefs(), SelDiff0, next);
  engine().loadScene(engine().sceneName());
}

void PlayScript::OnButtonLevels() {
  if (KeyBusyTime > 0.0f) return;
  LeaveToLevels();
}

void PlayScript::RestartLevel() {
  GiveUp();
  MenuScript::SelLevelB = SelLevel0;
  KeyBusyTime = 0.75f;
  engine().log().line("Play Again");
  engine().loadScene(engine().sceneName());
}

// The board keeps the game in its save-and-leave step before the scene goes; a daily is given up.
void PlayScript::SaveAndLeave() {
  if (OnDaily()) {
    GiveUp();
    LeaveToDaily();
    return;
  }
  MakeCube::RunStatus = 100;
  StartState::InterstitialShowFlag = true;
  engine().loadScene("Menu");
}

// After the level's end: the level selection opens on this level's page (a daily's: the calendar).
void PlayScript::LeaveToLevels() {
  if (OnDaily()) {
    LeaveToDaily();
    return;
  }
  StartState::InterstitialShowFlag = true;
  MenuScript::SelContinue = false;
  KeyBusyTime = 0.75f;
  if (!OnEditorLevel()) LevelChallengeScript::RememberLevel(engine().prefs(), SelDiff0, SelLevel0);
  engine().loadScene("LevelChallenge");
}

// A daily, finished or given up, goes back to its calendar; it keeps no saved game.
void PlayScript::LeaveToDaily() {
  StartState::InterstitialShowFlag = true;
  MenuScript::SelContinue = false;
  KeyBusyTime = 0.75f;
  DailyPage::ReopenFlag = true;
  engine().loadScene("Menu");
}

void PlayScript::OnButtonDailyCalendar() {
  if (KeyBusyTime > 0.0f) return;
  LeaveToDaily();
}

void PlayScript::OnButtonHint() {
  if (!StartRunFlag || GameOverType > 0 || HintCount == 0) return;
  engine().log().line("OnButtonHint");
  CheckRayTime = 0.25f;
  if (KeyBusyTime > 0.0f) return;
  Send("SetHint", 0);
  KeyBusyTime = 1.75f;
}

void PlayScript::OnButtonReshuffle() {
  if (!StartRunFlag || GameOverType > 0 || ReshuffleCount == 0) return;
  Send("SetReshuffle", 0);
  engine().log().line("OnButtonReshuffle");
  CheckRayTime = 0.25f;
  if (KeyBusyTime > 0.0f) KeyBusyTime = 1.75f;
}

void PlayScript::OnButtonUndo() {
  if (!StartRunFlag || GameOverType > 0 || KeyBusyTime > 0.0f || DialogOpen()) return;
  CheckRayTime = 0.25f;
  KeyBusyTime = 0.4f;
  if (UndoCount <= 0) {
    UndoRefusal = UndoSpent;
    return;
  }
  engine().log().line("OnButtonUndo");
  Send("UndoTake", 0);
}

void PlayScript::OnButtonView() {
  if (!StartRunFlag || GameOverType > 0 || DialogOpen()) return;
  CheckRayTime = 0.25f;
  ShapeFramer::ResetViewFlag = true;
}

void PlayScript::OnButtonLoad() {
  if (KeyBusyTime > 0.0f) return;
  Send("EditorLoad", 0);
  KeyBusyTime = 0.5f;
}

void PlayScript::OnButtonSave() {
  if (KeyBusyTime > 0.0f) return;
  Send("EditorSave", 0);
  KeyBusyTime = 0.5f;
}
