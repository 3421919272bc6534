// PlayScript: the heads-up display, the message line, the combo bonus and the sounds.
#include <algorithm>
#include <sstream>

#include "board/game_events.h"
#include "board/make_cube.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "levels/level_text.h"
#include "levels/play_layout.h"
#include "levels/table_name.h"
#include "menus/menu_script.h"
#include "play/play_script.h"
#include "state/game_texts.h"

namespace {

constexpr const char* kTopPanel = "UiPanel/MenuPanel/Canvas";
constexpr const char* kBottomPanel = "UiPanel/BottomPanel/Canvas";
constexpr int kBonusTable[8] = {100, 100, 100, 200, 300, 400, 500, 500};

struct Message {
  int id;
  const char* english;
};

// How long a level's tip stays on the message line once play opens.
constexpr float kTipSeconds = 6.0f;

constexpr Message kMessages[] = {
    {1, N_("No available now.\nChoose other area.")},
    {3, N_("Locked!!\nUnlock it,\nand then you can choose other area.")},
    {PlayScript::MessageLevelUnplayable, N_("This level cannot be loaded.\nBack to the level list.")},
};

// The tips of the first level of each kind, by the kind its shape text names.
struct Tip {
  const char* kind;
  const char* english;
};
constexpr Tip kTips[] = {
    {"piles", N_("Tap a blank pile to light it up")},
    {"offset slabs", N_("Turn the pile over: slabs hide tiles underneath")},
    {"bridge bores", N_("Look into the tunnel mouths at the bridge's ends")},
    {"tower cluster", N_("Outer towers hide the inner ones: take them first")},
    {"wells", N_("Look down the shafts from above")},
    {"courtyard", N_("The walls hide the keep: look over them")},
    {"nested shells", N_("Peek through the gaps in the shells")},
};

// The undo's refusals, by PlayScript::UndoRefusal.
constexpr Message kUndoRefusals[] = {
    {PlayScript::UndoNothing, N_("Nothing to undo:\nmatched tiles stay matched.")},
    {PlayScript::UndoSpent, N_("No undo left in this level.")},
};

std::string TopPath(const char* child) { return std::string(kTopPanel) + "/" + child; }

// The text widget at a path, or null with a log line (a broken scene must not crash the game).
eng::UiText* TextAt(eng::Engine& engine, const std::string& path) {
  eng::GameObject* object = engine.find(path);
  eng::UiText* text = object ? object->getComponent<eng::UiText>() : nullptr;
  if (!text) engine.log().line("Missing HUD text " + path);
  return text;
}

void SetText(eng::UiText* widget, const std::string& text) {
  if (widget) widget->text = text;
}

// The platform's default float formatting: whole numbers without decimals.
std::string FormatFloat(float value) {
  // With the stream's default of 6 digits a best score of 1234567 would read 1.23457e+06; 9 digits
  // print it in full.
  std::ostringstream out;
  out.precision(9);
  out << value;
  return out.str();
}

// Lowers every object of a panel tree by `shift` pixels, skipping the given names.
// The canvas at the root stays: the UI system holds it at the window's centre and
// puts it back at the next frame, so lowering it would carry its objects down twice
// until then, and the tray's slots, read at the level start, would stay that far
// below the tray.
void LowerTree(eng::GameObject* root, float shift, bool skipNamed) {
  if (!root) return;
  root->visit([&](eng::GameObject& object) {
    if (&object == root && object.getComponent<eng::Canvas>()) return;
    if (skipNamed && (object.name() == "Text" || object.name() == "PanelLimit")) return;
    eng::Vec3 p = object.position();
    p.y -= shift;
    object.setPosition(p);
  });
}

// How often the top panel has been laid out: a new pass moved the pick limit.
int TopPanelPasses(eng::Engine& engine) {
  eng::GameObject* object = engine.find(kTopPanel);
  const auto* canvas = object ? object->getComponent<eng::Canvas>() : nullptr;
  return canvas ? canvas->layoutPasses() : 0;
}

}  // namespace

