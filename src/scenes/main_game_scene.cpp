#include "scenes/main_game_scene.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "ads/start_script.h"
#include "board/make_cube.h"
#include "board/takeable_shade.h"
#include "effects/gui_move_up_script.h"
#include "effects/ui_flash.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "menus/game_settings.h"
#include "levels/opening_view.h"
#include "levels/play_layout.h"
#include "state/game_texts.h"
#include "play/free_look_cam.h"
#include "play/level_editor.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "play/tile_focus.h"
#include "scenes/board_scene.h"
#include "scenes/floor_under_board.h"
#include "scenes/guide_panel.h"
#include "scenes/letter_spacing.h"
#include "scenes/level_end_effects.h"
#include "scenes/mirror_floor.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Scene;
using eng::Vec2;

const Color kBar{0.05f, 0.12f, 0.18f, 0.84f};
const Color kCaption{0.60f, 0.80f, 0.80f, 1.0f};
const Color kValue{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.83f, 0.42f, 1.0f};
const Color kOutline{0.0f, 0.0f, 0.0f, 0.45f};
const Color kDialog{0.07f, 0.16f, 0.23f, 0.96f};

// Text colours of a dialog card: light on the plain dark card, ink on the baked cream one.
struct CardInk {
  Color caption, value, outline, titleOutline;
};

