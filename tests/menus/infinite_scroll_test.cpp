// The endless list: nine items recycled as the content scrolls, numbered by
// place, page glides, and clicks that tell "Player" every number an item showed.
#include <set>
#include <vector>

#include "menu_fixture.h"
#include "menus/infinite_scroll.h"
#include "menus/item.h"
#include "menus/item_controller_infinite.h"
#include "widgets/hud_widgets.h"

namespace menutest {
namespace {

// Stands in for the receiver of the list's clicks.
class SelectionLog : public eng::Behaviour {
 public:
  explicit SelectionLog(std::vector<int>& picked) : picked_(picked) {
    OnMessage("SelectItem", [this](const eng::MessageArg& arg) { picked_.push_back(eng::ArgInt(arg)); });
  }

 private:
  std::vector<int>& picked_;
};

class EndlessList : public MenuFixture {
 protected:
  void OpenList(InfiniteScroll::Direction direction) {
    CreateEngine();
    engine->registerScene("ListTest", [this, direction](eng::Scene& scene) {
      scene.create("Player")->addComponent<SelectionLog>(picked);
      eng::GameObject* canvas = hud::MakeCanvas(scene, "Canvas", nullptr, 0);
      eng::GameObject* view = scene.create("ListView", canvas);
      view->addComponent<eng::UiRect>()->size = {1000.0f, 1600.0f};
      view->addComponent<eng::ScrollView>()->clip = false;
      eng::GameObject* content = scene.create("ScrollContent", view);
      content->addComponent<eng::UiRect>()->size = {1000.0f, 1600.0f};
      eng::GameObject* base = scene.instantiate("Menu/ScrollItem", content);
      list = content->addComponent<InfiniteScroll>();
      list->direction = direction;
      list->m_ItemBase = base->getComponent<eng::UiRect>();
      list->m_ItemTemplate = "Menu/ScrollItem";
      content->addComponent<ItemControllerInfinite>();
    });
    Open("ListTest");
    s = list->ItemScale();
  }
  // The items as (number shown, place along the list), in list order.
  std::vector<std::pair<std::string, float>> Items() {
    std::vector<std::pair<std::string, float>> out;
    for (eng::UiRect* item : list->m_itemList) {
      const eng::Vec3 p = item->gameObject()->localPosition();
      const float along = list->direction == InfiniteScroll::Direction::Vertical ? -p.y : p.x;
      out.push_back({item->gameObject()->getComponent<Item>()->uiText->text, along});
    }
    return out;
  }
  void Scroll(float along) {
    eng::GameObject* content = list->gameObject();
    eng::Vec3 p = content->localPosition();
    if (list->direction == InfiniteScroll::Direction::Vertical)
      p.y += along;
    else
      p.x -= along;
    content->setLocalPosition(p);
  }

