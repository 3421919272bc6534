// Finding objects by name and by path, from the scene and from an object.
#include <gtest/gtest.h>

#include <map>

#include "headless.h"

namespace {

// UiPanel/BottomPanel/Canvas/TopSpace0, UiPanel/MenuPanel (hidden)/Canvas/BonusImageOrg,
// Scripts, and a second Holder/UiPanel/BottomPanel/Canvas made later.
class ObjectPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = test::HeadlessEngine();
    eng::Scene& s = engine->scene();
    auto* ui = at["ui"] = s.create("UiPanel");
    auto* bottom = s.create("BottomPanel", ui);
    auto* canvas = at["canvas"] = s.create("Canvas", bottom);
    at["topSpace"] = s.create("TopSpace0", canvas);
    auto* menu = at["menu"] = s.create("MenuPanel", ui);
    auto* menuCanvas = at["menuCanvas"] = s.create("Canvas", menu);
    at["bonus"] = s.create("BonusImageOrg", menuCanvas);
    menu->setActive(false);
    at["scripts"] = s.create("Scripts");
    auto* holder = at["holder"] = s.create("Holder");
    auto* deepUi = s.create("UiPanel", holder);
    at["deep"] = s.create("Canvas", s.create("BottomPanel", deepUi));
  }
  eng::GameObject* get(const std::string& label) { return label.empty() ? nullptr : at.at(label); }

  std::unique_ptr<eng::Engine> engine;
  std::map<std::string, eng::GameObject*> at;
};

struct PathCase {
  const char* from;  // "" for the scene
  const char* path;
  const char* expected;  // "" for none
};

const PathCase kCases[] = {
    {"", "Scripts", "scripts"},
    {"", "Canvas", "canvas"},  // first in creation order; the hidden one is skipped
    {"", "BottomPanel/Canvas", "canvas"},
    {"", "UiPanel/BottomPanel/Canvas", "canvas"},
    {"", "/UiPanel/BottomPanel/Canvas", "canvas"},
    {"", "Holder/UiPanel/BottomPanel/Canvas", "deep"},
    {"", "/BottomPanel/Canvas", ""},  // anchored: BottomPanel is no root
    {"", "UiPanel/Canvas", ""},       // ancestors must follow each other
    {"", "MenuPanel/Canvas", ""},     // hidden
    {"", "BonusImageOrg", ""},        // under a hidden panel
    {"", "Missing", ""},
    {"", "", ""},
    {"ui", "BottomPanel/Canvas/TopSpace0", "topSpace"},
    {"ui", "MenuPanel/Canvas/BonusImageOrg", "bonus"},  // relative paths reach hidden objects
    {"ui", "MenuPanel", "menu"},
    {"ui", "Canvas", ""},  // only direct children match the first part
    {"ui", "BottomPanel/Missing", ""},
    {"ui", "", ""},
    {"holder", "UiPanel/BottomPanel/Canvas", "deep"},
};

TEST_F(ObjectPathsTest, Table) {
  for (const auto& c : kCases) {
    eng::GameObject* found =
        *c.from ? get(c.from)->findChild(c.path) : engine->scene().find(c.path);
    EXPECT_EQ(found, get(c.expected)) << "from '" << c.from << "' path '" << c.path << "'";
  }
}

TEST_F(ObjectPathsTest, ShowingAPanelMakesItFindable) {
  at["menu"]->setActive(true);
  EXPECT_EQ(engine->scene().find("MenuPanel/Canvas/BonusImageOrg"), at["bonus"]);
  at["canvas"]->setName("Renamed");
  EXPECT_EQ(engine->scene().find("BottomPanel/Canvas"), at["deep"]);
}

TEST_F(ObjectPathsTest, ChildrenKeepInsertionOrderAcrossReparenting) {
  eng::GameObject* ui = at["ui"];
  at["scripts"]->setParent(ui);
  ASSERT_EQ(ui->childCount(), 3);
  EXPECT_EQ(ui->child(0)->name(), "BottomPanel");
  EXPECT_EQ(ui->child(2), at["scripts"]);
  EXPECT_EQ(ui->child(3), nullptr);
  EXPECT_EQ(ui->child(-1), nullptr);
  ui->child(0)->setParent(nullptr);
  EXPECT_EQ(ui->child(0)->name(), "MenuPanel");
  EXPECT_EQ(engine->scene().roots().back()->name(), "BottomPanel");
}

TEST_F(ObjectPathsTest, ParentingIntoOwnSubtreeIsRefused) {
  at["ui"]->setParent(at["topSpace"]);
  EXPECT_EQ(at["ui"]->parent(), nullptr);
  EXPECT_EQ(at["topSpace"]->findChild("UiPanel"), nullptr);
}

}  // namespace
