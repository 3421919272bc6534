#pragma once
// The engine showcase: a lit pile of bevelled cubes on the gradient backdrop,
// text in English, Chinese and emoji, and a button that plays a tone and
// counts its presses in the preference store.
namespace eng {
class Engine;
}

// Registers the scene "Showcase".
void RegisterShowcaseScene(eng::Engine& engine);
