#pragma once
// Frame time: real (measured) in a window, fixed in headless runs and tests.
namespace eng {

class IClock {
 public:
  virtual ~IClock() = default;
  // Seconds since the previous call (the raw frame time, before the time scale).
  virtual float tick() = 0;
};

class FixedClock : public IClock {
 public:
  explicit FixedClock(float step = 1.0f / 60.0f) : step_(step) {}
  float tick() override { return step_; }

 private:
  float step_;
};

class RealClock : public IClock {
 public:
  RealClock();
  float tick() override;  // clamped to 0.1 s so a stall never jumps the game

 private:
  unsigned long long last_;
};

// Time as the game sees it, updated once per frame by the engine.
struct Time {
  float deltaTime = 0.0f;            // scaled frame time
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float time = 0.0f;                 // scaled seconds since start
  float realtimeSinceStartup = 0.0f;
  long long frameCount = 0;
};

}  // namespace eng
