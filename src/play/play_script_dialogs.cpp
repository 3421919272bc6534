// PlayScript: the pause dialog, the confirmation dialog and Escape on every dialog.
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "state/game_texts.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

namespace {

constexpr const char* kRestartTitle = N_("Restart this level?");
constexpr const char* kRestartMessage = N_("The tiles are dealt anew;\nyour tray and score start over.");
constexpr const char* kRestartGo = N_("Restart");
constexpr const char* kLeaveTitle = N_("Save and leave?");
constexpr const char* kLeaveGo = N_("Save and leave");
constexpr const char* kEditorNote = N_("Leaving keeps no game here: only the\neditor's Save writes the level file.");
constexpr const char* kDailyLeaveTitle = N_("Give up today's puzzle?");
constexpr const char* kDailyLeaveMessage = N_("A daily puzzle keeps no saved game:\nleaving counts as given up.");
constexpr const char* kDailyLeaveGo = N_("Give up");
constexpr const char* kDailyNote = N_("Leaving gives up the daily puzzle;\nyou can start it again.");

bool IsShown(const eng::GameObject* object) { return object && object->activeSelf(); }

void Show(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// A dialog line; a scene without the widget just shows nothing there.
void Say(eng::UiText* widget, const std::string& text) {
  if (widget) widget->text = text;
}

}  // namespace

bool PlayScript::DialogOpen() const { return IsShown(PausePanelObj) || IsShown(ConfirmPanelObj); }

// Begun: a tile has left the board, in this session or before the game was saved.
bool PlayScript::LevelBegun() const { return GameOverType == 0 && MakeCube::TakenAmount > 0; }

bool PlayScript::OnEditorLevel() const { return SelLevel0 == MakeCube::EditorLevel; }

// A new game saved while all five slots hold games goes over the oldest of them.
// A game no tile has left is not saved, so it replaces nothing.
bool PlayScript::SaveReplacesOldest() const {
  if (MenuScript::SelProgress != -1 || OnEditorLevel() || OnDaily() || !LevelBegun()) return false;
  for (int slot = 0; slot < MenuScript::PbProgressMax; ++slot)
    if (!MenuScript::SlotInUse(engine().prefs(), slot)) return false;
  return true;
}

std::string PlayScript::ReplaceNote() const {
  eng::IPrefs& prefs = engine().prefs();
  const std::string slot = std::to_string(MakeCube::SaveSlot());
  const std::string label =
      MenuScript::SlotLabel(prefs.getInt("RecordSelDiff" + slot), prefs.getInt("RecordSelLevel" + slot));
  return Filled(Tr("All five saved games are in use:\nleaving replaces the oldest (%s)."), label);
}

// Escape (a pad's B, or its Start) takes the leading choice of the dialog on top; during play it pauses.
void PlayScript::CheckEscape() {
  const eng::Input& input = engine().input();
  if (!input.getKeyDown(eng::Key::Escape) && !input.getPadButtonDown(eng::PadButton::Start)) return;
  if (IsShown(ConfirmPanelObj)) OnButtonKeepPlaying();
  else if (IsShown(DailyEndObj)) OnButtonDailyCalendar();
  else if (IsShown(PausePanelObj)) OnButtonResume();
  else if (IsShown(FinalDialogObject)) OnButtonNext();
  else if (IsShown(OverPanelObj)) OnButtonAgain();
  else OpenPause();
}

void PlayScript::OpenPause() {
  if (!StartRunFlag || GameOverType != 0 || DialogOpen()) return;
  Say(ObjTextPauseNote, OnEditorLevel()       ? Tr(kEditorNote)
                        : OnDaily()            ? Tr(kDailyNote)
                        : SaveReplacesOldest() ? ReplaceNote()
                                               : "");
  Show(PausePanelObj, true);
  ReleasePointer();
}

void PlayScript::OpenConfirm(Confirm kind) {
  CloseDialogs();
  const bool again = kind == Confirm::Again, daily = !again && OnDaily();
  Say(ObjTextConfirmTitle, Tr(again ? kRestartTitle : daily ? kDailyLeaveTitle : kLeaveTitle));
  Say(ObjTextConfirmMessage, again ? Tr(kRestartMessage) : daily ? Tr(kDailyLeaveMessage) : ReplaceNote());
  Say(ObjTextConfirmGo, Tr(again ? kRestartGo : daily ? kDailyLeaveGo : kLeaveGo));
  ConfirmKind = kind;
  Show(ConfirmPanelObj, true);
  ReleasePointer();
}

void PlayScript::CloseDialogs() {
  Show(PausePanelObj, false);
  Show(ConfirmPanelObj, false);
  ConfirmKind = Confirm::None;
}

// Again, from the HUD or the pause dialog: a level under way asks first.
void PlayScript::RequestRestart() {
  if (LevelBegun()) OpenConfirm(Confirm::Again);
  else RestartLevel();
}

void PlayScript::OnButtonResume() { CloseDialogs(); }

void PlayScript::OnButtonRestart() {
  CloseDialogs();
  RequestRestart();
}

void PlayScript::OnButtonSaveAndLeave() { SaveAndLeave(); }

void PlayScript::OnButtonConfirm() {
  const Confirm kind = ConfirmKind;
  CloseDialogs();
  if (kind == Confirm::Again) RestartLevel();
  else if (kind == Confirm::Exit) SaveAndLeave();
}

void PlayScript::OnButtonKeepPlaying() { CloseDialogs(); }
