// Destroyed objects: marked at once, gone at the end of the frame, never touched after.
#include <gtest/gtest.h>

#include "headless.h"

namespace {

// Runs a function as one behaviour's Update, at a fixed place in the behaviour order.
class Hook : public eng::Behaviour {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
  }
};

class DestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = test::HeadlessEngine();
    eng::Scene& s = engine->scene();
    hook = s.create("Driver")->addComponent<Hook>();
    parent = s.create("Parent");
    for (const char* name : {"c0", "c1", "c2"}) s.create(name, parent);
    parent->child(1)->addComponent<test::Recorder>("c1", journal);
    s.create("Grandchild", parent->child(1));
    engine->step();
    journal.clear();
  }
  std::vector<std::string> journal;  // outlives the engine, which still reports to it
  std::unique_ptr<eng::Engine> engine;
  Hook* hook = nullptr;
  eng::GameObject* parent = nullptr;
};

TEST_F(DestructionTest, ChildStillCountsUntilTheEndOfTheFrame) {
  eng::GameObject* c1 = parent->child(1);
  const std::uint64_t grandchildId = c1->child(0)->id();
  struct Seen {
    int count = -1;
    bool viaFindChild = false, viaFind = true, marked = false, grandchildMarked = false;
  } seen;
  hook->fn = [&] {
    engine->scene().destroy(c1);
    seen = {parent->childCount(), parent->findChild("c1/Grandchild") != nullptr,
            engine->scene().find("c1") != nullptr, c1->destroyed(), c1->child(0)->destroyed()};
  };
  engine->step();
  EXPECT_EQ(seen.count, 3);
  EXPECT_TRUE(seen.viaFindChild);
  EXPECT_FALSE(seen.viaFind) << "find skips destroyed objects";
  EXPECT_TRUE(seen.marked && seen.grandchildMarked);
  EXPECT_EQ(journal, (std::vector<std::string>{"c1.OnDisable"})) << "destroyed before its Update: no Update";

  ASSERT_EQ(parent->childCount(), 2);
  EXPECT_EQ(parent->child(0)->name(), "c0");
  EXPECT_EQ(parent->child(1)->name(), "c2");
  EXPECT_EQ(engine->scene().findById(grandchildId), nullptr) << "children go with their parent";
}

TEST_F(DestructionTest, DelayCountsDownByFrameTime) {
  eng::GameObject* c2 = parent->child(2);
  engine->scene().destroy(c2, 0.1f);  // six frames of 1/60 s, give or take rounding
  int frames = 0;
  while (parent->childCount() == 3 && frames < 20) {
    engine->step();
    ++frames;
  }
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 7);
}

TEST_F(DestructionTest, DestroyingWhatIsGoneOrNullDoesNothing) {
  eng::Scene& s = engine->scene();
  eng::GameObject* c0 = parent->child(0);
  s.destroy(c0, 0.05f);  // will find its object already gone
  s.destroy(c0);
  s.destroy(c0);
  s.destroy(nullptr);
  s.destroy(nullptr, 1.0f);
  engine->run(10);
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_EQ(s.objects().size(), 5u) << "only c0 left: driver, parent, c1, grandchild and c2 remain";
}

TEST_F(DestructionTest, ObjectsAddedUnderADestroyedParentGoWithIt) {
  eng::GameObject* c1 = parent->child(1);
  engine->scene().destroy(c1);
  eng::GameObject* late = engine->scene().create("Late", c1);
  const std::uint64_t lateId = late->id();
  engine->step();
  EXPECT_EQ(engine->scene().findById(lateId), nullptr);
}

}  // namespace
