#pragma once
// The user interface: canvases laid out for a 1080 × 1920 portrait reference
// and scaled to the window, with images, texts, buttons and scroll views.
// World positions of UI objects are window pixels (origin bottom left); local
// positions under a canvas are reference units from the canvas centre.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_frame.h"

namespace eng {

class Input;

// Root of a UI tree. The engine keeps its object at the window centre and
// scales it by scaleFactor() every frame.
class Canvas : public Component {
 public:
  // Places a canvas's objects for a window: idempotent, it sets every position it owns.
  using Layout = std::function<void(const UiFrame&)>;

  Vec2 referenceSize{1080.0f, 1920.0f};
  // 0 fits the width, 1 the height, between: a blend (log scale), as usual for portrait layouts.
  float matchWidthOrHeight = 0.0f;
  // Scaled by the window's UiFrame instead, its rectangle the whole window, and
  // laid out anew by its layouts whenever the window's size changes.
  bool followFrame = false;
  int sortOrder = 0;  // higher draws on top and gets input first
  // Set on a modal layer: Escape (a phone's Back) is its alone while it shows,
  // so it never reaches the scene beneath.
  std::function<void()> onBack;
  float scaleFactor(const Vec2& screen) const;

  // Adds a layout and lays the canvas out at once for the engine's screen.
  void addLayout(Layout layout);
  // Runs every layout for a window of `screen` pixels.
  void relayout(const Vec2& screen);
  bool laidOutFor(const Vec2& screen) const { return laidOutFor_ == screen; }
  // How many times the layouts have run: a change tells a reader that positions moved.
  int layoutPasses() const { return passes_; }

