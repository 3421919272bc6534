#pragma once
// The game's consent dialog: a modal card over whatever scene shows, saying
// what the game stores and that nothing leaves the device, with "Allow" and
// "Don't allow". It stays across scene loads until the player answers.
#include <functional>

#include "engine/core/object.h"

namespace eng {
class Engine;
}

class ConsentDialog : public eng::Behaviour {
 public:
  // Builds the dialog on its own layer of the current scene; its root object.
  static eng::GameObject* Open(eng::Engine& engine, std::function<void(bool allowed)> onAnswer);

  // Every frame: the card follows the window's shape.
  void Update() override;
  // The buttons: the answer is given once, then the dialog goes.
  void Answer(bool allowed);

 private:
  void Build(eng::Scene& scene);

  std::function<void(bool)> onAnswer_;
  eng::GameObject* card_ = nullptr;
  bool answered_ = false;
};
