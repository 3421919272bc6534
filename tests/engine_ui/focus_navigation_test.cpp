// The keyboard's and game controllers' focus through the real engine frame: it
// shows with the first key or button and stays hidden for the pointer, moves to
// the nearest button on screen the way asked, repeats while a direction is held
// (by game time), presses with Enter, Space or A, steps in reading order with
// Tab, keeps off what a tap could not press, moves sliders, and takes the
// targets a game object offers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui_fixture.h"

namespace {

using eng::Key;
using eng::PadButton;
using eng::Vec2;

// 540 × 960 window: canvas scale 0.5. A grid of three columns and two rows of buttons.
class FocusNavigation : public test::UiFixture {
 protected:
  void SetUp() override {
    root_ = canvas("Canvas");
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) {
        const std::string name = std::string(1, static_cast<char>('A' + row * 3 + column));
        names_.push_back(name);
        button(names_.back().c_str(), root_, {-300.0f + 300.0f * column, 200.0f - 400.0f * row}, {200, 120},
               clicks_[name]);
      }
    frames(1);
  }
  std::string Focused() const {
    const eng::FocusTarget* t = engine_->ui().focusedTarget();
    if (!t) return "";
    const eng::GameObject* o = engine_->scene().findById(t->key);
    return o ? o->name() : "?";
  }
  void Key(eng::Key k) {
    input().key(k);
    frames(2);
  }
  eng::GameObject* root_ = nullptr;
  std::vector<std::string> names_;
  std::map<std::string, int> clicks_;
};

TEST_F(FocusNavigation, ShowsWithTheFirstKeyMovesWithTheNextAndHidesForThePointer) {
  EXPECT_EQ(Focused(), "");  // a new player plays with the pointer
  Key(Key::Right);
  EXPECT_EQ(Focused(), "A");  // the first press only shows it, on the first in reading order
  struct Step {
    eng::Key key;
    const char* lands;
  } steps[] = {{Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"}, {Key::Down, "F"},
               {Key::Left, "E"},  {Key::Up, "B"},    {Key::Down, "E"},  {Key::Down, "E"}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.lands) << eng::KeyName(s.key);
  }
  input().tap({20.0f, 20.0f});
  frames(3);
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(engine_->ui().focusRing());
}

TEST_F(FocusNavigation, EnterSpaceAndAPressTheFocusedButtonOnce) {
  Key(Key::Down);
  Key(Key::Return);
  EXPECT_EQ(clicks_["A"], 1);
  Key(Key::Right);
  Key(Key::Space);
  EXPECT_EQ(clicks_["B"], 1);
  input().padButton(PadButton::A);
  frames(2);
  EXPECT_EQ(clicks_["B"], 2);
  EXPECT_EQ(engine_->input().lastDevice(), eng::InputDevice::Gamepad);
  EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusNavigation, AHeldDirectionRepeatsByGameTime) {
  Key(Key::Left);  // shows it on A
  input().push({.type = eng::InputEvent::Type::KeyDown, .key = Key::Right});
  frames(1);
  EXPECT_EQ(Focused(), "B");
  frames(20);  // a third of a second: not yet
  EXPECT_EQ(Focused(), "B");
  frames(10);  // past 0.4 s
  EXPECT_EQ(Focused(), "C");
}

TEST_F(FocusNavigation, TabStepsInReadingOrderAndShiftTabBack) {
  Key(Key::Tab);
  const char* order[] = {"B", "C", "D", "E", "F", "A"};
  for (const char* name : order) {
    Key(Key::Tab);
    EXPECT_EQ(Focused(), name);
  }
  input().push({.type = eng::InputEvent::Type::KeyDown, .key = Key::Shift});
  input().key(Key::Tab);
  frames(2);
  EXPECT_EQ(Focused(), "F");
}

