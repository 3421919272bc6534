// Picks, the area lock, drag thresholds, wheel and pinch zoom, and the keys.
#include "play_fixture.h"

namespace playtest {
namespace {

using eng::InputEvent;
using PlayInput = PlayFixture;

// A point of the screen where no tile lies, below the HUD's pick limit.
constexpr eng::Vec2 kEmpty{60.0f, 300.0f};

TEST_F(PlayInput, TapOnATileSendsItsNameAtTheRelease) {
  Open();
  RunToPlay();
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  Step({Down(at)});
  EXPECT_EQ(Count("SeledObject"), 0) << "the press alone takes nothing";
  Frames(3);
  Step({Up(at)});
  ASSERT_EQ(Count("SeledObject"), 1);
  EXPECT_EQ(sent.back().arg, "MJ:0:0:18");
}

struct PressCase {
  const char* what;
  std::vector<eng::Vec2> moves;  // pointer positions while held, from the tile's point
  bool picks;
};

class PressThenRelease : public PlayFixture, public ::testing::WithParamInterface<PressCase> {};

// A press picks its tile at the release unless the pointer became a drag on the way.
TEST_P(PressThenRelease, TakesTheTileOnlyWhenThePressStaysATap) {
  const PressCase& c = GetParam();
  Open();
  RunToPlay();
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  Step({Down(at)});
  eng::Vec2 last = at;
  // Each offset counts from the tile's point, not from the previous move. The release repeats the
  // last position, so it adds no motion of its own.
  for (eng::Vec2 offset : c.moves) Step({Move(last = at + offset)});
  Step({Up(last)});
  EXPECT_EQ(Count("SeledObject"), c.picks ? 1 : 0);
}

// Ten pixels make one axis unit. The jitter moves at most 0.2 per axis in a frame and stays a tap;
// going up 14 pixels is 1.4 and counts as a drag for the rest of the press, even though it comes
// back to the tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressThenRelease,
    ::testing::Values(PressCase{"StillPress", {}, true},
                      PressCase{"JitterUnderTheFirstThreshold", {{2.0f, 0.0f}, {0.0f, 2.0f}}, true},
                      PressCase{"DragAcross", {{8.0f, 0.0f}, {16.0f, 0.0f}, {24.0f, 0.0f}}, false},
                      PressCase{"DragUpAndBackOntoTheTile", {{0.0f, 14.0f}, {0.0f, 0.0f}}, false},
                      PressCase{"OneJump", {{90.0f, 0.0f}}, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.what); });

TEST_F(PlayInput, PressesRightAfterAPickOrAReleaseAreNotCounted) {
  Open();
  RunToPlay();
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  Step({Down(at)});
  Step({Up(at)});
  Step({Down(at)});  // 0.05 s after the release
  Step({Up(at)});
  EXPECT_EQ(Count("SeledObject"), 1);
  // Four frames at 60 a second are about 0.067 s, longer than the 0.05 s wait that a release
  // starts.
  Frames(4);
  Step({Down(at)});
  Step({Up(at)});
  EXPECT_EQ(Count("SeledObject"), 2);
}

TEST_F(PlayInput, PressesAboveThePanelLimitOrOnOtherObjectsDoNotPick) {
  Open();
  RunToPlay();
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  const float limit = play->PanelLimitPos.y;
  EXPECT_LT(limit, 960.0f);
  // Screen y grows upward, so a limit one pixel under the tile's point puts the same tap above it.
  play->PanelLimitPos.y = at.y - 1.0f;
  Step({Down(at)});
  Step({Up(at)});
  EXPECT_EQ(Count("SeledObject"), 0);
  EXPECT_FALSE(play->MouseDownFlag);  // the press still started (and ended) a drag
  play->PanelLimitPos.y = limit;
  engine->find("MJ:0:0:18")->setName("Removed 0");
  // Lets the wait after the release run out, which would refuse the press on its own and hide the
  // effect of the changed name.
  Frames(4);
  Step({Down(at)});
  Step({Up(at)});
  EXPECT_EQ(Count("SeledObject"), 0);
}

TEST_F(PlayInput, TwoFingersNeverPick) {
  Open();
  RunToPlay();
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  // Both fingers land in the same frame, the first right on a tile, so it is the second finger
  // that has to prevent the pick.
  Step({Finger(InputEvent::Type::FingerDown, 0, at), Finger(InputEvent::Type::FingerDown, 1, kEmpty)});
  EXPECT_EQ(Count("SeledObject"), 0);
}

TEST_F(PlayInput, LockRefusesOtherShapesWithTheLockedMessageForFiveSeconds) {
  Open();
  RunToPlay();
  MakeCube::TouchLocShape = 0;
  PlayScript::ReqSetLockStatus = 2;
  Frames(1);
  const eng::Vec2 other = ScreenOf("MJ:1:1:18");
  Step({Down(other)});
  Step({Up(other)});
  EXPECT_EQ(Count("SeledObject"), 0);
  eng::UiText* message = Text("UiPanel/MenuPanel/Canvas/TextMessage");
  EXPECT_EQ(message->text, "Locked!!\nUnlock it,\nand then you can choose other area.");
  EXPECT_FLOAT_EQ(message->gameObject()->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(message->color.a, 1.0f);
  // 300 frames are five seconds: the text must last through the fourth and be gone by the end of
  // the fifth.
  Frames(60 * 4);
  EXPECT_FALSE(message->text.empty());
  Frames(60);
  EXPECT_TRUE(message->text.empty());

  const eng::Vec2 own = ScreenOf("MJ:0:0:18");
  Step({Down(own)});
  Step({Up(own)});
  ASSERT_EQ(Count("SeledObject"), 1);
  EXPECT_EQ(sent.back().arg, "MJ:0:0:18");
}

TEST_F(PlayInput, APickThatReachesTheBoardClearsAShownMessage) {
  Open();
  RunToPlay();
  PlayScript::UnablePairFlag = true;
  Frames(1);
  eng::UiText* message = Text("UiPanel/MenuPanel/Canvas/TextMessage");
  EXPECT_EQ(message->text, "No available now.\nChoose other area.");
  Frames(60 * 4);
  const eng::Vec2 at = ScreenOf("MJ:0:0:18");
  Step({Down(at)});
  Step({Up(at)});
  EXPECT_EQ(Count("SeledObject"), 1);
  Frames(1);
  EXPECT_TRUE(message->text.empty());
}

TEST_F(PlayInput, ChineseMessagesWhenTheLanguageFlagIsSet) {
  // Set before the scene opens, since the loss panel's text is expected in Chinese without any
  // call for it.
  StartScript::LangZhFlag = true;
  Open();
  Frames(1);
  play->ShowMessageStart(3, 1.0f, 5.0f);
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextMessage")->text, "己鎖定，如要選其它區請先解鎖");
  EXPECT_EQ(play->OverPanelObj->findChild("Canvas/TextMess")->getComponent<eng::UiText>()->text, "已無空間可放置");
  play->ShowMessageStart(2, 1.0f, 5.0f);  // no such message: nothing changes
  EXPECT_EQ(Text("UiPanel/MenuPanel/Canvas/TextMessage")->text, "己鎖定，如要選其它區請先解鎖");
}

struct DragCase {
  const char* what;
  float screenWidth;
  float enableBefore;  // MoveEnableVal when the motion comes
  float pixels;        // horizontal motion in one frame
  bool turns;
  float rate;          // RotXVal when it turns
};

class DragThresholds : public PlayFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholds, MotionTurnsTheRigOnlyBetweenTheThresholdAndTheJumpLimit) {
  const DragCase& c = GetParam();
  Open({c.screenWidth, c.screenWidth * 16.0f / 9.0f});
  RunToPlay();
  // Puts the drag at a chosen stage: 0.75 before a first drag, 0.15 after a release, 0.1 while one
  // is under way.
  play->MoveEnableVal = c.enableBefore;
  const eng::Vec2 start{c.screenWidth * 0.1f, c.screenWidth * 0.5f};
  Step({Down(start)});
  Step({Move(start + eng::Vec2(c.pixels, 0.0f))});
  // The rate is the axis value times 1.725, so 100 pixels give 10 * 1.725 = 17.25. A refused
  // motion leaves the rate at 0 and the threshold as it was; an accepted one brings the threshold
  // down to 0.1, so the drag goes on easily.
  EXPECT_NEAR(FreeLookCam::RotXVal, c.turns ? c.rate : 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(play->MoveEnableVal, c.turns ? 0.1f : c.enableBefore);
}

// On a 540 screen an axis value of 0.5 is refused and 0.6 accepted with MoveEnableVal at 0.75, so
// the field is not compared directly with the axis value there. At the other end, on 1440, 10
// turns the rig and 15 is dropped as a jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragThresholds,
    ::testing::Values(DragCase{"AxisTenOnA1440Screen", 1440.0f, 0.75f, 100.0f, true, 17.25f},
                      DragCase{"AxisFifteenOnA1440ScreenIsAJump", 1440.0f, 0.75f, 150.0f, false, 0.0f},
                      DragCase{"LeftwardTurnsBackward", 1440.0f, 0.75f, -100.0f, true, -17.25f},
                      DragCase{"FirstDragNeedsMoreThan075", 540.0f, 0.75f, 5.0f, false, 0.0f},
                      DragCase{"FirstDragPasses", 540.0f, 0.75f, 6.0f, true, 0.6f * 1.725f},
                      DragCase{"AfterAReleaseMoreThan015", 540.0f, 0.15f, 2.0f, true, 0.2f * 1.725f},
                      DragCase{"AfterAReleaseSmallMotionIsStill", 540.0f, 0.15f, 1.0f, false, 0.0f},
                      DragCase{"DuringADragMoreThan01", 540.0f, 0.1f, 1.0f, true, 0.1f * 1.725f}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.what); });

