#include "ads/house_ad_backend.h"

#include "widgets/hud_widgets.h"

std::optional<eng::ServiceError> HouseAdBackend::LoadError(const std::string& adUnit) const {
  if (adUnit.empty()) return eng::ServiceError{1, "Invalid request: the ad unit id is empty."};
  if (failLoads) return eng::ServiceError{3, "No ad to show."};
  return std::nullopt;
}

HouseCreative HouseAdBackend::Next(const std::string& adUnit) {
  const std::vector<HousePromotion>& all = HousePromotions();
  const HousePromotion& promotion = all[served_ % all.size()];
  ++served_;
  return {&promotion,
          "house response " + std::to_string(served_) + " (unit " + adUnit + ", creative " + promotion.id + ")"};
}

const char* HouseAdBackend::CardHeader(eng::AdFormat format) {
  switch (format) {
    case eng::AdFormat::AppOpen:
      return hud::Tr("WELCOME BACK", "歡迎回來");
    case eng::AdFormat::Rewarded:
      return hud::Tr("WATCH TO THE END FOR A REWARD", "看完即可獲得獎勵");
    default:
      return hud::Tr("ALSO IN TRIPILE", "三消方塊還有這些");
  }
}
