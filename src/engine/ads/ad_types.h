#pragma once
// The small records the advertising and consent services pass around.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A failure reported by the advertising or consent service.
struct ServiceError {
  int code = 0;
  std::string message;
  // The text form the game logs: "code 3: No ad to show."
  std::string text() const { return "code " + std::to_string(code) + ": " + message; }
};

// What an impression earned, in millionths of the currency unit.
struct AdValue {
  std::int64_t micros = 0;
  std::string currencyCode;
};

struct Reward {
  double amount = 0.0;
  std::string type;
};

// Targeting of one load. The game only ever sends the default request.
struct AdRequest {
  std::vector<std::string> keywords;
};

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// The application as the advertising service sees it.
enum class AppState { Foreground, Background };
// "Foreground" or "Background".
const char* AppStateName(AppState state);

enum class BannerPosition { Top, Bottom };

// A banner's size in pixels; an anchored adaptive banner picks its own height for the width.
struct BannerSize {
  static constexpr float kFullWidth = -1.0f;
  float width = kFullWidth;
  float height = 0.0f;
  bool anchoredAdaptive = true;
  // Adaptive, anchored for the current orientation, at this width (kFullWidth: the screen's).
  static BannerSize AnchoredAdaptive(float width) { return {width, 0.0f, true}; }
};

// Events of a shown full-screen advertisement; any may be left empty.
struct FullScreenEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const ServiceError&)> failedToOpen;
};

// Events of a banner; any may be left empty.
struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const ServiceError&)> failedToLoad;
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
};

}  // namespace eng
