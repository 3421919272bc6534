#pragma once
// An endless list in a scroll view: a few items made once and moved from one
// end of the list to the other as it scrolls, and page buttons that glide the
// list by whole pages.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class ScrollView;
class UiRect;
}  // namespace eng
class IInfiniteScrollSetup;

class InfiniteScroll : public eng::Behaviour {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };

  eng::UiRect* m_ItemBase = nullptr;
  // The registered template that builds a copy of m_ItemBase.
  std::string m_ItemTemplate;
  int m_instantateItemCount = 9;
  Direction direction = Direction::Vertical;
  std::vector<std::function<void(int, eng::GameObject*)>> onUpdateItem;
  std::list<eng::UiRect*> m_itemList;
  float m_diffPreFramePosiiton = 0.0f;
  int m_currentItemNo = 0;
  float ShiftValue = 0.0f;
  float ShiftValue1 = 0.0f;
  float ShiftValueTime = 0.0f;
  eng::GameObject* ScrollContentObj = nullptr;
  eng::Vec3 ScrollContentOrg{0.0f};
  eng::Vec3 ScrollContentPos{0.0f};
  float ScrollContentPageX = 280.0f;
  float test = 0.0f;

  // First frame: makes the items and hands them to the set-up behaviours.
  void Start() override;
  // Every frame: the page glide, then the recycling of items that left the view.
  void Update() override;

  void OnButtonLeft();
  void OnButtonRight();

  float ItemScale();
  // The scroll position along the list; it falls as the list advances.
  float AnchoredPosition();
  // The scroll view that holds this list, or null.
  eng::ScrollView* EnclosingScrollView() const;

 private:
  eng::UiRect* RectTransform();
  void MakeItems(const std::vector<IInfiniteScrollSetup*>& setups);
  void PlaceItem(eng::UiRect* item, float along);
  void RaiseUpdateItem(int count, eng::UiRect* item);
  void PageTarget(int pages);
  void GlideStep();

  eng::UiRect* m_rectTransform = nullptr;
  float m_itemScale = -1.0f;
};
