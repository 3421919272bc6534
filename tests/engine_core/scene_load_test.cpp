// Scene loads: builders by name, objects that survive, unknown names.
#include <gtest/gtest.h>

#include "headless.h"

namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = test::HeadlessEngine();
    engine->registerScene("Start", [this](eng::Scene& s) {
      eng::GameObject* keeper = s.create("StartScript");
      keeper->setSurvivesLoads(true);
      keeper->addComponent<test::Recorder>("K", journal);
      s.create("AdHolder", keeper);
      s.create("Doomed")->addComponent<test::Recorder>("D", journal);
      // Marked but not a root: only whole trees move.
      s.create("NotARoot", s.create("Box"))->setSurvivesLoads(true);
    });
    engine->registerScene("Menu", [this](eng::Scene& s) {
      seenDuringBuild = s.find("StartScript") != nullptr;
      s.create("MenuGroup");
    });
  }
  std::vector<std::string> journal;  // outlives the engine, which still reports to it
  bool seenDuringBuild = false;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SceneLoadTest, StartsEmptyAndLoadsAtOnceOutsideAFrame) {
  EXPECT_EQ(engine->sceneName(), "");
  EXPECT_TRUE(engine->scene().objects().empty());
  engine->loadScene("Start");
  EXPECT_EQ(engine->sceneName(), "Start");
  EXPECT_NE(engine->find("Doomed"), nullptr);
}

TEST_F(SceneLoadTest, SurvivorsMoveWithTheirSubtreeAndDoNotStartAgain) {
  engine->loadScene("Start");
  engine->step();
  eng::GameObject* keeper = engine->find("StartScript");
  const std::uint64_t keeperId = keeper->id();
  journal.clear();

  engine->loadScene("Menu");
  EXPECT_TRUE(seenDuringBuild) << "survivors are in the new scene before its builder runs";
  EXPECT_EQ(engine->find("StartScript"), keeper);
  EXPECT_EQ(&keeper->scene(), &engine->scene());
  EXPECT_EQ(engine->scene().findById(keeperId), keeper);
  EXPECT_EQ(engine->find("StartScript/AdHolder"), keeper->child(0));
  EXPECT_EQ(engine->find("Doomed"), nullptr);
  EXPECT_EQ(engine->find("NotARoot"), nullptr);
  EXPECT_EQ(engine->scene().objects().size(), 3u);
  EXPECT_EQ(engine->scene().objects().front(), keeper) << "survivors keep their place before the new objects";

  engine->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"D.OnDisable", "K.Update", "K.LateUpdate", "K.OnGUI"}));

  // A survivor can still be destroyed in its new scene.
  engine->scene().destroy(keeper);
  engine->step();
  EXPECT_EQ(engine->find("StartScript"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneKeepsTheCurrentOne) {
  engine->loadScene("Start");
  eng::Scene* before = &engine->scene();
  engine->loadScene("MainGame");
  engine->step();
  EXPECT_EQ(&engine->scene(), before);
  EXPECT_EQ(engine->sceneName(), "Start");
  EXPECT_EQ(engine->log().history().back(), "Scene not found: MainGame");
}

TEST_F(SceneLoadTest, LoadInsideAFrameWaitsForDestructionsFirst) {
  engine->loadScene("Start");
  engine->scene().create("Loader")->addComponent<test::Recorder>("L", journal)->onUpdate = [this] {
    engine->loadScene("Menu");
    engine->scene().destroy(engine->find("StartScript/AdHolder"));
    EXPECT_EQ(engine->sceneName(), "Start") << "not before the end of the frame";
  };
  engine->step();
  EXPECT_EQ(engine->sceneName(), "Menu");
  EXPECT_EQ(engine->find("StartScript")->childCount(), 0) << "destroyed before the survivors moved";
}

}  // namespace
