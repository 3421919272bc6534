#include "scenes/page_card.h"

#include "scenes/letter_spacing.h"
#include "scenes/menu_look.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

// Every control of a page is at least this tall: a comfortable touch at any window size.
constexpr float kControlHeight = 132.0f;

}  // namespace

PageCard PageCard::Build(eng::Scene& scene, eng::GameObject* group, const std::string& name, const std::string& title,
                         const Shape& shape, std::function<void()> onBack) {
  using namespace menu_look;
  PageCard page;
  page.shape = shape;
  page.root = scene.create(name, group);
  page.canvas = hud::MakeCanvas(scene, "Canvas", page.root, 2);
  page.canvas->getComponent<eng::Canvas>()->onBack = onBack;
  page.dim = hud::MakePanel(scene, "Dim", page.canvas, {0.0f, 0.0f}, hud::Frame(scene).size, kDim, 0.0f);
  page.card = hud::MakePanel(scene, "Card", page.canvas, {0.0f, 0.0f}, shape.portrait, kCream, 56.0f, "UI/dialog_panel");
  eng::UiText* text = hud::MakeLabel(scene, "Title", page.canvas, {0.0f, 0.0f}, title, 72.0f, kBrown, true);
  SpaceLetters(*text, 4.0f);
  page.title = text->gameObject();
  page.done = hud::MakeWideButton(scene, "Pb" + name + "Done", page.canvas, {0.0f, 0.0f}, {480.0f, 140.0f},
                                  {0.30f, 0.66f, 0.40f, 1.0f}, Tr("Done"), std::move(onBack));
  page.root->setActive(false);
  return page;
}

float PageCard::layOut(const eng::UiFrame& f) const {
  const eng::Vec2 size = f.landscape ? shape.landscape : shape.portrait;
  const float s = layout::Fit(size + eng::Vec2(40.0f, f.landscape ? 40.0f : 60.0f), f.size, f.touchScale(kControlHeight));
  layout::Resize(dim, f.size);
  layout::Resize(card, size);
  layout::Place(card, {0.0f, 0.0f}, s);
  layout::Place(title, {0.0f, (f.landscape ? shape.landscapeTitleY : shape.portraitTitleY) * s}, s);
  return s;
}
