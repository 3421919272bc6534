#pragma once
// The layers the advertising and consent views draw on: canvases of their own
// above every scene's UI, kept across scene loads, as a platform's overlay would be.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace eng {
class Engine;
}

namespace adview {

// Draw order of the layers: a card covers the banner, the consent dialog covers both.
constexpr int kBannerLayer = 900;
constexpr int kCardLayer = 950;
constexpr int kConsentLayer = 1000;

// The cards' palette: cream paper, brown titles, ink body text.
inline const eng::Color kCream{0.96f, 0.93f, 0.85f, 1.0f};
inline const eng::Color kBrown{0.36f, 0.19f, 0.06f, 1.0f};
inline const eng::Color kInk{0.20f, 0.24f, 0.28f, 1.0f};
inline const eng::Color kGrey{0.45f, 0.47f, 0.48f, 1.0f};
inline const eng::Color kGold{0.93f, 0.72f, 0.25f, 1.0f};

// A new canvas at the top of the current scene that survives scene loads.
eng::GameObject* MakeLayer(eng::Engine& engine, const std::string& name, int sortOrder);
// A full-screen dimmer that also swallows every tap meant for the scene beneath.
eng::GameObject* MakeDimmer(eng::Scene& scene, eng::GameObject* layer, float alpha);
// Scales a centred card of `size` reference units down until it fits the window with a margin.
void FitToScreen(eng::GameObject& card, eng::Vec2 size);
// Destroys the object with this id if it is still in the current scene.
void DestroyById(eng::Engine& engine, std::uint64_t id);

}  // namespace adview