// An index below 0 counts as 0 and one above 6 as 6: 3 gives 200, 9 gives 500. AddBonus also
// builds the popup's prefab name from the value, so a new value in the table needs a prefab of
// that name to be seen.
int PlayScript::BonusValue(int idx) { return kBonusTable[std::clamp(idx, 0, 6)]; }

void PlayScript::InitOverPanel() {
  if (LangZhFlag) SetText(TextAt(engine(), "UiPanel/OverPanel/Canvas/TextMess"), Tr("No more space!"));
  ObjTextOverScore = TextAt(engine(), "UiPanel/OverPanel/Canvas/TextScore");
  SetText(ObjTextOverScore, "");
  OverPanelObj = engine().find("UiPanel/OverPanel");
  if (OverPanelObj) OverPanelObj->setActive(false);
}

void PlayScript::InitFinalDialog() {
  FinalDialogObject = engine().find("UiPanel/FinalPanel");
  ObjTextFinal = TextAt(engine(), "UiPanel/FinalPanel/Canvas/TextFinal");
  SetText(ObjTextFinal, "");
  if (FinalDialogObject) FinalDialogObject->setActive(false);
}

// The pause and confirmation dialogs, hidden until asked for.
void PlayScript::InitDialogs() {
  eng::Engine& e = engine();
  ObjTextPauseNote = TextAt(e, "UiPanel/PausePanel/Canvas/TextNote");
  ObjTextConfirmTitle = TextAt(e, "UiPanel/ConfirmPanel/Canvas/TextTitle");
  ObjTextConfirmMessage = TextAt(e, "UiPanel/ConfirmPanel/Canvas/TextMessage");
  ObjTextConfirmGo = TextAt(e, "UiPanel/ConfirmPanel/Canvas/ButtonConfirm/Text");
  PausePanelObj = e.find("UiPanel/PausePanel");
  ConfirmPanelObj = e.find("UiPanel/ConfirmPanel");
  for (eng::GameObject* panel : {PausePanelObj, ConfirmPanelObj})
    if (panel) panel->setActive(false);
  // With None, OnButtonConfirm does nothing but close the dialogs; OpenConfirm sets the real
  // question.
  ConfirmKind = Confirm::None;
}

void PlayScript::InitGuiPanel() {
  eng::Engine& e = engine();
  ObjTextMessage = TextAt(e, TopPath("TextMessage"));
  ObjTextLevel = TextAt(e, TopPath("TextLevel"));
  ObjTextTiles = TextAt(e, TopPath("TextTiles"));
  ObjTextScore = TextAt(e, TopPath("TextScore"));
  ObjTextBest = TextAt(e, TopPath("TextBest"));
  ObjTextError = TextAt(e, TopPath("EditorMode/TextError"));
  ObjButtonLock0 = e.find(TopPath("ButtonLock0"));
  ObjButtonLock1 = e.find(TopPath("ButtonLock1"));
  // The editor's card stands where undo and view are; nothing is taken in the editor.
  for (const char* name : {"ButtonUndo", "ButtonView", "EditorMode"}) {
    const bool editorsOwn = std::string(name) == "EditorMode";
    if (eng::GameObject* object = e.find(TopPath(name)); object && editorsOwn != EDITOR_MODE) object->setActive(false);
  }
  for (eng::UiText* text : {ObjTextMessage, ObjTextLevel, ObjTextTiles, ObjTextScore, ObjTextBest, ObjTextError})
    SetText(text, "");
  ShiftForTallScreen();
  ReadPanelLimit();
  SetButtonLockStatus(false);
}

void PlayScript::ReadPanelLimit() {
  layoutScreen_ = engine().screenSize();
  layoutPasses_ = TopPanelPasses(engine());
  PanelLimitPos.y = 999999.0f;
  if (eng::GameObject* limit = engine().find(TopPath("PanelLimit"))) PanelLimitPos = limit->position();
}

// A window that changes size lays its canvases out anew: the pick limit and the shape follow them.
void PlayScript::FollowResize() {
  if (engine().screenSize() == layoutScreen_ && TopPanelPasses(engine()) == layoutPasses_) return;
  const eng::Vec2 screen = engine().screenSize();
  if (screen.y > 0.0f) RateWH = screen.x / screen.y;
  ReadPanelLimit();
}

