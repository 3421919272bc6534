#include "menus/item_controller_infinite.h"

#include "engine/ui/ui.h"
#include "menus/infinite_scroll.h"
#include "menus/item.h"

void ItemControllerInfinite::OnPostSetupItems() {
  auto* scroll = gameObject()->getComponent<InfiniteScroll>();
  if (!scroll) return;
  scroll->onUpdateItem.push_back([this](int count, eng::GameObject* obj) { OnUpdateItem(count, obj); });
  if (eng::ScrollView* view = scroll->EnclosingScrollView()) {
    view->minPosition = eng::Vec2(-1e9f);
    view->maxPosition = eng::Vec2(1e9f);
  }
}

void ItemControllerInfinite::OnUpdateItem(int itemCount, eng::GameObject* obj) {
  if (auto* item = obj ? obj->getComponent<Item>() : nullptr) item->UpdateItem(itemCount);
}
