#pragma once
// The play controller of the play scenes: run steps, records, buttons, input
// and HUD. It talks to the board only through named messages and statics.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "levels/daily_rule.h"
#include "menus/game_statistics.h"
#include "state/play_state.h"

namespace eng {
class Camera;
class UiText;
class AudioSource;
struct AudioClip;
}  // namespace eng
class LevelEditor;
class UiFlash;

class PlayScript : public eng::Behaviour, public PlayState {
 public:
  // The message line's text that a level cannot be loaded, and the run step that leaves it.
  static constexpr int MessageLevelUnplayable = 5;
  static constexpr int StepLevelUnplayable = 30000;
  // The rig's turn rate for one axis unit of a drag's travel.
  static constexpr float kDragRate = 1.15f * 1.5f;

  // The shape id of a tile name ("MJ:2:40:18" -> 2), -1 for other names.
  static int GetShapeId(const std::string& str);
  // Decimal digits to a number, no character tested or skipped.
  static int Str2Int(const std::string& i);
  // Bonus points of a combo bonus index (clamped to at most 6).
  static int BonusValue(int idx);

  // --- set in the scene ---
  eng::Camera* _camPlayer = nullptr;
  std::shared_ptr<eng::AudioClip> AudioPaired, AudioDick, AudioReshuffle, AudioCompleted, AudioGameOver,
      AudioGood, AudioFail, AudioStart, AudioHint, AudioNoPair, AudioSiii;
  // The labels that show the remaining allowances under the Hint and Reshuffle buttons.
  eng::UiText* ObjTextHintCount = nullptr;
  eng::UiText* ObjTextReshuffleCount = nullptr;
  eng::UiText* ObjTextUndoCount = nullptr;
  // The level editor's hands, in editor mode: presses on piles and the editor's keys go to it.
  LevelEditor* Editor = nullptr;
  // The tray's glow, the sign of a press the opening cannot act on yet.
  UiFlash* TrayFlash = nullptr;

  // --- run steps and records ---
  eng::GameObject* CubeManager = nullptr;
  float RateWH = 0.5625f;
  bool LangZhFlag = false;
  float KeyBusyTime = 0.5f;
  float BusyTime = 0.5f;
  bool StartRunFlag = false;
  float RecordBest = 0.0f;
  int SelLevel0 = 0;
  int SelDiff0 = 0;
  float StepCount = 0.015f;
  int RunStep = 1000;

  // --- input ---
  eng::Ray _ray;
  std::optional<eng::RaycastHit> _rayhit;
  float _fDistance = 2000.0f;
  float CheckRayTime = 0.0f;
  float CheckTouchTime = 0.0f;
  float CheckTouchTime1 = 3.0f;
  // How far (in units of a 720-pixel screen) a press must travel to become a drag.
  float MoveEnableVal = 0.75f;
  bool MouseDownFlag = false;
  // The tile under the press, taken at the release if the press stays a tap (0: none).
  std::uint64_t PressedTileId = 0;
  bool PressMoved = false;  // the press became a drag (or a pinch): it takes nothing
  eng::Touch ScrTouch0, ScrTouch1;
  float ScrTouchDistanceo = 0.0f;
  eng::Vec3 initialTouch0Position{0.0f}, initialTouch1Position{0.0f};
  bool ScrZoom = false;
  float SetZoomInTime = 0.0f, SetZoomOutTime = 0.0f;
  eng::Vec3 PanelLimitPos{0.0f, 999999.0f, 0.0f};
  // A double tap on empty space brings the opening view back (a setting).
  bool TapResetsView = true;
  // The opening stands still at its pose and the level-end effects are short (a setting).
  bool ReducedMotion = false;
  float LastEmptyTapTime = -1.0f;  // the time of the last tap that met no tile nor control
  eng::Vec2 LastEmptyTapAt{0.0f};
  bool PressOnUi = false;  // the press began on a control of the HUD
  float WaitSignTime = 0.0f;  // the last sign of a press during the opening is still showing

