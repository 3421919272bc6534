#include "engine/ads/scripted_ad_client.h"

#include <algorithm>

namespace eng {

void ScriptedFullScreenAd::show(std::function<void(const Reward&)> onReward) {
  ++shows;
  rewardCallback = std::move(onReward);
}

void ScriptedAdClient::initialize(std::function<void()> done) {
  ++initializeCalls;
  if (done) done();
}

std::shared_ptr<BannerAd> ScriptedAdClient::createBanner(const std::string& adUnit, const BannerSize& size,
                                                         BannerPosition position) {
  banners.push_back(std::make_shared<ScriptedBannerAd>(adUnit, size, position));
  return banners.back();
}

void ScriptedAdClient::load(AdFormat format, const std::string& adUnit, const AdRequest&, AdLoadCompletion done) {
  loads.push_back({format, adUnit, std::move(done)});
}

ScriptedAdClient::LoadCall* ScriptedAdClient::pending(AdFormat format) {
  auto it = std::find_if(loads.begin(), loads.end(),
                         [&](const LoadCall& call) { return call.format == format && !call.answered; });
  return it == loads.end() ? nullptr : &*it;
}

int ScriptedAdClient::pendingCount(AdFormat format) const {
  return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                        [&](const LoadCall& call) { return call.format == format && !call.answered; }));
}

int ScriptedAdClient::loadCount(AdFormat format) const {
  return static_cast<int>(
      std::count_if(loads.begin(), loads.end(), [&](const LoadCall& call) { return call.format == format; }));
}

bool ScriptedAdClient::answer(AdFormat format, std::shared_ptr<FullScreenAd> ad, std::optional<ServiceError> error) {
  LoadCall* call = pending(format);
  if (!call) return false;
  call->answered = true;
  // The completion may load again, which grows `loads`: call a copy.
  const AdLoadCompletion done = call->done;
  if (done) done(std::move(ad), std::move(error));
  return true;
}

std::shared_ptr<ScriptedFullScreenAd> ScriptedAdClient::completeLoad(AdFormat format, const std::string& response) {
  auto ad = std::make_shared<ScriptedFullScreenAd>(format, response);
  return answer(format, ad, std::nullopt) ? ad : nullptr;
}

bool ScriptedAdClient::failLoad(AdFormat format, const ServiceError& error) { return answer(format, nullptr, error); }

bool ScriptedAdClient::completeLoadWithNothing(AdFormat format) { return answer(format, nullptr, std::nullopt); }

std::shared_ptr<ScriptedBannerAd> ScriptedAdClient::lastBanner() const {
  return banners.empty() ? nullptr : banners.back();
}

}  // namespace eng
