#include "engine/ads/ad_client.h"

namespace eng {

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void IAdClient::addAppStateHandler(std::function<void(AppState)> handler) {
  if (handler) appStateHandlers_.push_back(std::move(handler));
}

void IAdClient::reportAppState(AppState state) {
  // A handler may register another; that one hears the next change.
  const auto handlers = appStateHandlers_;
  for (const auto& handler : handlers) handler(state);
}

}  // namespace eng