// Phones taller than 0.51 width/height: both panels move down clear of the notch.
void PlayScript::ShiftForTallScreen() {
  StartShiftDone = true;
  if (RateWH >= play_layout::kTallScreenAspect) return;
  const float shift = play_layout::TallScreenShift(engine().screenSize());
  LowerTree(engine().find(kTopPanel), shift, true);
  LowerTree(engine().find(kBottomPanel), shift, false);
}

void PlayScript::InitBonus() {
  eng::GameObject* origin = engine().find(TopPath("BonusImageOrg"));
  engine().log().line("InitBonus " + (origin ? origin->name() : std::string("null")));
  if (origin) BonusOrgPos = origin->localPosition();
  // -1 marks an empty slot, since 0 is a valid bonus index. Left at their program-start value of
  // 0, the two slots would pay out 100 points each as the scene starts.
  BonusIdx[0] = BonusIdx[1] = -1;
}

void PlayScript::ShowMessageStart(int idx, float size, float ret) {
  const auto it = std::find_if(std::begin(kMessages), std::end(kMessages), [&](const Message& m) { return m.id == idx; });
  if (it == std::end(kMessages)) return;
  ShowLine(Tr(it->english), size, ret);
}

void PlayScript::ShowLine(const std::string& text, float size, float ret) {
  if (!ObjTextMessage) return;
  ObjTextMessage->text = text;
  ObjTextMessage->gameObject()->setLocalScale(eng::Vec3(size * 0.9f));
  ObjTextMessage->color.a = 1.0f;
  ShowMessageTime = ret;
}

void PlayScript::ShowLevelTip() {
  if (OnEditorLevel()) return;
  const std::string path = std::string(SelDiff0 != 0 ? "LevelTab/MjH_shape/" : "LevelTab/MjE_shape/") +
                           TableName::LevelName(SelDiff0, SelLevel0) + "_shape";
  const eng::TextAsset* text = engine().resources().text(path);
  const std::string kind = text ? level_text::TipOf(text->text) : std::string();
  for (const Tip& tip : kTips)
    if (kind == tip.kind) ShowLine(Tr(tip.english), 1.0f, kTipSeconds);
}

void PlayScript::UpdateShowMessage(float dtime) {
  if (UnablePairFlag) {
    UnablePairFlag = false;
    ShowMessageStart(1, 1.0f, 5.0f);
  }
  for (const Message& m : kUndoRefusals)
    if (UndoRefusal == m.id) ShowLine(Tr(m.english), 1.0f, 3.0f);
  UndoRefusal = 0;
  if (ShowMessageTime > 0.0f) {
    ShowMessageTime -= dtime;
    if (ShowMessageTime <= 0.0f) SetText(ObjTextMessage, "");
  }
}

// True shows ButtonLock1 and false ButtonLock0, so one of the two is on show at a time. Update
// comes here with false for request 1 and true for request 2.
void PlayScript::SetButtonLockStatus(bool flag) {
  if (ObjButtonLock0) ObjButtonLock0->setActive(!flag);
  if (ObjButtonLock1) ObjButtonLock1->setActive(flag);
  LockStatusFlag = flag;
}

void PlayScript::ShowUI_OneTime() {
  SetText(ObjTextLevel, TableName::Label(MenuScript::SelDiff, SelLevel0));
  SetText(ObjTextBest, RecordBest < 5.0f ? "" : FormatFloat(RecordBest));
}

// The tiles count from the level's build on (step 1000 builds it), not from the end of the opening.
void PlayScript::ShowUI() {
  SetText(ObjTextTiles, RunStep != 1000 ? std::to_string(MakeCube::CardAmount) : "");
  SetText(ObjTextScore, std::to_string(CurrentScore));
  if (EDITOR_MODE) SetText(ObjTextError, ErrorMessage);
}

// The remaining allowances on the Hint, Reshuffle and Undo buttons.
void PlayScript::ShowAllowances() {
  SetText(ObjTextHintCount, std::to_string(std::max(HintCount, 0)));
  SetText(ObjTextReshuffleCount, std::to_string(std::max(ReshuffleCount, 0)));
  SetText(ObjTextUndoCount, std::to_string(std::max(UndoCount, 0)));
}