CardInk InkFor(Scene& scene) {
  if (hud::HasPicture(scene, "UI/dialog_panel"))
    return {{0.34f, 0.40f, 0.42f, 1.0f}, {0.16f, 0.20f, 0.24f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, {0.42f, 0.20f, 0.06f, 0.9f}};
  return {kCaption, kValue, kOutline, kOutline};
}

// Camera rig: root (orbit, follow, wall clip) -> pivot (tilt) -> camera.
eng::Camera* BuildCameraRig(Scene& scene) {
  // The rig follows a look point that the framer keeps on the middle of the active pile.
  GameObject* target = scene.find("MastTargetObj");
  if (target) {
    target = scene.create("CameraLookPoint", target);
    target->addComponent<ShapeFramer>();
  }
  GameObject* root = scene.create("FreeLookCameraRig");
  if (target) root->setPosition(target->position());
  GameObject* pivot = scene.create("Pivot", root);
  GameObject* cameraObject = scene.create("MainCamera", pivot);
  // A short starting distance: the wall clip then always stands the camera at closestDistance1.
  cameraObject->setLocalPosition({0.0f, 0.0f, -1.0f});
  auto* camera = cameraObject->addComponent<eng::Camera>();
  camera->fieldOfView = OpeningView::kFieldOfView;  // a little wider than usual: the pile shares the screen
  camera->clear = eng::Camera::Clear::Gradient;
  camera->clearColor = {0.07f, 0.27f, 0.32f, 1.0f};
  camera->clearColorBottom = {0.02f, 0.05f, 0.15f, 1.0f};
  auto* rig = root->addComponent<FreeLookCam>();
  rig->m_Target = target;
  rig->m_AutoTargetPlayer = false;
  rig->m_UpdateType = AbstractTargetFollower::LateUpdateStep;
  rig->m_TurnSmoothing = 10.0f;
  rig->m_MoveSpeed = 3.0f;
  rig->m_TiltAngle = OpeningView::kOpeningTilt;  // from above, until the level's opening pose is known
  root->addComponent<ProtectCameraFromWallClip>();
  return camera;
}

void BuildLights(Scene& scene) {
  GameObject* key = scene.create("KeyLight");
  key->setEulerAngles({48.0f, -35.0f, 0.0f});
  auto* warm = key->addComponent<eng::Light>();
  warm->color = {1.0f, 0.90f, 0.76f, 1.0f};
  warm->intensity = 1.05f;
  GameObject* fill = scene.create("FillLight");
  fill->setEulerAngles({18.0f, 145.0f, 0.0f});
  auto* cool = fill->addComponent<eng::Light>();
  cool->color = {0.55f, 0.72f, 1.0f, 1.0f};
  cool->intensity = 0.45f;
}

// A caption and its value, one column of the top bar.
void BuildStat(Scene& scene, GameObject* canvas, const char* valueName, const char* caption, Color valueColor) {
  hud::MakeLabel(scene, std::string("Caption") + valueName, canvas, {0.0f, 0.0f}, caption, 30.0f, kCaption, true);
  eng::UiText* value = hud::MakeLabel(scene, valueName, canvas, {0.0f, 0.0f}, "", 64.0f, valueColor, true);
  value->outlineColor = kOutline;
}

constexpr const char* kStatNames[4] = {"TextLevel", "TextTiles", "TextScore", "TextBest"};

void BuildTopBar(Scene& scene, GameObject* canvas) {
  hud::MakePanel(scene, "TopBar", canvas, {0.0f, 0.0f}, {1040.0f, 200.0f}, kBar, 48.0f, "UI/top_bar");
  BuildStat(scene, canvas, kStatNames[0], Tr("LEVEL"), kGold);
  BuildStat(scene, canvas, kStatNames[1], Tr("TILES"), kValue);
  BuildStat(scene, canvas, kStatNames[2], Tr("SCORE"), kValue);
  BuildStat(scene, canvas, kStatNames[3], Tr("BEST"), kGold);
}

// The small gold disc with the remaining allowance on a button.
eng::UiText* BuildCountBadge(Scene& scene, GameObject* button) {
  GameObject* badge = hud::MakePanel(scene, "Text", button, {50.0f, 50.0f}, {56.0f, 56.0f}, kGold, 28.0f);
  return hud::MakeLabel(scene, "Text", badge, {0.0f, 0.0f}, "", 34.0f, {0.20f, 0.12f, 0.02f, 1.0f}, true);
}

// The round buttons by their place in the layout's order (the lock pair shares one).
struct HudButton {
  const char* name;
  play_layout::Button place;
};
constexpr HudButton kHudButtons[] = {
    {"ButtonExit", play_layout::Exit},         {"ButtonAgain", play_layout::Again}, {"ButtonLock0", play_layout::Lock},
    {"ButtonLock1", play_layout::Lock},        {"ButtonHint", play_layout::Hint},
    {"ButtonReshuffle", play_layout::Reshuffle}, {"ButtonUndo", play_layout::Undo}, {"ButtonView", play_layout::View}};

void BuildButtons(Scene& scene, GameObject* canvas, PlayScript* play) {
  auto button = [&](const char* name, Color color, const char* icon, const char* label, const char* picture,
                    std::function<void()> onClick) {
    hud::RoundButtonStyle style;
    style.diameter = play_layout::kButtonDiameter;
    style.color = color;
    style.icon = icon;
    style.label = label;
    style.picture = picture;
    return hud::MakeRoundButton(scene, name, canvas, {0.0f, 0.0f}, style, std::move(onClick));
  };
  button("ButtonExit", {0.86f, 0.38f, 0.34f, 1.0f}, "🏠", Tr("Exit"), "UI/btn_exit",
         [play] { play->OnButtonExit(); });
  button("ButtonAgain", {0.26f, 0.60f, 0.86f, 1.0f}, "🔄", Tr("Again"), "UI/btn_again",
         [play] { play->OnButtonAgain(); });
  button("ButtonLock0", {0.50f, 0.46f, 0.78f, 1.0f}, "🔓", Tr("Lock"), "UI/btn_lock_off",
         [play] { play->OnButtonLock(0); });
  button("ButtonLock1", {0.92f, 0.56f, 0.22f, 1.0f}, "🔒", Tr("Locked"), "UI/btn_lock_on",
         [play] { play->OnButtonLock(1); });
  GameObject* hint = button("ButtonHint", {0.96f, 0.70f, 0.24f, 1.0f}, "💡", Tr("Hint"), "UI/btn_hint",
                            [play] { play->OnButtonHint(); });
  GameObject* reshuffle = button("ButtonReshuffle", {0.28f, 0.72f, 0.54f, 1.0f}, "🔀", Tr("Reshuffle"),
                                 "UI/btn_reshuffle", [play] { play->OnButtonReshuffle(); });
  GameObject* undo = button("ButtonUndo", {0.12f, 0.64f, 0.63f, 1.0f}, "↶", Tr("Undo"), "UI/btn_undo",
                            [play] { play->OnButtonUndo(); });
  button("ButtonView", {0.37f, 0.60f, 0.23f, 1.0f}, "⌖", Tr("View"), "UI/btn_view",
         [play] { play->OnButtonView(); });
  play->ObjTextHintCount = BuildCountBadge(scene, hint);
  play->ObjTextReshuffleCount = BuildCountBadge(scene, reshuffle);
  play->ObjTextUndoCount = BuildCountBadge(scene, undo);
}

const Color kEditorCard{0.04f, 0.10f, 0.15f, 1.0f};
const Color kEditorRim{0.62f, 0.52f, 0.30f, 1.0f};
const Color kEditorLine{0.80f, 0.90f, 0.90f, 1.0f};

// The editor's card over the tray (nothing is taken in the editor): the chosen
// pile and its place in the file's units, the last save, the verdict, the
// loader's error line, Undo, Load and Save, and the keys.
void BuildEditorPanel(Scene& scene, GameObject* canvas, PlayScript* play) {
  GameObject* editor = scene.create("EditorMode", canvas);
  hud::MakePanel(scene, "Rim", editor, {0.0f, 0.0f}, play_layout::kEditorCardSize, kEditorRim, 46.0f);
  hud::MakePanel(scene, "Card", editor, {0.0f, 0.0f}, {1046.0f, 578.0f}, kEditorCard, 43.0f);
  auto line = [&](const char* name, float y, float size, Color color, bool bold = false) {
    eng::UiText* text = hud::MakeLabel(scene, name, editor, {0.0f, y}, "", size, color, bold);
    text->outlineColor = kOutline;
    return text;
  };
  line("TextTitle", 248.0f, 30.0f, kGold, true);
  line("TextShape", 196.0f, 42.0f, kValue, true);
  line("TextPlace", 142.0f, 34.0f, kEditorLine);
  line("TextTurn", 100.0f, 34.0f, kEditorLine);
  line("TextSave", 54.0f, 30.0f, kValue);
  line("TextVerdict", 14.0f, 30.0f, kEditorLine);
  line("TextProblem", -24.0f, 28.0f, kEditorLine);
  line("TextError", -60.0f, 28.0f, {1.0f, 0.5f, 0.45f, 1.0f});
  const Vec2 size{310.0f, 96.0f};
  hud::MakeWideButton(scene, "ButtonUndo", editor, {-340.0f, -148.0f}, size, {0.50f, 0.46f, 0.78f, 1.0f}, "Undo",
                      [play] {
                        if (play->Editor) play->Editor->OnButtonUndo();
                      });
  hud::MakeWideButton(scene, "ButtonLoad", editor, {0.0f, -148.0f}, size, {0.26f, 0.60f, 0.86f, 1.0f}, "Load",
                      [play] { play->OnButtonLoad(); });
  hud::MakeWideButton(scene, "ButtonSave", editor, {340.0f, -148.0f}, size, {0.28f, 0.72f, 0.50f, 1.0f}, "Save",
                      [play] { play->OnButtonSave(); });
  line("TextKeys", -242.0f, 26.0f, kCaption)->text =
      "Drag a pile, or arrows and PgUp/PgDn: move 0.01 (Shift: 0.1)\n"
      "X Y Z: turn 90° (Shift 15°, Ctrl 0.1°, Alt: back)  ·  Backspace: undo";
}

// How far the layout lowers the HUD clear of a notch: the play controller's start
// lowers it once; later layouts (a resized window) do it themselves.
float Lowered(const PlayScript* play, const eng::UiFrame& f) {
  return play->StartShiftDone ? play_layout::TallScreenShift(f.screen) / f.unit : 0.0f;
}

void LayOutTopPanel(GameObject* canvas, const PlayScript* play, const eng::UiFrame& f) {
  const play_layout::Places p = play_layout::PlacesFor(f, Lowered(play, f));
  GameObject* bar = canvas->findChild("TopBar");
  layout::Place(bar, p.topBar);
  layout::Resize(bar, p.topBarSize);
  for (int i = 0; i < 4; ++i) {
    layout::Place(canvas->findChild(std::string("Caption") + kStatNames[i]), p.stats[i] + Vec2(0.0f, 64.0f));
    layout::Place(canvas->findChild(kStatNames[i]), p.stats[i]);
  }
  for (const HudButton& b : kHudButtons) layout::Place(canvas->findChild(b.name), p.buttons[b.place], p.buttonScale);
  layout::Place(canvas->findChild("TextMessage"), p.message);
  layout::Place(canvas->findChild("PanelLimit"), {0.0f, p.panelLimitY});
  layout::Place(canvas->findChild("BonusImageOrg"), p.bonus);
  layout::Place(canvas->findChild("EditorMode"), p.editor, p.editorScale);
}

void BuildTopPanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* menuPanel = scene.create("MenuPanel", uiPanel);
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", menuPanel, 1);
  BuildTopBar(scene, canvas);
  BuildButtons(scene, canvas, play);
  eng::UiText* message =
      hud::MakeLabel(scene, "TextMessage", canvas, {0.0f, 0.0f}, "", 50.0f, {1.0f, 0.93f, 0.72f, 1.0f}, true);
  message->outlineColor = {0.05f, 0.05f, 0.1f, 0.8f};
  // Messages (a refused undo, the lock) show over the tiles when the camera is close.
  message->backdrop = {0.03f, 0.08f, 0.12f, 0.78f};
  scene.create("PanelLimit", canvas);
  scene.create("BonusImageOrg", canvas);
  BuildEditorPanel(scene, canvas, play);
  layout::OnLayout(canvas, [canvas, play](const eng::UiFrame& f) { LayOutTopPanel(canvas, play, f); });
}