  InfiniteScroll* list = nullptr;
  float s = 0.0f;
  std::vector<int> picked;
};

TEST_F(EndlessList, NineItemsWithTwoWaitingBeforeTheStart) {
  OpenList(InfiniteScroll::Direction::Vertical);
  ASSERT_GT(s, 0.0f);
  const auto items = Items();
  ASSERT_EQ(items.size(), 9u);
  const char* numbers[9] = {"-01", "00", "01", "02", "03", "04", "05", "06", "07"};
  for (int k = 0; k < 9; ++k) {
    EXPECT_FLOAT_EQ(items[k].second, s * (k - 2)) << k;
    EXPECT_EQ(items[k].first, numbers[k]) << k;
  }
  EXPECT_FALSE(Find("Canvas/ListView/ScrollContent/ScrollItem"));  // the template is hidden
  auto* view = Find("Canvas/ListView")->getComponent<eng::ScrollView>();
  EXPECT_TRUE(view->vertical);
  EXPECT_FALSE(view->horizontal);
  EXPECT_EQ(view->content, list->gameObject());
  EXPECT_TRUE(Logged("ScrollContentOrg (140.0, 0.0, 0.0)"));
}

TEST_F(EndlessList, ScrollingOnRecyclesItemsToTheFarEnd) {
  OpenList(InfiniteScroll::Direction::Vertical);
  Scroll(s * 5.0f);
  Frames(1);
  std::set<std::string> shown;
  for (const auto& [number, along] : Items()) shown.insert(number);
  EXPECT_EQ(shown, (std::set<std::string>{"04", "05", "06", "07", "08", "09", "10", "11", "12"}));
  EXPECT_FLOAT_EQ(Items().front().second, s * 3.0f);
  EXPECT_EQ(list->m_currentItemNo, 3);
  Scroll(-s * 9.0f);
  Frames(1);
  EXPECT_EQ(Items().front().first, "-05");
  EXPECT_FLOAT_EQ(Items().back().second, s * 2.0f);
}

struct ItemLook {
  int count;
  const char* text;
  eng::Color colour;
  const char* icon;
};

class ItemLooks : public EndlessList, public ::testing::WithParamInterface<ItemLook> {};

TEST_P(ItemLooks, NumberColourAndIconFollowTheCount) {
  OpenList(InfiniteScroll::Direction::Vertical);
  Item* item = list->m_itemList.front()->gameObject()->getComponent<Item>();
  item->UpdateItem(GetParam().count);
  EXPECT_EQ(item->uiText->text, GetParam().text);
  EXPECT_EQ(item->uiBackground->color, GetParam().colour);
  auto* icon = item->uiButton->gameObject()->getComponent<eng::UiImage>();
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite->path, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemLooks,
                         ::testing::Values(ItemLook{0, "01", {1.0f, 1.0f, 1.0f, 1.0f}, "icon001"},
                                           ItemLook{11, "12", {0.9f, 0.9f, 1.0f, 1.0f}, "icon002"},
                                           ItemLook{-3, "-02", {0.9f, 0.9f, 1.0f, 1.0f}, "icon004"},
                                           ItemLook{99, "100", {0.9f, 0.9f, 1.0f, 1.0f}, "icon010"}));

TEST_F(EndlessList, AClickSendsEveryNumberTheItemHasShown) {
  OpenList(InfiniteScroll::Direction::Vertical);
  eng::GameObject* object = list->m_itemList.back()->gameObject();  // made as 6
  object->getComponent<Item>()->UpdateItem(40);
  Tap("Canvas/ListView/ScrollContent/" + object->name() + "/Button");
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], 6);
  EXPECT_EQ(picked[1], 40);
  EXPECT_TRUE(Logged("myButtonDelegatezzzz = 40"));
}

struct GlideCase {
  float from;
  bool right;
  float target;
};

class PageGlide : public EndlessList, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(PageGlide, LandsOnTheNextPageBoundaryInTheEighthFrame) {
  OpenList(InfiniteScroll::Direction::Horizontal);
  eng::GameObject* content = list->ScrollContentObj;
  ASSERT_NE(content, nullptr);
  content->setLocalPosition({GetParam().from, 0.0f, 0.0f});
  GetParam().right ? list->OnButtonRight() : list->OnButtonLeft();
  EXPECT_FLOAT_EQ(list->ScrollContentPos.x, GetParam().target);
  Frames(1);
  EXPECT_NEAR(content->localPosition().x - GetParam().from, GetParam().right ? 42.94f : -42.94f, 0.01f);
  Frames(6);
  EXPECT_NE(content->localPosition().x, GetParam().target);
  Frames(1);
  EXPECT_FLOAT_EQ(content->localPosition().x, GetParam().target);
  Frames(5);
  EXPECT_FLOAT_EQ(content->localPosition().x, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageGlide,
                         ::testing::Values(GlideCase{0.0f, true, 280.0f}, GlideCase{150.0f, true, 280.0f},
                                           GlideCase{160.0f, true, 560.0f}, GlideCase{0.0f, false, -280.0f},
                                           GlideCase{-160.0f, false, -560.0f}));

}  // namespace
}  // namespace menutest
