#include "ads/house_promotion.h"

#include "widgets/hud_widgets.h"

const std::vector<HousePromotion>& HousePromotions() {
  static const std::vector<HousePromotion> promotions{
      {"fruit-tiles",
       {"Sprite/Fruit/frpng_01", "Sprite/Fruit/frpng_08", "Sprite/Fruit/frpng_12"},
       {"Fruit tiles", "水果方塊"},
       {"The same piles, dressed in thirty-four\nfruits and vegetables. Pick Fruit under\nTILE STYLE in the menu.",
        "同樣的方塊堆，換上三十四種蔬果。\n在選單的「方塊款式」中選擇水果。"},
       {"New look: fruit tiles", "換個樣子：水果方塊"},
       {0.86f, 0.36f, 0.30f, 1.0f}},
      {"plant-tiles",
       {"Sprite/Plant/plmat_01", "Sprite/Plant/plmat_04", "Sprite/Plant/plmat_21"},
       {"Plant tiles", "植物方塊"},
       {"Blossoms, trees and leaves on every\nface. Pick Plant under TILE STYLE\nin the menu.",
        "每一面都是花草樹木。\n在選單的「方塊款式」中選擇植物。"},
       {"Blossoms on every tile: Plant style", "每塊都開花：植物款式"},
       {0.30f, 0.62f, 0.36f, 1.0f}},
      {"hard-levels",
       {"Sprite/Mahjong/mjpng_cc", "UI/btn_hard", "Sprite/Mahjong/mjpng_ff"},
       {"180 hard levels", "一百八十個困難關卡"},
       {"Walled courtyards and tall keeps for\nwhen the easy piles feel easy.\nTap Hard in the menu.",
        "城牆庭院與高塔，考驗你的眼力。\n在選單中點「困難」開始挑戰。"},
       {"Ready for more? 180 hard levels", "還不夠？一百八十個困難關卡"},
       {0.80f, 0.30f, 0.26f, 1.0f}},
      {"saved-games",
       {"Sprite/Fruit/frpng_07", "UI/btn_continue", "Sprite/Plant/plmat_04"},
       {"Pick up where you left off", "隨時接著玩"},
       {"Leave a level and it is kept, up to\nfive at a time. Tap Continue in the\nmenu to play on.",
        "離開關卡時會自動存檔，最多五個。\n在選單中點「繼續」接著玩。"},
       {"Leave now, finish later: saved games", "現在離開，稍後再玩：存檔"},
       {0.20f, 0.56f, 0.56f, 1.0f}},
  };
  return promotions;
}

const char* InGameLanguage(const char* const (&texts)[2]) { return hud::Tr(texts[0], texts[1]); }
