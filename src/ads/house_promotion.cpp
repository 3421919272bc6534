#include "ads/house_promotion.h"

#include "state/game_texts.h"

const std::vector<HousePromotion>& HousePromotions() {
  static const std::vector<HousePromotion> promotions{
      {"fruit-tiles",
       {"Sprite/Fruit/frpng_01", "Sprite/Fruit/frpng_08", "Sprite/Fruit/frpng_12"},
       N_("Fruit tiles"),
       N_("The same piles, dressed in thirty-four\nfruits and vegetables. Pick Fruit under\nTILE STYLE in the menu."),
       N_("New look: fruit tiles"),
       {0.86f, 0.36f, 0.30f, 1.0f}},
      {"plant-tiles",
       {"Sprite/Plant/plmat_01", "Sprite/Plant/plmat_04", "Sprite/Plant/plmat_21"},
       N_("Plant tiles"),
       N_("Blossoms, trees and leaves on every\nface. Pick Plant under TILE STYLE\nin the menu."),
       N_("Blossoms on every tile: Plant style"),
       {0.30f, 0.62f, 0.36f, 1.0f}},
      {"hard-levels",
       {"Sprite/Mahjong/mjpng_cc", "UI/btn_hard", "Sprite/Mahjong/mjpng_ff"},
       N_("180 hard levels"),
       N_("Walled courtyards and tall keeps for\nwhen the easy piles feel easy.\nTap Hard in the menu."),
       N_("Ready for more? 180 hard levels"),
       {0.80f, 0.30f, 0.26f, 1.0f}},
      {"saved-games",
       {"Sprite/Fruit/frpng_07", "UI/btn_continue", "Sprite/Plant/plmat_04"},
       N_("Pick up where you left off"),
       N_("Leave a level and it is kept, up to\nfive at a time. Tap Continue in the\nmenu to play on."),
       N_("Leave now, finish later: saved games"),
       {0.20f, 0.56f, 0.56f, 1.0f}},
  };
  return promotions;
}
