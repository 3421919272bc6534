// The order in which the engine calls a behaviour, through a whole life.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "headless.h"

namespace {

using Journal = std::vector<std::string>;

// Hands back what was recorded since the last call.
Journal Take(Journal& journal) { return std::exchange(journal, {}); }

TEST(BehaviourLifecycle, CallbackOrderFromCreationToSceneLoadAndQuit) {
  Journal journal;  // outlives the engine, which still reports to it
  auto engine = test::HeadlessEngine();
  engine->registerScene("Next", [&](eng::Scene& s) { s.create("N")->addComponent<test::Recorder>("N", journal); });
  eng::Scene& scene = engine->scene();
  scene.create("Cam")->addComponent<eng::Camera>();

  eng::GameObject* a = scene.create("A");
  a->addComponent<eng::MeshRenderer>();
  auto* recA = a->addComponent<test::Recorder>("A", journal);
  eng::GameObject* b = scene.create("B");
  b->setActive(false);
  auto* recB = b->addComponent<test::Recorder>("B", journal);
  EXPECT_EQ(Take(journal), (Journal{"A.Awake"})) << "an inactive object's behaviour waits for its Awake";

  // A behaviour added during Update wakes at once and starts next frame.
  recA->onUpdate = [&] {
    a->addComponent<test::Recorder>("C", journal);
    recA->onUpdate = nullptr;
  };
  engine->step();
  EXPECT_EQ(Take(journal),
            (Journal{"A.Start", "A.Update", "C.Awake", "A.LateUpdate", "A.OnWillRenderObject", "A.OnGUI"}));

  b->setActive(true);
  EXPECT_EQ(Take(journal), (Journal{"B.Awake"}));
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                    "B.LateUpdate", "C.LateUpdate", "A.OnWillRenderObject",
                                    "C.OnWillRenderObject", "A.OnGUI", "B.OnGUI", "C.OnGUI"}));

  // 0.025 s is one and a half frames: A still runs two whole frames, then goes with C.
  scene.destroy(a, 0.025f);
  engine->step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.OnDisable"), 0);
  Take(journal);
  engine->step();
  Journal frame4 = Take(journal);
  EXPECT_EQ(frame4.front(), "A.Update");
  EXPECT_EQ(std::vector(frame4.end() - 3, frame4.end()), (Journal{"C.OnGUI", "A.OnDisable", "C.OnDisable"}));
  EXPECT_EQ(scene.find("A"), nullptr);

  // A load asked for inside a frame happens at its end.
  recB->onUpdate = [&] { engine->loadScene("Next"); };
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"B.Update", "B.LateUpdate", "B.OnGUI", "B.OnDisable", "N.Awake"}));
  EXPECT_EQ(engine->sceneName(), "Next");

  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"N.Start", "N.Update", "N.LateUpdate", "N.OnGUI"}));
  engine->setPaused(true);
  engine->setPaused(false);
  engine.reset();
  EXPECT_EQ(Take(journal), (Journal{"N.Pause", "N.Resume", "N.Quit", "N.OnDisable"}));
}

TEST(BehaviourLifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
  Journal journal;  // outlives the engine, which still reports to it
  auto engine = test::HeadlessEngine();
  eng::GameObject* o = engine->scene().create("O");
  auto* rec = o->addComponent<test::Recorder>("R", journal);
  rec->setEnabled(false);
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"R.Awake", "R.OnDisable"}));

  rec->setEnabled(true);
  engine->step();
  rec->setEnabled(false);
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"R.Start", "R.Update", "R.LateUpdate", "R.OnGUI", "R.OnDisable"}));
  rec->setEnabled(true);
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"R.Update", "R.LateUpdate", "R.OnGUI"})) << "Start runs once";
}

TEST(BehaviourLifecycle, HidingAParentSwitchesItsSubtreeOff) {
  Journal journal;  // outlives the engine, which still reports to it
  auto engine = test::HeadlessEngine();
  eng::GameObject* panel = engine->scene().create("Panel");
  eng::GameObject* button = engine->scene().create("Button", panel);
  button->addComponent<test::Recorder>("R", journal);
  engine->step();
  Take(journal);

  panel->setActive(false);
  EXPECT_FALSE(button->activeInHierarchy());
  engine->step();
  EXPECT_EQ(Take(journal), (Journal{"R.OnDisable"})) << "no Update while hidden";
  button->setActive(false);
  panel->setActive(true);
  EXPECT_TRUE(Take(journal).empty()) << "a hidden child stays off";
}

TEST(BehaviourLifecycle, PauseAndQuitEventsFromTheInputSource) {
  Journal journal;  // outlives the engine, which still reports to it
  auto engine = test::HeadlessEngine();
  engine->scene().create("O")->addComponent<test::Recorder>("R", journal);
  auto& script = static_cast<eng::ScriptedInput&>(engine->inputSource());
  script.push({.type = eng::InputEvent::Type::Pause});
  script.push({.type = eng::InputEvent::Type::Quit});
  engine->run(10);
  EXPECT_EQ(engine->time().frameCount, 1) << "the loop stops after the frame that saw Quit";
  EXPECT_EQ(Take(journal), (Journal{"R.Awake", "R.Pause", "R.Start", "R.Update", "R.LateUpdate", "R.OnGUI"}));
  engine->shutdown();
  engine->shutdown();
  EXPECT_EQ(Take(journal), (Journal{"R.Quit"})) << "quit is sent once";
}

}  // namespace
