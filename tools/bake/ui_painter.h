#pragma once
// The pictures of menus and the HUD: round buttons, panels, the tray rail,
// titles, the help page, bonus numbers, icons and particle textures.
#include <string>

#include "baker.h"
#include "icon_painter.h"
#include "image.h"

namespace bake {

class UiPainter {
 public:
  explicit UiPainter(Baker& baker) : baker_(baker), icons_(baker.lettering()) {}

  // Queues one job per picture on the baker.
  void addJobs();

  // buttons
  Image roundButton(const std::string& name);
  Image labelledButton(const std::string& name, const std::string& label);
  // panels
  Image levelCell();
  Image levelLock();
  Image savedRow();
  Image topBar();
  Image trayRail();
  Image trayWell();
  Image dialogPanel();
  // texts
  Image title(bool chinese);
  Image help(bool chinese);
  Image banner(const std::string& text, Rgba top, Rgba bottom);
  Image bonus(int value);
  // effects
  Image icon(int index);
  Image particle(const std::string& name);
  Image appIcon();

 private:
  static Rgba colourOf(const std::string& name);
  // A glossy pill or disc with a drop shadow: the body of every button.
  void buttonBody(Image& img, const Shape& shape, Rgba colour, float height);

  Baker& baker_;
  IconPainter icons_;
};

}  // namespace bake
