#pragma once
// What the house advertisements promote: the game's own features, each with
// its pictures and its texts (in English; Tr() gives them in the game's language).
#include <string>
#include <vector>

#include "engine/core/math.h"

struct HousePromotion {
  std::string id;                     // in the response information: "fruit-tiles"
  std::vector<std::string> pictures;  // baked sprites shown side by side
  const char* title;                  // a few words
  const char* body;                   // a few short lines
  const char* banner;                 // one line for the banner strip
  eng::Color accent;                  // the call-to-action's colour

  // The picture that stands for the promotion on its own: the middle one.
  const std::string& KeyPicture() const { return pictures[pictures.size() / 2]; }
};

// Every promotion, in the order they are served.
const std::vector<HousePromotion>& HousePromotions();
