#include "scenes/help_page.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "menus/device_text.h"
#include "menus/menu_script.h"
#include "scenes/menu_look.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using namespace menu_look;

// The card is baked 960 × 1400 and shown 1020 × 1488: its picture of a match sits under the title.
constexpr Vec2 kCard{1020.0f, 1488.0f};
constexpr float kTitleY = 627.0f;
constexpr float kStepsTop = 372.0f;
constexpr float kStepsLeft = -352.0f;   // the text's left edge; the number's disc stands before it
constexpr float kStepsWidth = 812.0f;
constexpr float kStepGap = 18.0f;
constexpr float kControlsY = -405.0f;
constexpr Vec2 kControlsBox{900.0f, 212.0f};
constexpr float kLineSkip = 1.45f;      // the fonts' line height, in font sizes
const eng::Color kJade{0.06f, 0.35f, 0.26f, 1.0f};
const eng::Color kInkBrown{0.23f, 0.16f, 0.10f, 1.0f};

constexpr const char* kSteps[] = {
    N_("Take a tile with a picture: it flies into the tray.\nThree equal pictures there match and vanish."),
    N_("Only the lit pile shows pictures; the others show\nblank tiles. Light a pile to take its tiles."),
    N_("The tray has six slots. You lose only when all six\nare full and no three of them match."),
    N_("Clear every pile to win. Match again within 4.5 s\nfor a combo: from the third match on, each earns\n"
       "a bonus, +100 rising to +500."),
    N_("Hint lights tiles you can take, Reshuffle mixes the\nlit pile's pictures, Lock keeps you on the lit pile."),
};

const DeviceText::Texts kCloseHint{N_("Tap anywhere to close"), N_("Press Esc to close"), N_("Press B to close")};
const DeviceText::Texts kControlsHeading{N_("With a mouse or a touch screen"), N_("With the keyboard"),
                                         N_("With a game controller")};
const DeviceText::Texts kControls{
    N_("Tap a tile to take it; tap a blank one to light its pile.\nDrag to turn the pile; pinch or scroll to zoom."),
    N_("Arrow keys move the ring to a tile you can take;\nEnter takes it. W A S D turn the pile, + and − zoom,\n"
       "Tab lights the next pile, Esc pauses."),
    N_("The D-pad moves the ring to a tile you can take;\nA takes it. The right stick turns the pile, the\n"
       "triggers zoom, LB and RB light another pile.")};

float StepSize(texts::Language language) { return language == texts::Language::English ? 34.0f : 36.0f; }
constexpr float kControlsSize = 30.0f;
constexpr float kControlsWidth = kControlsBox.x - 60.0f;

int Lines(const char* text) { return 1 + static_cast<int>(std::count(text, text + std::char_traits<char>::length(text), '\n')); }

eng::UiText* Paragraph(eng::Scene& scene, const char* name, GameObject* parent, Vec2 at, float size, float width,
                       int lines) {
  eng::UiText* text = hud::MakeLabel(scene, name, parent, at, "", size, kInkBrown, false, eng::UiText::Align::Left);
  text->gameObject()->getComponent<eng::UiRect>()->size = {width, size * kLineSkip * static_cast<float>(lines)};
  text->wrapWidth = width;  // a line a translation made too long breaks rather than leaves the card
  return text;
}

// The numbered steps from the top down, each as tall as its lines.
void BuildSteps(eng::Scene& scene, GameObject* page) {
  const float size = StepSize(GameLanguage());
  float top = kStepsTop;
  for (int i = 0; i < static_cast<int>(std::size(kSteps)); ++i) {
    const char* text = Tr(kSteps[i]);
    const float height = size * kLineSkip * static_cast<float>(Lines(text));
    const float middle = top - height * 0.5f;
    GameObject* disc = hud::MakePanel(scene, "StepDisc", page, {kStepsLeft - 48.0f, top - size * 0.72f}, {60.0f, 60.0f},
                                      {0.13f, 0.53f, 0.42f, 1.0f}, 30.0f);
    hud::MakeLabel(scene, "Text", disc, {0.0f, 0.0f}, std::to_string(i + 1), 34.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    eng::UiText* step = Paragraph(scene, "TextStep", page, {kStepsLeft + kStepsWidth * 0.5f, middle}, size,
                                  kStepsWidth, Lines(text));
    step->text = text;
    top -= height + kStepGap;
  }
}

void BuildControls(eng::Scene& scene, GameObject* page) {
  GameObject* box = hud::MakePanel(scene, "Controls", page, {0.0f, kControlsY}, kControlsBox,
                                   {0.80f, 0.72f, 0.56f, 0.35f}, 28.0f);
  box->getComponent<eng::UiImage>()->raycastTarget = false;
  eng::UiText* heading = hud::MakeLabel(scene, "TextHeading", box, {0.0f, kControlsBox.y * 0.5f - 36.0f}, "", 34.0f,
                                        kJade, true);
  heading->gameObject()->addComponent<DeviceText>()->Show(kControlsHeading);
  eng::UiText* body = Paragraph(scene, "TextControls", box, {0.0f, -24.0f}, kControlsSize, kControlsWidth, 3);
  body->align = eng::UiText::Align::Center;
  body->gameObject()->addComponent<DeviceText>()->Show(kControls);
}

}  // namespace

std::vector<HelpParagraph> HelpParagraphs(texts::Language language) {
  std::vector<HelpParagraph> paragraphs;
  for (const char* step : kSteps) paragraphs.push_back({step, StepSize(language), kStepsWidth});
  for (const char* controls : {kControls.pointer, kControls.keyboard, kControls.gamepad})
    paragraphs.push_back({controls, kControlsSize, kControlsWidth});
  return paragraphs;
}

HelpPageParts BuildHelpPage(eng::Scene& scene, GameObject* canvas, MenuScript* menu) {
  HelpPageParts parts;
  // Over the menu while the page shows; it takes the tap that closes the page, so no button beneath hears its release.
  parts.dim = hud::MakePanel(scene, "HelpDim", canvas, {0.0f, 0.0f}, hud::Frame(scene).size, kDim, 0.0f);
  GameObject* page = parts.page = hud::MakePanel(scene, "HelpImage", canvas, {0.0f, 40.0f}, kCard, kCream, 56.0f, "Menu/help");
  // On the card's head, over its title: above the card the line lay over the menu's own title.
  hud::MakeLabel(scene, "TextClose", page, {0.0f, kTitleY + 62.0f}, "", 28.0f, {0.23f, 0.16f, 0.10f, 0.7f});
  page->findChild("TextClose")->addComponent<DeviceText>()->Show(kCloseHint);
  hud::MakeLabel(scene, "TextTitle", page, {0.0f, kTitleY}, Tr("How to play"), 76.0f, kJade, true);
  BuildSteps(scene, page);
  BuildControls(scene, page);
  // As tall as a finger needs where the page is shown smallest (a 360-pixel-wide phone), inside the card's frame.
  GameObject* close = hud::MakeWideButton(scene, "PbHelpClose", page, {0.0f, -600.0f}, {440.0f, 148.0f},
                                          {0.30f, 0.66f, 0.40f, 1.0f}, Tr("Close"), [menu] { menu->OnButtonReturn(); });
  close->getComponent<eng::UiButton>()->focusPriority = MenuScript::kPageFocus;
  return parts;
}
