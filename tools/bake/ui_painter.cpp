#include "ui_painter.h"

#include <array>
#include <cstdio>

namespace bake {

namespace {

struct ButtonLook {
  const char* name;
  unsigned colour;
  const char* label;  // English label (the catalogues have it in Chinese), or none
};

constexpr const texts::Language kLanguages[] = {texts::Language::English, texts::Language::Simplified,
                                                texts::Language::Traditional};

// Marks an English text that the catalogues translate (the checker of po/ looks for it).
constexpr const char* N_(const char* english) { return english; }

// One colour per kind of action, so a button is found by colour as well as icon.
constexpr std::array<ButtonLook, 30> kButtons{{
    {"easy", 0x3FA34D, N_("Easy")},
    {"hard", 0xE0533D, N_("Hard")},
    {"continue", 0x1E9E8F, N_("Continue")},
    {"help", 0x3D7FD9, N_("Help")},
    {"return", 0x5C6F82, N_("Return")},
    {"privacy", 0x7E5BC2, N_("Privacy")},
    {"settings", 0x5E7A94, nullptr},
    {"daily", 0xE98A3A, nullptr},
    {"stats", 0x7A63C9, nullptr},
    {"sound_on", 0xF0A030, nullptr},
    {"sound_off", 0x7D8790, nullptr},
    {"mirror_on", 0x2A9DBF, nullptr},
    {"mirror_off", 0x7D8790, nullptr},
    {"style_mahjong", 0x23876A, nullptr},
    {"style_fruit", 0xE7745F, nullptr},
    {"style_plant", 0x5BAF4E, nullptr},
    {"hint", 0xE9A825, nullptr},
    {"reshuffle", 0x3D7FD9, nullptr},
    {"lock_on", 0xEE8F2E, nullptr},
    {"lock_off", 0x8069C9, nullptr},
    {"again", 0x2F8FD8, nullptr},
    {"exit", 0xD6584C, nullptr},
    {"undo", 0x1FA3A0, nullptr},
    {"view", 0x5E9A3A, nullptr},
    {"home", 0x1E9E8F, nullptr},
    {"random", 0xC4508F, nullptr},
    {"page_left", 0x4F79A8, nullptr},
    {"page_right", 0x4F79A8, nullptr},
    {"fast_left", 0x3B5B8A, nullptr},
    {"fast_right", 0x3B5B8A, nullptr},
}};

const ButtonLook* LookOf(const std::string& name) {
  for (const ButtonLook& b : kButtons)
    if (name == b.name) return &b;
  return nullptr;
}

}  // namespace

Rgba UiPainter::colourOf(const std::string& name) {
  const ButtonLook* look = LookOf(name);
  return look ? Hex(look->colour) : Hex(0x5C6F82);
}

const char* UiPainter::labelOf(const std::string& name) {
  const ButtonLook* look = LookOf(name);
  return look && look->label ? look->label : "";
}

Font UiPainter::letteringFont(texts::Language language) {
  return language == texts::Language::Simplified ? Font::SansCjkBoldSimplified : Font::SansCjkBold;
}

void UiPainter::addJobs() {
  Baker& b = baker_;
  for (const ButtonLook& button : kButtons) {
    const std::string name = button.name;
    b.add("UI/btn_" + name, [this, name] { return baker_.save("UI/btn_" + name, roundButton(name)); });
    if (!button.label) continue;
    for (const texts::Language language : kLanguages) {
      const std::string path = "UI/btn_" + name + "_label" + texts::PictureSuffix(language);
      b.add(path, [this, path, name, language] { return baker_.save(path, labelledButton(name, language)); });
    }
  }
  const std::array<std::pair<const char*, Image (UiPainter::*)()>, 7> panels{{{"UI/level_cell", &UiPainter::levelCell},
                                                                              {"UI/level_lock", &UiPainter::levelLock},
                                                                              {"UI/saved_row", &UiPainter::savedRow},
                                                                              {"UI/top_bar", &UiPainter::topBar},
                                                                              {"UI/tray_rail", &UiPainter::trayRail},
                                                                              {"UI/tray_well", &UiPainter::trayWell},
                                                                              {"UI/dialog_panel", &UiPainter::dialogPanel}}};
  for (const auto& [path, make] : panels) {
    const std::string p = path;
    const auto m = make;
    b.add(p, [this, p, m] { return baker_.save(p, (this->*m)()); });
  }
  b.add("Menu/help", [this] { return baker_.save("Menu/help", help()); });
  for (const texts::Language language : kLanguages) {
    const std::string suffix = texts::PictureSuffix(language);
    b.add("Menu/title" + suffix, [this, language, suffix] { return baker_.save("Menu/title" + suffix, title(language)); });
    b.add("UI/text_gameover" + suffix, [this, language, suffix] {
      return baker_.save("UI/text_gameover" + suffix, banner(N_("Game Over"), language, Hex(0xFFD9C9), Hex(0xFF5E45)));
    });
    b.add("UI/text_newrecord" + suffix, [this, language, suffix] {
      return baker_.save("UI/text_newrecord" + suffix, banner(N_("New Record!"), language, Hex(0xFFF3A6), Hex(0xF0A400)));
    });
  }
  for (int value = 100; value <= 500; value += 100)
    b.add("BonusScore/+" + std::to_string(value),
          [this, value] { return baker_.save("BonusScore/+" + std::to_string(value), bonus(value)); });
  for (int i = 1; i <= 10; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "icon%03d", i);
    const std::string p = path;
    b.add(p, [this, p, i] { return baker_.save(p, icon(i)); });
  }
  for (const char* name : {"ring", "spark", "glow"}) {
    const std::string n = name;
    b.add("Particles/Textures/" + n, [this, n] { return baker_.save("Particles/Textures/" + n, particle(n)); });
  }
  b.add("App/tripile", [this] {
    // Painted once; the desktop's icon theme takes it in its usual sizes too.
    const Image icon = appIcon();
    bool ok = baker_.save("App/tripile", icon);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
      const std::string px = std::to_string(size);
      ok = baker_.save("App/hicolor/" + px + "x" + px + "/apps/tripile", icon.scaled(size, size)) && ok;
    }
    return ok;
  });
}

}  // namespace bake