TEST_F(PlayInput, HoldingStillKeepsTurningUntilRelease) {
  Open();
  RunToPlay();
  Step({Down(kEmpty)});
  Step({Move(kEmpty + eng::Vec2(0.0f, 20.0f))});
  const float rate = FreeLookCam::RotYVal;
  EXPECT_NEAR(rate, 2.0f * 1.725f, 1e-4f);
  // No move events arrive here; the rate of 2.0 * 1.725 = 3.45 is kept from the last one.
  Frames(10);
  EXPECT_FLOAT_EQ(FreeLookCam::RotYVal, rate);
  Step({Up(kEmpty + eng::Vec2(0.0f, 20.0f))});
  EXPECT_FLOAT_EQ(FreeLookCam::RotYVal, 0.0f);
  // A release goes to the middle threshold, not back to 0.75, so the next drag starts sooner than
  // the first. It also begins the short wait in which presses are not counted.
  EXPECT_FLOAT_EQ(play->MoveEnableVal, 0.15f);
  EXPECT_FLOAT_EQ(play->CheckRayTime, 0.05f);
}

TEST_F(PlayInput, WheelZoomStopsAtTheNearLimitAndOnceBeyondTheFarOne) {
  Open();
  RunToPlay();
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  distance = 5.1f;  // no pile here: the near limit is 5
  Step({{.type = InputEvent::Type::Wheel, .wheel = 1.0f}});
  EXPECT_FLOAT_EQ(distance, 5.0f);
  Step({{.type = InputEvent::Type::Wheel, .wheel = 1.0f}});
  EXPECT_FLOAT_EQ(distance, 5.0f);
  distance = 299.0f;
  Step({{.type = InputEvent::Type::Wheel, .wheel = -1.0f}});
  // The far side is checked before the step and not clamped: 299 is still inside, so it grows to
  // 299 * 1.05 = 313.95, and the next turn is refused. The near side is cut to exactly 5.
  EXPECT_NEAR(distance, 313.95f, 1e-3f);
  Step({{.type = InputEvent::Type::Wheel, .wheel = -1.0f}});
  EXPECT_NEAR(distance, 313.95f, 1e-3f);
}