// The tray follows the same layout as the HUD above it.
void LayOutTray(Scene& scene, PlayScript* play) {
  GameObject* canvas = scene.find("UiPanel/BottomPanel/Canvas");
  if (!canvas) return;
  layout::OnLayout(canvas, [canvas, play](const eng::UiFrame& f) {
    const play_layout::Places p = play_layout::PlacesFor(f, Lowered(play, f));
    PlaceTray(*canvas, p.tray.x, p.tray.y, p.trayScale);
  });
}

// The height of a dialog's buttons.
constexpr float kChoiceHeight = 130.0f;

// A full-screen dim and a centred dialog card on a canvas above the HUD.
GameObject* BuildDialogCanvas(Scene& scene, GameObject* panel, float cardHeight) {
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", panel, 5);
  hud::MakePanel(scene, "Dim", canvas, {0.0f, 0.0f}, hud::Frame(scene).size, {0.0f, 0.02f, 0.05f, 0.55f}, 0.0f);
  hud::MakePanel(scene, "Card", canvas, {0.0f, 40.0f}, {880.0f, cardHeight}, kDialog, 56.0f, "UI/dialog_panel");
  return canvas;
}

// Once built: the dim covers the window and the card with all on it fits the window whole,
// its buttons a comfortable touch where the window allows.
void LayOutDialog(GameObject* canvas, float cardHeight) {
  GameObject* dim = canvas->findChild("Dim");
  auto group = std::make_shared<layout::Group>();
  for (GameObject* child : canvas->children())
    if (child != dim) group->add(child);
  layout::OnLayout(canvas, [dim, group, cardHeight](const eng::UiFrame& f) {
    layout::Resize(dim, f.size);
    group->place({0.0f, 0.0f}, layout::Fit({960.0f, cardHeight + 160.0f}, f.size, f.touchScale(kChoiceHeight)));
  });
}