  // --- HUD ---
  eng::UiText* ObjTextMessage = nullptr;
  eng::UiText* ObjTextLevel = nullptr;
  eng::UiText* ObjTextTiles = nullptr;
  eng::UiText* ObjTextScore = nullptr;
  eng::UiText* ObjTextBest = nullptr;
  eng::UiText* ObjTextFinal = nullptr;
  eng::UiText* ObjTextError = nullptr;
  eng::GameObject* ObjButtonLock0 = nullptr;
  eng::GameObject* ObjButtonLock1 = nullptr;
  eng::GameObject* OverPanelObj = nullptr;
  eng::GameObject* FinalDialogObject = nullptr;
  eng::UiText* ObjTextOverScore = nullptr;
  float ShowMessageTime = 0.0f;
  // The HUD stands lowered for a tall screen by the start's shift; later layouts lower it themselves.
  bool StartShiftDone = false;
  eng::Vec3 BonusOrgPos{0.0f};
  int CheckBonusIdx = 0;

  // Scene start on the first frame.
  void Start() override;
  // The frame update: HUD mailboxes, lock requests, end detection, timers, run step, input.
  void Update() override;
  // Every GUI pass: the per-frame labels.
  void OnGUI() override;

  // --- dialogs ---
  // What the confirmation dialog asks about.
  enum class Confirm { None, Again, Exit };
  eng::GameObject* PausePanelObj = nullptr;
  eng::GameObject* ConfirmPanelObj = nullptr;
  eng::UiText* ObjTextPauseNote = nullptr;
  eng::UiText* ObjTextConfirmTitle = nullptr;
  eng::UiText* ObjTextConfirmMessage = nullptr;
  eng::UiText* ObjTextConfirmGo = nullptr;
  Confirm ConfirmKind = Confirm::None;
  // The pause dialog or a question covers the board.
  bool DialogOpen() const;

  // --- buttons ---
  void OnButtonLock(int res);
  void OnButtonAgain();
  void OnButtonExit();
  // Win dialog: the next level at once (the level selection after the last one).
  void OnButtonNext();
  // Win and game-over dialogs: the level selection, on the page of this level.
  void OnButtonLevels();
  // Pause dialog.
  void OnButtonResume();
  void OnButtonRestart();
  void OnButtonSaveAndLeave();
  // Confirmation dialog: its question's action, or back to the game.
  void OnButtonConfirm();
  void OnButtonKeepPlaying();
  void OnButtonHint();
  void OnButtonReshuffle();
  // Undo: the tile that came into the tray last goes back onto its pile.
  void OnButtonUndo();
  // The opening view of the lit pile again.
  void OnButtonView();
  void OnButtonLoad();
  void OnButtonSave();

  // --- input (called by Update while playing) ---
  void CheckKeyboard();
  void Checkray();
  void CheckMouse();
  void CheckTouch();
  // The camera from W A S D, + and -, a pad's right stick and triggers.
  void CheckTurnKeys();
  // The board takes tiles from a tap or the focus: play runs, no dialog covers it, not the editor.
  bool TakesTiles() const;
  // And no input lock runs now, so a pick would be heard.
  bool PickReady() const;
  // A tile picked by a tap or the focus: the lock keeps the picks on the lit pile.
  void PickTile(const std::string& name);
  // The level's opening: the tiles fly in and nothing but the HUD takes input yet.
  bool OpeningRuns() const;
  // A press the opening cannot take yet: the tray glows and a soft click plays, once for a burst.
  void SignIgnoredInput();

  // --- HUD ---
  void InitOverPanel();
  void InitDialogs();
  void InitFinalDialog();
  void InitGuiPanel();
  void InitBonus();
  void UpdateShowMessage(float dtime);
  void UpdateAddBonus();
  void CheckPlaySound();
  void ShowMessageStart(int idx, float size, float ret);
  // A line of the game's own on the message line, as ShowMessageStart shows its messages.
  void ShowLine(const std::string& text, float size, float ret);
  // The first level of each kind opens with a line on how its structure hides its tiles.
  void ShowLevelTip();
  void SetButtonLockStatus(bool flag);
  void ShowUI_OneTime();
  void ShowUI();
  void ShowFinalDialog();
  // The game-over panel with the score, as the win dialog shows it.
  void ShowOverPanel();
  void CreateExpFinal();
  void AddBonus(int idx);