// Every GUI pass: tiles, score, error line and allowances.
void PlayScript::OnGUI() {
  ShowUI();
  ShowAllowances();
}

// Takes one slot a frame, 0 and 1 in turn, so two bonuses posted together pop up on successive
// frames. Update runs this before EndDetected, and StepWin comes a frame later, so both slots are
// paid before the score is recorded.
void PlayScript::UpdateAddBonus() {
  const int v = BonusIdx[CheckBonusIdx];
  if (v >= 0) {
    AddBonus(v);
    BonusIdx[CheckBonusIdx] = -1;
  }
  CheckBonusIdx = (CheckBonusIdx + 1) % 2;
}

void PlayScript::AddBonus(int idx) {
  const int value = BonusValue(idx);
  eng::Scene& scene = engine().scene();
  eng::GameObject* popup = scene.instantiate("BonusScore/BonusAdd" + std::to_string(value));
  if (popup) {
    popup->setParent(scene.find(kTopPanel));
    const int r = engine().random().range(-3, 4);
    popup->setLocalPosition({r * 100.0f, BonusOrgPos.y, BonusOrgPos.z});
    popup->setLocalScale(eng::Vec3(0.95f));
    scene.destroy(popup, 1.5f);
  }
  // Outside the popup's test: a missing prefab costs the player no points.
  CurrentScore += value;
  GameEvents::Log(engine(), "bonus points=" + std::to_string(value) + " score=" + std::to_string(CurrentScore));
  // Indexes below 3 are the 100-point bonuses; from 3 on, where the points rise, the other sound
  // plays.
  PlayAudioIndex = idx < 3 ? AudioIdPaired : AudioIdGood;
}

void PlayScript::ShowFinalDialog() {
  if (FinalDialogObject) FinalDialogObject->setActive(true);
  SetText(ObjTextFinal, std::to_string(CurrentScore));
}

void PlayScript::ShowOverPanel() {
  if (OverPanelObj) OverPanelObj->setActive(true);
  SetText(ObjTextOverScore, std::to_string(CurrentScore));
}

void PlayScript::CreateExpFinal() {
  // The burst of light over the win dialog is motion too.
  if (ReducedMotion) return;
  eng::Scene& scene = engine().scene();
  eng::GameObject* effect = scene.instantiate("Particles/MyParticleUiB_Final_Eff_Heal_2");
  if (!effect) return;
  effect->setParent(scene.find(OnDaily() ? "UiPanel/DailyEndPanel/Canvas" : "UiPanel/FinalPanel/Canvas"));
  effect->setLocalPosition({0.0f, 500.0f, 1435.0f});
  effect->setLocalScale(eng::Vec3(700.0f));
  scene.destroy(effect, 3.8f);
}

std::shared_ptr<eng::AudioClip> PlayScript::ClipFor(int id, float& volume) const {
  struct Row {
    const std::shared_ptr<eng::AudioClip>* clip;
    float volume;
  };
  const Row rows[] = {{&AudioPaired, 0.5f},  {&AudioDick, 1.0f},  {&AudioReshuffle, 1.1f}, {&AudioCompleted, 0.4f},
                      {&AudioGameOver, 0.95f}, {&AudioGood, 1.0f}, {&AudioFail, 1.0f},      {&AudioStart, 0.5f},
                      {&AudioHint, 1.0f},    {nullptr, 0.0f},     {&AudioSiii, 0.08f},        {&AudioDick, 0.3f}};
  if (id < 1 || id > AudioIdWait || !rows[id - 1].clip) return nullptr;
  volume = rows[id - 1].volume;
  return *rows[id - 1].clip;
}

void PlayScript::CheckPlaySound() {
  if (!MenuScript::SelSoundFlag) return;
  float volume = 1.0f;
  if (std::shared_ptr<eng::AudioClip> clip = ClipFor(PlayAudioIndex, volume))
    if (auto* source = gameObject()->getComponent<eng::AudioSource>()) source->playOneShot(clip, volume);
  // Each request plays once. There is a single slot, so of several sounds asked for between two
  // calls only the last is heard.
  PlayAudioIndex = 0;
}