const Color kLeading{0.30f, 0.74f, 0.50f, 1.0f};
const Color kSecond{0.26f, 0.60f, 0.86f, 1.0f};
const Color kDrastic{0.86f, 0.42f, 0.34f, 1.0f};

// Over the tiles of the board (TileFocus::kPriority) and the HUD's buttons.
constexpr int kDialogFocus = TileFocus::kPriority + 1;

struct Choice {
  const char* name;
  const char* caption;
  Color color;
  std::function<void()> onClick;
};

// A dialog's buttons, one under the other from `y`; the first is the one Escape takes, and the focus starts on it.
void BuildChoices(Scene& scene, GameObject* canvas, float y, std::initializer_list<Choice> choices) {
  bool first = true;
  for (const Choice& choice : choices) {
    GameObject* button = hud::MakeWideButton(scene, choice.name, canvas, {0.0f, y}, {580.0f, kChoiceHeight},
                                             choice.color, choice.caption, choice.onClick);
    if (std::exchange(first, false)) button->getComponent<eng::UiButton>()->focusPriority = kDialogFocus;
    y -= 140.0f;
  }
}

void BuildDialogTitle(Scene& scene, GameObject* canvas, const char* name, float y, const char* text, float size,
                      Color color) {
  eng::UiText* title = hud::MakeLabel(scene, name, canvas, {0.0f, y}, text, size, color, true);
  title->outlineColor = InkFor(scene).titleOutline;
}