  // --- daily puzzle ---
  eng::GameObject* DailyEndObj = nullptr;  // a daily's end: its result, the share line and the way back
  eng::UiText* ObjTextDailyTitle = nullptr;
  eng::UiText* ObjTextShare = nullptr;
  eng::UiText* ObjTextShareNote = nullptr;
  bool CopyAsked = false;  // a copy of the share line waits for the clipboard's answer
  // The level is today's (or a replayed day's) daily puzzle.
  bool OnDaily() const;
  // The daily's level and deal seed, from its date and difficulty.
  levels::DailyPuzzle DailyPuzzle() const;
  // The line a finished daily shares: "Tripile daily 2027-01-03 · hard · won · 2 undos · 03:41".
  std::string ShareLine() const;
  // The daily's end: the share line to the clipboard.
  void OnButtonCopyShare();
  // The clipboard's answer to the copy, once there (a browser's comes in a later frame).
  void UpdateCopyShare();
  // The daily's end: back to the daily calendar in the menu.
  void OnButtonDailyCalendar();

  // --- records ---
  void ReadRecord(int ret, int rel);
  void WriteRecord(int ret, int rel, int val);
  bool ReadProgress();
  void ClearProgress();
  // A record key written, as a game event.
  void LogRecord(const std::string& key, int value);
  // Counts the game that ends now in the statistics, in one transaction with
  // `changes` (its record); the changes' new values, in order.
  std::vector<int> CountGame(GameStatistics::Outcome outcome, std::vector<eng::IntChange> changes = {});
  // The keys that only ever rise: best scores, win counts, open levels and the statistics' counts.
  static bool KeepsHighest(const std::string& key);

 private:
  void ViewTargetShape(int idx);
  void Send(const std::string& name, const eng::MessageArg& arg);
  void RunCurrentStep(bool waiting);
  void StepStartLevel();
  // The level's start (or resume) as a game event.
  void LogLevelStart(bool resume);
  void StartNewLevel();
  void StepOpening();
  void StepOpeningMove();
  void StepWin();
  void StepShowWin();
  void StepLoss();
  void StepLeaveUnplayable();
  void InitDailyEnd();
  // The daily's end card in place of the win or game-over dialog.
  void ShowDailyEnd(bool won);
  // A game under way that is left without a save: counted as given up.
  void GiveUp();
  void Goto(int step, float timer);
  bool EndDetected();
  void KeyboardZoom();
  void ShiftForTallScreen();
  void ReadPanelLimit();
  void FollowResize();
  void ShowAllowances();
  // Turns the camera by this frame's travel of a press that has become a drag.
  void FollowDrag();
  // The tile of the press, when the press ends as a tap.
  void PickPressedTile();
  // A tap that met neither a tile nor a control: the second one soon after, near the first, resets the view.
  void EmptyTap();
  // Drops a press in progress and stops the camera, as a dialog opens over the board.
  void ReleasePointer();
  // Input of the board: play runs and no dialog covers it.
  bool BoardInputOpen() const;
  // A tap on the board or Escape during the opening: not lost in silence (SignIgnoredInput).
  void CheckIgnoredInput();
  bool LevelBegun() const;
  // The editor's working level: no record, saved game or level choice is ever kept for it.
  bool OnEditorLevel() const;
  bool SaveReplacesOldest() const;
  std::string ReplaceNote() const;
  void CheckEscape();
  void OpenPause();
  void OpenConfirm(Confirm kind);
  void CloseDialogs();
  void RequestRestart();
  // Leaving paths. Each ends with the scene load, which may free this controller at once.
  void RestartLevel();
  void SaveAndLeave();
  void LeaveToLevels();
  void LeaveToDaily();
  std::shared_ptr<eng::AudioClip> ClipFor(int id, float& volume) const;
  float Dt() const;

  eng::Vec2 layoutScreen_{0.0f};  // screen size the HUD positions were read for
  int layoutPasses_ = 0;          // the top panel's layout passes when they were read
};
