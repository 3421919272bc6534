#include "app/replay_window.h"

class ReplayWindow::Input : public eng::IInputSource {
 public:
  Input(ReplayWindow& window, std::unique_ptr<eng::IInputSource> replay)
      : window_(window), replay_(std::move(replay)) {}
  std::vector<eng::InputEvent> poll() override {
    std::vector<eng::InputEvent> events = replay_->poll();
    window_.follow(events);
    const std::vector<eng::InputEvent> closing = window_.windowClosing();
    events.insert(events.end(), closing.begin(), closing.end());
    return events;
  }

 private:
  ReplayWindow& window_;
  std::unique_ptr<eng::IInputSource> replay_;
};

std::unique_ptr<eng::IInputSource> ReplayWindow::input(std::unique_ptr<eng::IInputSource> replay) {
  return std::make_unique<Input>(*this, std::move(replay));
}

std::vector<eng::InputEvent> ReplayWindow::windowClosing() {
  for (const eng::InputEvent& e : window_->poll())
    if (e.type == eng::InputEvent::Type::Quit) return {e};
  return {};
}

void ReplayWindow::follow(const std::vector<eng::InputEvent>& events) {
  for (const eng::InputEvent& e : events) {
    if (e.type != eng::InputEvent::Type::Resize) continue;
    screen_ = eng::Vec2(e.width, e.height);
    window_->resize(screen_);
  }
}