// "SCORE" and the score under it, as the win and game-over cards show them.
void BuildDialogScore(Scene& scene, GameObject* canvas, float y, const char* name, float size) {
  const CardInk ink = InkFor(scene);
  hud::MakeLabel(scene, "TextCaption", canvas, {0.0f, y + size * 0.85f}, Tr("SCORE"), 40.0f, ink.caption, true);
  eng::UiText* score = hud::MakeLabel(scene, name, canvas, {0.0f, y}, "", size, ink.value, true);
  score->outlineColor = ink.outline;
}

void BuildOverPanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* panel = scene.create("OverPanel", uiPanel);
  GameObject* canvas = BuildDialogCanvas(scene, panel, 820.0f);
  BuildDialogTitle(scene, canvas, "TextMess", 360.0f, Tr("No more space!"), 84.0f, {1.0f, 0.62f, 0.52f, 1.0f});
  hud::MakeLabel(scene, "TextHelp", canvas, {0.0f, 265.0f}, Tr("The tray is full."), 44.0f,
                 InkFor(scene).caption);
  BuildDialogScore(scene, canvas, 60.0f, "TextScore", 110.0f);
  BuildChoices(scene, canvas, -100.0f,
               {{"ButtonAgainDialog", Tr("Try again"), kLeading, [play] { play->OnButtonAgain(); }},
                {"ButtonLevelsDialog", Tr("Levels"), kSecond, [play] { play->OnButtonLevels(); }}});
  LayOutDialog(canvas, 820.0f);
}

void BuildFinalPanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* panel = scene.create("FinalPanel", uiPanel);
  GameObject* canvas = BuildDialogCanvas(scene, panel, 880.0f);
  BuildDialogTitle(scene, canvas, "TextTitle", 380.0f, Tr("Level complete!"), 80.0f, kGold);
  BuildDialogScore(scene, canvas, 160.0f, "TextFinal", 130.0f);
  BuildChoices(scene, canvas, 0.0f,
               {{"ButtonNextDialog", TrC("next level", "Next"), kLeading, [play] { play->OnButtonNext(); }},
                {"ButtonAgainDialog", Tr("Replay"), kSecond, [play] { play->OnButtonAgain(); }},
                {"ButtonLevelsDialog", Tr("Levels"), kSecond, [play] { play->OnButtonLevels(); }}});
  LayOutDialog(canvas, 880.0f);
}

// A daily puzzle's end, won or lost: the share line to copy, another try, or the calendar.
void BuildDailyEndPanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* panel = scene.create("DailyEndPanel", uiPanel);
  GameObject* canvas = BuildDialogCanvas(scene, panel, 900.0f);
  BuildDialogTitle(scene, canvas, "TextTitle", 390.0f, "", 72.0f, kGold);
  const CardInk ink = InkFor(scene);
  hud::MakePanel(scene, "ShareBox", canvas, {0.0f, 225.0f}, {780.0f, 160.0f}, {1.0f, 1.0f, 1.0f, 0.55f}, 28.0f);
  eng::UiText* share = hud::MakeLabel(scene, "TextShare", canvas, {0.0f, 225.0f}, "", 38.0f, ink.value, true);
  share->gameObject()->getComponent<eng::UiRect>()->size = {760.0f, 150.0f};
  hud::MakeLabel(scene, "TextShareNote", canvas, {0.0f, 115.0f}, "", 32.0f, ink.caption);
  BuildChoices(scene, canvas, -10.0f,
               {{"ButtonCopyShare", Tr("Copy result"), kLeading, [play] { play->OnButtonCopyShare(); }},
                {"ButtonAgainDialog", Tr("Play again"), kSecond, [play] { play->OnButtonAgain(); }},
                {"ButtonDailyCalendar", Tr("Daily calendar"), kSecond,
                 [play] { play->OnButtonDailyCalendar(); }}});
  LayOutDialog(canvas, 900.0f);
}