 private:
  std::vector<Layout> layouts_;
  Vec2 laidOutFor_{-1.0f};
  int passes_ = 0;
};

// The rectangle of a UI element in its object's space, centred on the object.
class UiRect : public Component {
 public:
  Vec2 size{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  // Screen-pixel rectangle (x, y, w, h) from the object's world transform.
  Vec4 screenRect() const;
  bool contains(const Vec2& pixel) const;
};

class UiImage : public Component {
 public:
  std::shared_ptr<Sprite> sprite;  // plain colour when null
  Color color{1.0f};
  bool preserveAspect = false;
  float cornerRadius = 0.0f;  // rounded plain rectangles, reference units
  bool raycastTarget = true;  // catches the pointer (blocks what lies beneath)
};

// One vertex of the text's triangle stream: six per character (two triangles).
struct UiVertex {
  Vec3 position;  // object space, reference units
  Vec2 uv;
  Color color;
};

class UiText : public Component {
 public:
  std::string text;
  float fontSize = 48.0f;  // reference units
  Color color{1.0f};
  enum class Align { Center, Left, Right } align = Align::Center;
  bool bold = false;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
  // A rounded panel just larger than the lines, behind them, so the text reads over
  // anything; alpha 0: none. It fades with the text.
  Color backdrop{0.0f, 0.0f, 0.0f, 0.0f};
  float lineSpacing = 1.0f;
  // Reference units: a line longer than this breaks (at a space, or between Chinese characters); 0 breaks only at line feeds.
  float wrapWidth = 0.0f;
  // Sees the triangle stream (six vertices per character, in order) before it is drawn.
  std::function<void(std::vector<UiVertex>&)> meshModifier;
};

// Calls onClick when the primary pointer (or the first finger) is pressed and
// released inside the rectangle. Shrinks a little while held.
// The keyboard's Enter and a pad's A press the button the focus is on the same way.
class UiButton : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // The focus ring's corner radius, reference units; below 0 it follows the button's rounded
  // rectangle (a picture's button: a fifth of its shorter side).
  float focusCornerRadius = -1.0f;
  // Where the focus starts on a screen: the highest first (a dialog's leading choice).
  int focusPriority = 0;
  bool pressed() const { return pressed_; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

// A horizontal slider: a press on it or a drag that starts on it sets its value
// from the pointer's place across its rectangle; with the focus on it, left and
// right move it a step.
class UiSlider : public Component {
 public:
  GameObject* handle = nullptr;  // a child moved along the rectangle to the value (optional)
  GameObject* fill = nullptr;    // a child, pivot at its left, stretched to the value (optional)
  std::function<void(float)> onValueChanged;  // the player moved it
  float value() const { return value_; }
  // Sets the value (clamped to 0 to 1) and moves the handle and the fill; no callback.
  void setValue(float value);

 private:
  friend class UiSystem;
  void follow(const Vec2& pointer);
  float value_ = 1.0f;  // 0 at the left end, 1 at the right
};

// A window onto a larger content object, dragged by the pointer, with inertia.
class ScrollView : public Component {
 public:
  GameObject* content = nullptr;
  bool horizontal = true;
  bool vertical = false;
  float decelerationRate = 0.135f;  // velocity left after one second
  Vec2 velocity{0.0f};
  // Content position limits (local); the view clamps the content to them.
  Vec2 minPosition{-1e9f}, maxPosition{1e9f};
  bool clip = true;  // content shows (and takes taps) only inside the view's rectangle
  bool dragging() const { return dragging_; }

 private:
  friend class UiSystem;
  bool dragging_ = false;
  Vec2 lastPointer_{0.0f};
};

// One vertex of the UI pass, in window pixels (origin bottom left).
struct UiDrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// Triangles sharing a texture (null: plain white) and a blend mode, in draw order.
struct UiBatch {
  std::shared_ptr<Texture> texture;
  bool additive = false;
  std::vector<UiDrawVertex> vertices;  // three per triangle
};

class TextRasterizer;

// Everything the UI pass draws this frame, back to front: canvases by sortOrder,
// then each canvas's tree depth first (images, texts, particle systems).
std::vector<UiBatch> BuildUiDrawList(class Scene& scene, const Vec2& screen, TextRasterizer& text);

// The focus ring as the UI pass draws it: round the focused target, in window pixels.
struct FocusRing {
  Vec4 rect{0.0f};
  float cornerRadius = 0.0f;
  float time = 0.0f;  // seconds the ring has shown, for its slow glow
};

// Lays out canvases and dispatches pointer input to buttons and scroll views,
// and keyboard and game-controller input to the focus (ui_navigation.cpp).
class UiSystem {
 public:
  // Places canvases for this screen size; runs before behaviours every frame.
  void layout(class Scene& scene, const Vec2& screen);
  // Button presses and releases, scroll drags. Returns true when the pointer is over UI.
  bool dispatch(class Scene& scene, const Input& input, float deltaTime);
  // Hands Escape to the topmost showing modal canvas; false when none shows.
  static bool takeBack(class Scene& scene);
  bool pointerOverUi() const { return overUi_; }

  // The focus, after the pointer's dispatch: it shows while the player plays with the keyboard
  // or a game controller; arrows, a D-pad or the left stick move it (held, they repeat), Enter,
  // Space or A press its target, Tab and the shoulder buttons step it (or go to a focus source).
  void navigate(class Scene& scene, const Input& input, float deltaTime);
  // After the frame's updates, before it is drawn: the focus follows what moved (a camera that
  // turned, a tile that left, a page that opened), so it never rests on what cannot be pressed.
  void settleFocus(class Scene& scene);
  // A game object's targets join the focus's while the object lives in the scene.
  void addFocusSource(const GameObject& owner, FocusSource& source);
  // The ring to draw this frame, if the focus shows.
  std::optional<FocusRing> focusRing() const;
  // The target the focus is on while it shows, else null.
  const FocusTarget* focusedTarget() const { return focusShown_ ? focus_.focused() : nullptr; }

 private:
  struct Hit;
  static std::vector<Hit> collectHits(class Scene& scene);
  static UiButton* buttonAt(const std::vector<Hit>& hits, const Vec2& pointer);
  static UiSlider* sliderAt(const std::vector<Hit>& hits, const Vec2& pointer);
  static ScrollView* scrollViewAt(const std::vector<Hit>& hits, const Vec2& pointer);
  void press(class Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer);
  void drag(class Scene& scene, const Vec2& pointer, float deltaTime);
  void slide(class Scene& scene, const Vec2& pointer);
  void release(class Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer);
  void setPressed(class Scene& scene, UiButton* button);
  void showHeld(class Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer);
  static void glide(ScrollView& view, float deltaTime);

  // --- focus (ui_navigation.cpp) ---
  struct NavInput {
    Vec2 direction{0.0f};  // a step asked for this frame, y up
    bool press = false;
    int cycle = 0;         // +1 next, -1 previous
    bool any() const { return direction != Vec2(0.0f) || press || cycle != 0; }
  };
  NavInput readNav(const Input& input, float deltaTime);
  std::vector<FocusTarget> widgetTargets(class Scene& scene, const std::vector<Hit>& hits) const;
  // The live sources' targets that no UI covers; `only` asks for the focused one alone.
  void sourceTargets(class Scene& scene, const std::vector<Hit>& hits, std::vector<FocusTarget>& out,
                     const FocusTarget* only);
  void refreshFocus(class Scene& scene, bool all);
  void pressFocused(class Scene& scene, const FocusTarget& target);
  bool slideFocused(class Scene& scene, const FocusTarget& target, float step);
  void endFlash(class Scene& scene, float deltaTime);
  struct SourceEntry {
    std::uint64_t owner;
    FocusSource* source;
  };

  bool overUi_ = false;
  // Ids, not pointers: the objects may be destroyed while the pointer is held.
  std::uint64_t pressedButton_ = 0;
  std::uint64_t dragView_ = 0;
  std::uint64_t dragSlider_ = 0;
  Vec2 dragStart_{0.0f};
  bool dragMoved_ = false;  // past the threshold: a scroll, no longer a tap

  UiFocus focus_;
  std::vector<SourceEntry> sources_;
  bool focusShown_ = false;
  float ringTime_ = 0.0f;
  Vec2 heldDirection_{0.0f};  // the direction held down, for its repeats
  float repeatIn_ = 0.0f;
  std::uint64_t flashButton_ = 0;  // a button pressed by the focus looks pressed a moment
  float flashLeft_ = 0.0f;
};

}  // namespace eng
