#pragma once
// The pictures of menus and the HUD: round buttons, panels, the tray rail,
// titles, the help page, bonus numbers, icons and particle textures. The
// lettered ones are baked in each of the game's languages, their words from
// the translation catalogues, each with its picture suffix (texts/catalogue.h).
#include <string>

#include "baker.h"
#include "font_book.h"
#include "icon_painter.h"
#include "image.h"
#include "texts/catalogue.h"

namespace bake {

class UiPainter {
 public:
  explicit UiPainter(Baker& baker) : baker_(baker), icons_(baker.lettering()) {}

  // Queues one job per picture on the baker.
  void addJobs();

  // buttons
  Image roundButton(const std::string& name);
  Image labelledButton(const std::string& name, texts::Language language);
  // panels
  Image levelCell();
  Image levelLock();
  Image savedRow();
  Image topBar();
  Image trayRail();
  Image trayWell();
  Image dialogPanel();
  // texts
  Image title(texts::Language language);
  // The help page's card and its picture of a match; the game letters the page itself.
  Image help();
  Image banner(const char* english, texts::Language language, Rgba top, Rgba bottom);
  Image bonus(int value);
  // effects
  Image icon(int index);
  Image particle(const std::string& name);
  Image appIcon();

 private:
  static Rgba colourOf(const std::string& name);
  // The English word on a labelled button ("" for none).
  static const char* labelOf(const std::string& name);
  // The face a language's lettering is drawn in (Chinese in its own script's glyph shapes).
  static Font letteringFont(texts::Language language);
  // A glossy pill or disc with a drop shadow: the body of every button.
  void buttonBody(Image& img, const Shape& shape, Rgba colour, float height);

  Baker& baker_;
  IconPainter icons_;
};

}  // namespace bake