TEST_F(FocusNavigation, StaysOffWhatATapCouldNotPressAndStartsOnTheLeadingChoice) {
  Key(Key::Down);
  ASSERT_EQ(Focused(), "A");
  // A layer over everything, with a dim that catches every tap and two buttons of its own.
  eng::GameObject* layer = canvas("Layer", 5);
  element("Dim", layer, {0, 0}, {1080, 1920})->addComponent<eng::UiImage>();
  int yes = 0, no = 0;
  button("Yes", layer, {0, -100}, {300, 120}, yes);
  button("No", layer, {0, 100}, {300, 120}, no)->focusPriority = 2;
  frames(2);
  EXPECT_EQ(Focused(), "No");  // the leading choice, though "Yes" is lower on the screen
  for (eng::Key k : {Key::Up, Key::Left, Key::Right}) {
    Key(k);
    EXPECT_EQ(Focused(), "No") << eng::KeyName(k);
  }
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Yes");
  layer->setActive(false);
  frames(2);
  EXPECT_EQ(Focused(), "E");  // the layer gone, the button nearest to where the focus was
  EXPECT_EQ(yes + no, 0);
}

// A switch shows one object per state, both in one place: pressed, the focus stays where it was.
TEST_F(FocusNavigation, ASwitchThatChangesItsObjectKeepsTheFocusInPlace) {
  int on = 0, off = 0;
  eng::UiButton* onButton = button("On", root_, {300, -600}, {200, 120}, on);
  eng::UiButton* offButton = button("Off", root_, {300, -600}, {200, 120}, off);
  offButton->gameObject()->setActive(false);
  onButton->onClick = [&] {
    onButton->gameObject()->setActive(false);
    offButton->gameObject()->setActive(true);
  };
  frames(1);
  Key(Key::Down);
  Key(Key::Right);
  Key(Key::Right);
  Key(Key::Down);
  Key(Key::Down);
  ASSERT_EQ(Focused(), "On");
  Key(Key::Return);
  EXPECT_EQ(Focused(), "Off");
}

TEST_F(FocusNavigation, LeftAndRightMoveAFocusedSlider) {
  eng::GameObject* layer = canvas("Layer", 5);
  element("Dim", layer, {0, 0}, {1080, 1920})->addComponent<eng::UiImage>();
  eng::GameObject* track = element("Slider", layer, {0, 0}, {400, 100});
  track->addComponent<eng::UiImage>();
  auto* slider = track->addComponent<eng::UiSlider>();
  float heard = -1.0f;
  slider->onValueChanged = [&](float v) { heard = v; };
  slider->setValue(0.5f);
  frames(1);
  Key(Key::Left);  // shows the focus on the slider
  Key(Key::Left);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
  EXPECT_NEAR(heard, 0.4f, 1e-5f);
  input().padButton(PadButton::DpadRight);
  frames(2);
  input().padButton(PadButton::DpadRight);
  frames(2);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
}

// Targets from outside the UI: the nearest of them when the one in focus leaves, and Tab is theirs.
class Board : public eng::FocusSource {
 public:
  std::map<std::uint64_t, Vec2> tiles;
  std::uint64_t taken = 0;
  int cycles = 0;
  void focusTargets(std::vector<eng::FocusTarget>& out) override {
    for (const auto& [key, at] : tiles) out.push_back(*focusTarget(key));
  }
  std::optional<eng::FocusTarget> focusTarget(std::uint64_t key) override {
    const auto it = tiles.find(key);
    if (it == tiles.end()) return std::nullopt;
    return eng::FocusTarget{key, this, {it->second.x - 20, it->second.y - 20, 40, 40}, it->second, 20.0f, 1};
  }
  void activate(std::uint64_t key) override {
    taken = key;
    tiles.erase(key);
  }
  bool cycle(int step) override {
    cycles += step;
    return true;
  }
};

TEST_F(FocusNavigation, ASourcesTargetsComeFirstAndTheNearestTakesOverWhenOneLeaves) {
  Board board;
  board.tiles = {{1, {100, 480}}, {2, {200, 480}}, {3, {400, 480}}};
  engine_->ui().addFocusSource(*root_, board);
  Key(Key::Down);
  EXPECT_EQ(engine_->ui().focusedTarget()->key, 1u);
  Key(Key::Right);
  Key(Key::Return);
  EXPECT_EQ(board.taken, 2u);
  EXPECT_EQ(engine_->ui().focusedTarget()->key, 1u);  // 100 is nearer 200 than 400 is
  Key(Key::Tab);
  EXPECT_EQ(board.cycles, 1);
  board.tiles.clear();
  frames(2);
  EXPECT_EQ(Focused(), "A");
}

}  // namespace