TEST_F(PlayInput, PinchSpreadingFiftyPixelsComesCloserByTwo) {
  Open();
  RunToPlay();
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  distance = 60.0f;
  Step({Finger(InputEvent::Type::FingerDown, 0, {200.0f, 300.0f}),
        Finger(InputEvent::Type::FingerDown, 1, {300.0f, 300.0f})});
  EXPECT_TRUE(play->ScrZoom);
  Step({Finger(InputEvent::Type::FingerMove, 1, {350.0f, 300.0f})});
  // The gap grows from 100 to 150 pixels, and 50 * 0.04 = 2.
  EXPECT_NEAR(distance, 58.0f, 1e-4f);
  // Slow pinches add up until they pass 1.85 pixels.
  Step({Finger(InputEvent::Type::FingerMove, 1, {349.0f, 300.0f})});
  EXPECT_NEAR(distance, 58.0f, 1e-4f);
  Step({Finger(InputEvent::Type::FingerMove, 1, {348.0f, 300.0f})});
  // The two single pixels together make 2, which passes 1.85, and all of it counts: 2 * 0.04 =
  // 0.08.
  EXPECT_NEAR(distance, 58.08f, 1e-4f);
  Step({Finger(InputEvent::Type::FingerUp, 1, {348.0f, 300.0f})});
  Frames(1);
  EXPECT_FALSE(play->ScrZoom);
}

