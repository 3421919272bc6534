#pragma once
// A headless engine with scripted pointer input and helpers to build UI trees.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace test {

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(eng::Vec2 screen = {540.0f, 960.0f}) {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(false);
    auto input = std::make_unique<eng::ScriptedInput>();
    input_ = input.get();
    services.input = std::move(input);
    services.screenSize = screen;
    services.language = "English";
    engine_ = std::make_unique<eng::Engine>(std::move(services));
  }

  eng::Scene& scene() { return engine_->scene(); }
  eng::ScriptedInput& input() { return *input_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step();
  }

  eng::GameObject* canvas(const char* name, int sortOrder = 0) {
    eng::GameObject* o = scene().create(name);
    o->addComponent<eng::Canvas>()->sortOrder = sortOrder;
    return o;
  }
  // A UI element of `size` at a local position (reference units) under `parent`.
  eng::GameObject* element(const char* name, eng::GameObject* parent, eng::Vec2 local, eng::Vec2 size) {
    eng::GameObject* o = scene().create(name, parent);
    o->setLocalPosition(eng::Vec3(local, 0.0f));
    o->addComponent<eng::UiRect>()->size = size;
    return o;
  }
  // A button with an image that counts its clicks in `clicks`.
  eng::UiButton* button(const char* name, eng::GameObject* parent, eng::Vec2 local, eng::Vec2 size, int& clicks) {
    eng::GameObject* o = element(name, parent, local, size);
    o->addComponent<eng::UiImage>();
    auto* b = o->addComponent<eng::UiButton>();
    b->onClick = [&clicks] { ++clicks; };
    return b;
  }

  std::unique_ptr<eng::Engine> engine_;
  eng::ScriptedInput* input_ = nullptr;
};

}  // namespace test