// Escape during play: go on, start over, or keep the game and leave.
void BuildPausePanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* panel = scene.create("PausePanel", uiPanel);
  GameObject* canvas = BuildDialogCanvas(scene, panel, 800.0f);
  BuildDialogTitle(scene, canvas, "TextTitle", 330.0f, Tr("Paused"), 80.0f, kGold);
  BuildChoices(scene, canvas, 170.0f,
               {{"ButtonResume", Tr("Resume"), kLeading, [play] { play->OnButtonResume(); }},
                {"ButtonRestart", Tr("Restart"), kSecond, [play] { play->OnButtonRestart(); }},
                {"ButtonSaveLeave", Tr("Save and leave"), kSecond,
                 [play] { play->OnButtonSaveAndLeave(); }}});
  hud::MakeLabel(scene, "TextNote", canvas, {0.0f, -245.0f}, "", 36.0f, InkFor(scene).caption);
  LayOutDialog(canvas, 800.0f);
}

// The question before a restart or a save over the oldest game; its texts come from the controller.
void BuildConfirmPanel(Scene& scene, GameObject* uiPanel, PlayScript* play) {
  GameObject* panel = scene.create("ConfirmPanel", uiPanel);
  GameObject* canvas = BuildDialogCanvas(scene, panel, 660.0f);
  BuildDialogTitle(scene, canvas, "TextTitle", 280.0f, "", 64.0f, kGold);
  hud::MakeLabel(scene, "TextMessage", canvas, {0.0f, 150.0f}, "", 40.0f, InkFor(scene).value);
  BuildChoices(scene, canvas, -20.0f,
               {{"ButtonKeepPlaying", Tr("Keep playing"), kLeading, [play] { play->OnButtonKeepPlaying(); }},
                {"ButtonConfirm", "", kDrastic, [play] { play->OnButtonConfirm(); }}});
  LayOutDialog(canvas, 660.0f);
}

PlayScript* BuildController(Scene& scene, eng::Camera* camera) {
  GameObject* object = scene.create("PlayScripts");
  object->addComponent<eng::AudioSource>();
  auto* play = object->addComponent<PlayScript>();
  play->_camPlayer = camera;
  if (PlayScript::EDITOR_MODE) {
    play->Editor = object->addComponent<LevelEditor>();
    play->Editor->Camera = camera;
  }
  auto* focus = object->addComponent<TileFocus>();
  focus->Play = play;
  // The board's controller sits on "Scripts", built with the board before the play screen.
  if (GameObject* scripts = scene.find("Scripts")) focus->Board = scripts->getComponent<MakeCube>();
  eng::ResourceRegistry& res = scene.engine().resources();
  play->AudioPaired = res.audio("Audio/paired");
  play->AudioDick = res.audio("Audio/dick");
  play->AudioReshuffle = res.audio("Audio/reshuffle");
  play->AudioCompleted = res.audio("Audio/completed");
  play->AudioGameOver = res.audio("Audio/gameover");
  play->AudioGood = res.audio("Audio/good");
  play->AudioFail = res.audio("Audio/fail");
  play->AudioStart = res.audio("Audio/start");
  play->AudioHint = res.audio("Audio/hint");
  play->AudioSiii = res.audio("Audio/siii");
  return play;
}

