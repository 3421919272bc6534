#include "ads/house_ad_backend.h"

#include "state/game_texts.h"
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
      return Tr("WELCOME BACK");
    case eng::AdFormat::Rewarded:
      return Tr("WATCH TO THE END FOR A REWARD");
    default:
      return Tr("ALSO IN TRIPILE");
  }
}
