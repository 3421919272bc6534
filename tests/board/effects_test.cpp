// The motion behaviours at a fixed 60 Hz: glides, shrinks, fades, turns and bobs.
#include <gtest/gtest.h>

#include <cmath>

#include "board/auto_cells_status_proc.h"
#include "board/gui_move_to_script.h"
#include "common/frame_stepping.h"
#include "effects/auto_rotate.h"
#include "effects/free_move_script.h"
#include "effects/gui_move_up_script.h"
#include "effects/move_up_script.h"
#include "effects/obj_fadeout_script.h"
#include "effects/self_rotate.h"
#include "effects/water_float.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace {

class Effects : public testkit::FrameStepping {
 protected:
  Effects() {
    eng::EngineServices services;
    auto log = std::make_unique<eng::Log>();
    log->setEchoToStderr(false);
    services.log = std::move(log);
    engine = std::make_unique<eng::Engine>(std::move(services));
    object = engine->scene().create("Thing");
  }
  bool Alive() { return engine->scene().contains(object); }

  eng::GameObject* object;
};

}  // namespace

TEST_F(Effects, AMoveWithNoMoveTimeNeverLeaves) {
  auto* move = object->addComponent<GuiMoveToScript>();
  move->NewPosition = eng::Vec3(450, 0, 0);
  move->Status = GuiMoveToScript::StatusMove;
  Frames(120);
  EXPECT_EQ(object->position(), eng::Vec3(0.0f));
  EXPECT_EQ(move->Status, GuiMoveToScript::StatusMove);
}

TEST_F(Effects, AMoveArrivesAtItsSpeedAndRestsWhenItsTimeRunsOut) {
  auto* move = object->addComponent<GuiMoveToScript>();
  move->NewPosition = eng::Vec3(450, 0, 0);
  move->Speed = 900.0f;
  move->MoveTime = 1.5f;
  move->DelayTime = 0.1f;
  move->Status = GuiMoveToScript::StatusMove;
  Frames(1 + 7);  // the first frame and the delay
  Frames(30);
  EXPECT_NEAR(object->position().x, 450.0f, 1e-3f);
  EXPECT_EQ(move->Status, GuiMoveToScript::StatusMove);
  Frames(61);
  EXPECT_EQ(move->Status, GuiMoveToScript::StatusRest);
}

TEST_F(Effects, AShrinkLosesAFortiethAFrameAndIsDestroyedWhenItsTimeRunsOut) {
  auto* move = object->addComponent<GuiMoveToScript>();
  Frames(1);
  move->DelayTime = -1.0f;
  move->MoveTime = 1.0f;
  move->Status = GuiMoveToScript::StatusShrink;
  Frames(1);
  EXPECT_NEAR(object->localScale().x, 0.975f, 1e-5f);
  Frames(39);
  EXPECT_NEAR(object->localScale().x, 0.0f, 1e-4f);
  ASSERT_TRUE(Alive());
  Frames(22);
  EXPECT_FALSE(Alive());
}

TEST_F(Effects, ATakenTileShrinksByATenthAFrameForHalfASecond) {
  object->setLocalScale(eng::Vec3(18.0f));
  object->addComponent<AutoCellsStatusProc>()->Status = AutoCellsStatusProc::StatusRemove;
  int frames = 0;
  for (float scale = 18.0f; Alive() && frames < 60; scale *= 0.9f) {
    EXPECT_NEAR(object->localScale().x, scale, 1e-3f) << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(Alive());
  EXPECT_EQ(frames, 30) << "gone at the end of the frame that used up the half second";
}

TEST_F(Effects, AFreeMoveWithAShortTimeLandsOnTheTarget) {
  auto* move = object->addComponent<FreeMoveScript>();
  move->NewPosition = eng::Vec3(0, 100, 0);
  move->DelayTime = 0.0f;
  move->MoveTime = 0.5f;
  Frames(40);
  EXPECT_EQ(object->position(), eng::Vec3(0, 100, 0));
  EXPECT_EQ(move->Status, FreeMoveScript::StatusArrived);
}

TEST_F(Effects, AFadeIsCompleteTenFramesAfterItsDelay) {
  auto* sprite = object->addComponent<eng::SpriteRenderer>();
  auto* fade = object->addComponent<ObjFadeoutScript>();
  fade->DelayTime = 0.0f;
  Frames(1 + 10);
  EXPECT_EQ(sprite->color.a, 0.0f);
  Frames(60);
  EXPECT_FALSE(Alive());
}

TEST_F(Effects, AFlipInShowsAfterItsDelayAndEndsFacingForward) {
  object->setLocalScale(eng::Vec3(2.0f));
  auto* flip = object->addComponent<AutoRotate>();
  Frames(1);
  EXPECT_EQ(object->localScale(), eng::Vec3(0.0f));
  flip->StatusFlag = 1;
  Frames(14);
  EXPECT_EQ(object->localScale(), eng::Vec3(2.0f));
  Frames(60);
  EXPECT_EQ(flip->StatusFlag, 0);
  const eng::Vec3 e = object->eulerAngles();
  EXPECT_NEAR(std::min(e.y, 360.0f - e.y), 0.0f, 1e-3f);
}

TEST_F(Effects, ARisingLabelFadesAndGoes) {
  auto* image = object->addComponent<eng::UiImage>();
  auto* rise = object->addComponent<GuiMoveUpScript>();
  rise->DelayTime = 0.0f;
  rise->MoveTime = 0.5f;
  rise->Speed = 300.0f;
  Frames(1);
  rise->StartFlag = 1;
  Frames(20);
  EXPECT_GT(object->position().y, 50.0f);
  EXPECT_LT(image->color.a, 0.7f);
  Frames(15);
  EXPECT_FALSE(Alive());
}

TEST_F(Effects, ARisingSpriteClimbsOneUnitASecondAndFades) {
  auto* sprite = object->addComponent<eng::SpriteRenderer>();
  object->addComponent<MoveUpScript>();
  Frames(1 + 16 + 60);
  EXPECT_NEAR(object->position().y, 1.0f, 0.05f);
  EXPECT_EQ(sprite->color.a, 0.0f);
}

TEST_F(Effects, ASlowSpinTurnsTenDegreesASecond) {
  object->addComponent<SelfRotate>();
  Frames(1 + 60);
  EXPECT_NEAR(glm::degrees(glm::angle(object->rotation())), 10.0f, 0.2f);
}

TEST_F(Effects, AFloatBobsAndDrifts) {
  auto* floating = object->addComponent<WaterFloat>();
  floating->AxisOffsetSpeed = eng::Vec3(0, 0, 6);
  floating->MovingDistances = eng::Vec3(0, 0.5f, 0);
  Frames(1 + 60);
  EXPECT_NEAR(object->position().z, 6.0f, 0.2f);
  EXPECT_GT(object->position().y, 1.0f);
}
