#pragma once
// What a behaviour next to an InfiniteScroll implements to fill its items.
namespace eng {
class GameObject;
}

class IInfiniteScrollSetup {
 public:
  virtual ~IInfiniteScrollSetup() = default;
  // Once, after the items are made.
  virtual void OnPostSetupItems() = 0;
  // For each item as it is made.
  virtual void OnUpdateItem(int itemCount, eng::GameObject* obj) = 0;
};
