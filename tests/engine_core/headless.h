#pragma once
// Test helpers: a headless engine and a behaviour that records its callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace test {

// Null renderer, fixed 1/60 s clock, scripted input, memory prefs, seed 1, quiet log.
inline std::unique_ptr<eng::Engine> HeadlessEngine(std::string assetDir = TRIPILE_ASSET_DIR) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.assetDir = std::move(assetDir);
  services.language = "English";
  return std::make_unique<eng::Engine>(std::move(services));
}

// Writes "<name>.<callback>" into a shared journal; optional hooks act inside Update.
class Recorder : public eng::Behaviour {
 public:
  Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  std::function<void()> onUpdate;

  void Awake() override { note("Awake"); }
  void Start() override { note("Start"); }
  void Update() override {
    note("Update");
    // A copy: the hook may replace itself.
    if (auto hook = onUpdate) hook();
  }
  void LateUpdate() override { note("LateUpdate"); }
  void OnGUI() override { note("OnGUI"); }
  void OnWillRenderObject() override { note("OnWillRenderObject"); }
  void OnDisable() override { note("OnDisable"); }
  void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { note("Quit"); }

 private:
  void note(const char* what) { journal_.push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>& journal_;
};

}  // namespace test
