#pragma once
// The look the screens before play share: the teal-to-navy backdrop, a soft
// glow, the palette, and round icon buttons with a label underneath.
#include <functional>
#include <string>

#include "engine/core/scene.h"

namespace menu_look {

inline const eng::Color kGold{1.0f, 0.84f, 0.45f, 1.0f};
inline const eng::Color kPale{0.86f, 0.95f, 0.95f, 1.0f};
inline const eng::Color kInk{0.16f, 0.20f, 0.24f, 1.0f};
inline const eng::Color kOutline{0.0f, 0.0f, 0.0f, 0.45f};
inline const eng::Color kBrown{0.42f, 0.20f, 0.06f, 1.0f};
inline const eng::Color kDim{0.0f, 0.02f, 0.05f, 0.62f};
inline const eng::Color kCream{0.96f, 0.93f, 0.85f, 1.0f};
// On the cream pages: text, quieter text, a control that is on, a segment's plate.
inline const eng::Color kLabel{0.30f, 0.22f, 0.14f, 1.0f};
inline const eng::Color kQuiet{0.42f, 0.40f, 0.38f, 1.0f};
inline const eng::Color kOn{0.30f, 0.66f, 0.40f, 1.0f};
inline const eng::Color kSegment{0.27f, 0.38f, 0.48f, 1.0f};

// The calm teal-to-navy backdrop, drawn by the scene's camera.
void BuildBackdrop(eng::Scene& scene);
// A soft light behind a title; invisible where the glow picture is missing.
eng::GameObject* BuildGlow(eng::Scene& scene, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size, float alpha);
// A round icon button (the baked picture, else the icon on a disc) with its label underneath.
eng::GameObject* RoundButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                             float diameter, const std::string& picture, eng::Color color, const char* icon,
                             const std::string& label, std::function<void()> onClick);

}  // namespace menu_look