// "+100" that rises and fades above the board.
GameObject* BuildBonusPopup(Scene& scene, int value) {
  GameObject* root = scene.create("BonusAdd" + std::to_string(value));
  root->addComponent<eng::UiRect>()->size = {400.0f, 140.0f};
  auto* text = root->addComponent<eng::UiText>();
  char label[16];
  std::snprintf(label, sizeof label, "+%d", value);
  text->text = label;
  text->fontSize = 96.0f;
  text->bold = true;
  text->color = kGold;
  text->outlineColor = {0.35f, 0.12f, 0.0f, 0.9f};
  auto* rise = root->addComponent<GuiMoveUpScript>();
  rise->StartFlag = 1;
  rise->DelayTime = 0.15f;
  rise->MoveTime = 1.3f;
  rise->Speed = 120.0f;
  return root;
}

// The golden burst over the final dialog; the dialog places it at scale 700.
GameObject* BuildWinEffect(Scene& scene) {
  GameObject* root = scene.create("MyParticleUiB_Final_Eff_Heal_2");
  eng::AddParticles(*root, {.burstCount = 80,
                            .emissionRate = 30.0f,
                            .duration = 2.0f,
                            .startLifetime = 1.4f,
                            .startSpeed = 0.9f,
                            .startSize = 0.07f,
                            .endSizeFactor = 0.1f,
                            .startColor = {1.0f, 0.86f, 0.45f, 1.0f},
                            .endColor = {1.0f, 0.5f, 0.3f, 0.0f},
                            .gravity = {0.0f, -0.5f, 0.0f},
                            .shape = eng::ParticleSettings::Shape::Sphere});
  return root;
}

void RegisterTemplates(eng::ResourceRegistry& resources) {
  for (int value = 100; value <= 500; value += 100)
    resources.addTemplate("BonusScore/BonusAdd" + std::to_string(value),
                          [value](Scene& scene) { return BuildBonusPopup(scene, value); });
  resources.addTemplate("Particles/MyParticleUiB_Final_Eff_Heal_2", BuildWinEffect);
  RegisterLevelEffectTemplates(resources);
}

}  // namespace

void BuildPlayScreen(Scene& scene) {
  // The editor's arrow keys move the chosen pile.
  scene.setFocusNavigation(!PlayScript::EDITOR_MODE);
  BuildLights(scene);
  eng::Camera* camera = BuildCameraRig(scene);
  BuildLevelEffects(scene, *camera);  // first: the play camera leaves the effect layers to their cameras
  BuildMirrorFloor(scene, *camera)->addComponent<FloorUnderBoard>();
  PlayScript* play = BuildController(scene, camera);
  if (GameObject* rail = scene.find("UiPanel/BottomPanel/Canvas/TrayRail")) play->TrayFlash = rail->addComponent<UiFlash>();
  // With the board: the shade of its covered tiles, from the play camera's eye.
  if (GameObject* board = scene.find("Scripts")) {
    auto* shade = board->addComponent<TakeableShade>();
    shade->Board = board->getComponent<MakeCube>();
    shade->Camera = camera;
    shade->On = GameSettings::DimCovered(scene.engine().prefs());
  }
  GameObject* uiPanel = scene.find("UiPanel");
  if (!uiPanel) uiPanel = scene.create("UiPanel");
  BuildTopPanel(scene, uiPanel, play);
  LayOutTray(scene, play);
  BuildOverPanel(scene, uiPanel, play);
  BuildFinalPanel(scene, uiPanel, play);
  BuildDailyEndPanel(scene, uiPanel, play);
  BuildPausePanel(scene, uiPanel, play);
  BuildConfirmPanel(scene, uiPanel, play);
  BuildGuidePanel(scene, uiPanel);
  // The dialog headings, set a little wider.
  SpaceLetters(scene, "UiPanel/OverPanel/Canvas/TextMess", 3.0f);
  SpaceLetters(scene, "UiPanel/FinalPanel/Canvas/TextTitle", 3.0f);
}

void BuildMainGameScene(Scene& scene) {
  BuildBoardObjects(scene);
  BuildPlayScreen(scene);
}

void RegisterMainGameScenes(eng::Engine& engine) {
  RegisterTemplates(engine.resources());
  engine.registerScene("MainGame", BuildMainGameScene);
  engine.registerScene("MainGame1", BuildMainGameScene);
}
