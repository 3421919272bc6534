#pragma once
// Fills the endless list's items: each item shows the number of its place.
#include "engine/core/object.h"
#include "menus/i_infinite_scroll_setup.h"

class ItemControllerInfinite : public eng::Behaviour, public IInfiniteScrollSetup {
 public:
  // After the items are made: follows every move and frees the view's ends.
  void OnPostSetupItems() override;
  // An item made or moved: it shows its new number.
  void OnUpdateItem(int itemCount, eng::GameObject* obj) override;
};
