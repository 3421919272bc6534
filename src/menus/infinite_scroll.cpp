#include "menus/infinite_scroll.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/i_infinite_scroll_setup.h"

// Set-up on the first frame: the view scrolls along the list only, and the items are made.
void InfiniteScroll::Start() {
  std::vector<IInfiniteScrollSetup*> setups;
  for (const auto& component : gameObject()->components())
    if (auto* setup = dynamic_cast<IInfiniteScrollSetup*>(component.get())) setups.push_back(setup);
  if (eng::ScrollView* view = EnclosingScrollView()) {
    view->vertical = direction == Direction::Vertical;
    view->horizontal = direction == Direction::Horizontal;
    view->content = gameObject();
  }
  if (m_ItemBase) m_ItemBase->gameObject()->setActive(false);
  MakeItems(setups);
  for (IInfiniteScrollSetup* setup : setups) setup->OnPostSetupItems();
  ScrollContentObj = engine().find("ScrollContent");
  if (ScrollContentObj) ScrollContentOrg = ScrollContentObj->localPosition();
  ScrollContentOrg.x = 140.0f;
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", ScrollContentOrg.x, ScrollContentOrg.y, ScrollContentOrg.z);
  engine().log().line(std::string("ScrollContentOrg ") + text);
}

void InfiniteScroll::MakeItems(const std::vector<IInfiniteScrollSetup*>& setups) {
  for (int i = 0; i < m_instantateItemCount; ++i) {
    eng::GameObject* clone = engine().scene().instantiate(m_ItemTemplate);
    auto* rect = clone ? clone->getComponent<eng::UiRect>() : nullptr;
    if (!rect) return;
    clone->setParent(gameObject(), false);
    clone->setName(std::to_string(i));
    PlaceItem(rect, ItemScale() * i);
    m_itemList.push_back(rect);
    clone->setActive(true);
    for (IInfiniteScrollSetup* setup : setups) setup->OnUpdateItem(i, clone);
  }
}

// Recycling: two items always wait before the visible start of the list.
void InfiniteScroll::Update() {
  GlideStep();
  const float s = ItemScale();
  if (s <= 0.0f || m_itemList.empty()) return;
  while (AnchoredPosition() - m_diffPreFramePosiiton < -2.0f * s) {
    m_diffPreFramePosiiton -= s;
    eng::UiRect* item = m_itemList.front();
    m_itemList.pop_front();
    m_itemList.push_back(item);
    const int count = m_instantateItemCount + m_currentItemNo;
    PlaceItem(item, s * count);
    RaiseUpdateItem(count, item);
    ++m_currentItemNo;
  }
  while (AnchoredPosition() - m_diffPreFramePosiiton > -2.0f * s) {
    m_diffPreFramePosiiton += s;
    eng::UiRect* item = m_itemList.back();
    m_itemList.pop_back();
    m_itemList.push_front(item);
    --m_currentItemNo;
    PlaceItem(item, s * m_currentItemNo);
    RaiseUpdateItem(m_currentItemNo, item);
  }
}

void InfiniteScroll::PlaceItem(eng::UiRect* item, float along) {
  eng::GameObject* object = item->gameObject();
  const eng::Vec3 p = object->localPosition();
  if (direction == Direction::Horizontal)
    object->setLocalPosition({along, p.y, p.z});
  else
    object->setLocalPosition({p.x, -along, p.z});
}

void InfiniteScroll::RaiseUpdateItem(int count, eng::UiRect* item) {
  for (auto& handler : onUpdateItem) handler(count, item->gameObject());
}

void InfiniteScroll::OnButtonLeft() {
  ShiftValue = -45.2f;
  PageTarget(-1);
}

void InfiniteScroll::OnButtonRight() {
  ShiftValue = 45.2f;
  PageTarget(1);
}

// The page boundary nearest the content's place, one page on in the glide's direction.
void InfiniteScroll::PageTarget(int pages) {
  ShiftValue1 = 0.0f;
  if (!ScrollContentObj) return;
  const eng::Vec3 at = ScrollContentObj->localPosition();
  const float p = ScrollContentPageX;
  const int whole = static_cast<int>(p);
  if (whole == 0) return;
  const int b = static_cast<int>(at.x > 0.0f ? at.x + 0.45f * p : at.x - 0.45f * p) / whole;
  ScrollContentPos = {p * static_cast<float>(b + pages), at.y, at.z};
}

// A page move decays by 5 % a frame and lands on its target once past the page width.
void InfiniteScroll::GlideStep() {
  const float p = ScrollContentPageX;
  if (ShiftValue1 >= p || (ShiftValue >= -0.2f && ShiftValue <= 0.2f)) return;
  ShiftValue *= 0.95f;
  ShiftValue1 += std::fabs(ShiftValue);
  if (!ScrollContentObj) return;
  if (ShiftValue1 > p) {
    ScrollContentObj->setLocalPosition(ScrollContentPos);
  } else {
    eng::Vec3 at = ScrollContentObj->localPosition();
    at.x += ShiftValue;
    ScrollContentObj->setLocalPosition(at);
  }
}

float InfiniteScroll::ItemScale() {
  if (m_itemScale == -1.0f && m_ItemBase)
    m_itemScale = direction == Direction::Horizontal ? m_ItemBase->size.x : m_ItemBase->size.y;
  return m_itemScale;
}

float InfiniteScroll::AnchoredPosition() {
  eng::UiRect* rect = RectTransform();
  if (!rect) return 0.0f;
  const eng::Vec3& p = rect->gameObject()->localPosition();
  return direction == Direction::Horizontal ? p.x : -p.y;
}

eng::UiRect* InfiniteScroll::RectTransform() {
  if (!m_rectTransform) m_rectTransform = gameObject()->getComponent<eng::UiRect>();
  return m_rectTransform;
}

eng::ScrollView* InfiniteScroll::EnclosingScrollView() const {
  for (eng::GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (auto* view = o->getComponent<eng::ScrollView>()) return view;
  return nullptr;
}