TEST_F(PlayInput, PinchStepsStopBeyondTheLimits) {
  Open();
  RunToPlay();
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  distance = 4.9f;
  Step({Finger(InputEvent::Type::FingerDown, 0, {200.0f, 300.0f}),
        Finger(InputEvent::Type::FingerDown, 1, {300.0f, 300.0f})});
  Step({Finger(InputEvent::Type::FingerMove, 1, {350.0f, 300.0f})});
  // Already under the near limit, so spreading is refused; the distance is not pulled back up to 5
  // either.
  EXPECT_NEAR(distance, 4.9f, 1e-4f);
  distance = 301.0f;
  // Closing the gap from 150 to 100 pixels would move away, which beyond the far limit is refused
  // as well.
  Step({Finger(InputEvent::Type::FingerMove, 1, {300.0f, 300.0f})});
  EXPECT_NEAR(distance, 301.0f, 1e-4f);
}

TEST_F(PlayInput, PageKeysZoomByAFixedStepPerFrameAndQChangesTheStyle) {
  Open();
  RunToPlay();
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  distance = 100.0f;
  Step({{.type = InputEvent::Type::KeyDown, .key = eng::Key::PageUp}});
  Step({{.type = InputEvent::Type::KeyUp, .key = eng::Key::PageUp}});
  // The zoom runs on after the key is up, for about 18 frames; 30 let it finish. 18 * 0.65 = 11.7,
  // and the tolerance of 0.66 allows one step more or less.
  Frames(30);
  EXPECT_NEAR(distance, 100.0f + 0.65f * 18.0f, 0.66f);
  Step({{.type = InputEvent::Type::KeyDown, .key = eng::Key::Q}});
  EXPECT_EQ(Count("ChangeMainStyle"), 1);
  EXPECT_EQ(sent.back().arg, "");
  EXPECT_FLOAT_EQ(play->KeyBusyTime, 0.2f);
}

TEST_F(PlayInput, NoInputDuringTheOpeningMove) {
  Open();
  ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2011; }));
  const eng::Vec2 at{270.0f, 480.0f};
  Step({Down(at)});
  Step({Up(at)});
  Step({{.type = InputEvent::Type::KeyDown, .key = eng::Key::Q}});
  // Counts cannot be negative, so a sum of 0 means neither message was sent.
  EXPECT_EQ(Count("SeledObject") + Count("ChangeMainStyle"), 0);
}

}  // namespace
}  // namespace playtest
