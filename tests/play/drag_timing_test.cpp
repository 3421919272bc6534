// One recorded drag played at several frame rates and through a long frame: the camera
// follows the pointer's travel and real time, never the number of frames.
#include <cmath>
#include <vector>

#include "play_fixture.h"

namespace playtest {
namespace {

// Frame times the test chooses: the next frame lasts `next` seconds.
class ChosenClock : public eng::IClock {
 public:
  explicit ChosenClock(float step) : next(step) {}
  float tick() override { return next; }
  float next;
};

// A pointer event at a moment of the drag (seconds from its press).
struct Timed {
  float at;
  eng::InputEvent event;
};

// The drag as the mouse reports it, 250 times a second: a press on the tile, 240 pixels to
// the right and 80 down in 0.6 s, the pointer held still until 1.1 s, then the release.
std::vector<Timed> RecordedDrag(eng::Vec2 from) {
  std::vector<Timed> events{{0.0f, Down(from)}};
  for (int i = 1; i <= 150; ++i) {
    const float u = i / 150.0f;
    const float eased = u * u * (3.0f - 2.0f * u);
    events.push_back({0.6f * u, Move(from + eng::Vec2(240.0f * eased, -80.0f * u))});
  }
  events.push_back({1.1f, Up(from + eng::Vec2(240.0f, -80.0f))});
  return events;
}

// What the camera did during the drag, read at moments of game time.
struct Seen {
  float lookWhenStill = 0.0f;  // the rig's orbit angle just after the pointer came to rest
  float lookAtRelease = 0.0f;  // and once the release has reached the rig
  float tiltAtRelease = 0.0f;
  eng::Quat shownAt1500ms{1.0f, 0.0f, 0.0f, 0.0f};  // the root's eased rotation, 0.4 s after the release
  float shownGapAt1500ms = 0.0f;                      // degrees it still had to go then
  int picks = 0;
};

class DragTiming : public PlayFixture {
 protected:
  // Plays the drag with frames of `frame` seconds, and one frame of `hitch` seconds
  // starting at `hitchAt` (no hitch when 0).
  Seen Play(float frame, float hitch = 0.0f, float hitchAt = 0.0f) {
    auto owned = std::make_unique<ChosenClock>(frame);
    ChosenClock* clock = owned.get();
    engine = MakeEngineOn({540.0f, 960.0f}, std::move(owned));
    RegisterGame(*engine);
    LoadStub();
    RunToPlay();
    FreeLookCam& rig = *engine->scene().findAll<FreeLookCam>().front();
    const float look0 = rig.m_LookAngle, tilt0 = rig.m_TiltAngle;
    const std::vector<Timed> drag = RecordedDrag(ScreenOf("MJ:0:0:18"));
    Seen seen;
    std::size_t next = 0;
    float now = 0.0f;
    bool still = false, released = false, shown = false;
    while (now < 2.0f) {
      clock->next = hitch > 0.0f && now >= hitchAt && now < hitchAt + frame ? hitch : frame;
      const float end = now + clock->next;
      // The events a frame sees are those that came while the frame before ran.
      for (; next < drag.size() && drag[next].at < end; ++next) Input().push(drag[next].event);
      Step({});
      now = end;
      if (!still && now >= 0.7f) {
        seen.lookWhenStill = rig.m_LookAngle - look0;
        still = true;
      }
      if (!released && now >= 1.3f) {
        seen.lookAtRelease = rig.m_LookAngle - look0;
        seen.tiltAtRelease = rig.m_TiltAngle - tilt0;
        released = true;
      }
      if (!shown && now >= 1.5f) {
        seen.shownAt1500ms = rig.gameObject()->localRotation();
        seen.shownGapAt1500ms = glm::degrees(glm::angle(seen.shownAt1500ms * glm::inverse(rig.m_TransformTargetRot)));
        shown = true;
      }
    }
    seen.picks = Count("SeledObject");
    engine.reset();
    ResetAllStatics();
    sent.clear();
    return seen;
  }
};

constexpr float kDegreesPerPixel = 0.1f * 1.725f * 1.5f;

void ExpectSameTurn(const Seen& a, const Seen& b, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(a.lookAtRelease, b.lookAtRelease, 2.0f);
  EXPECT_NEAR(a.tiltAtRelease, b.tiltAtRelease, 2.0f);
  EXPECT_LT(glm::degrees(glm::angle(a.shownAt1500ms * glm::inverse(b.shownAt1500ms))), 2.0f)
      << "the eased turn after the release runs in real time";
  EXPECT_EQ(b.picks, 0) << "a drag that started on a tile takes nothing";
}

TEST_F(DragTiming, TheSameDragTurnsTheSameAngleAtEveryFrameRate) {
  const Seen at60 = Play(1.0f / 60.0f);
  EXPECT_NEAR(at60.lookAtRelease, 240.0f * kDegreesPerPixel, 0.01f) << "the turn is the pointer's travel";
  EXPECT_NEAR(at60.tiltAtRelease, 80.0f * kDegreesPerPixel, 0.01f);
  EXPECT_FLOAT_EQ(at60.lookWhenStill, at60.lookAtRelease) << "a pointer held still stops turning";
  EXPECT_EQ(at60.picks, 0);
  ExpectSameTurn(at60, Play(1.0f / 30.0f), "30 frames a second");
  ExpectSameTurn(at60, Play(1.0f / 144.0f), "144 frames a second");
}

TEST_F(DragTiming, AHitchInTheMiddleOfTheDragKeepsItsMotion) {
  const Seen at60 = Play(1.0f / 60.0f);
  const Seen hitch = Play(1.0f / 60.0f, 0.25f, 0.2f);
  ExpectSameTurn(at60, hitch, "a 250 ms frame");
  EXPECT_FLOAT_EQ(hitch.lookWhenStill, hitch.lookAtRelease);
}

TEST_F(DragTiming, AHitchThatHoldsTheReleaseToo) {
  // The last of the motion, the rest and the release reach the game in one long frame.
  ExpectSameTurn(Play(1.0f / 60.0f), Play(1.0f / 60.0f, 0.6f, 0.55f), "motion and release in one frame");
}

TEST_F(DragTiming, TheGlideAfterADragDiesAwayInGameTimeAtEveryFrameRate) {
  for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(frame);
    EXPECT_LT(Play(frame).shownGapAt1500ms, 0.5f);
  }
}

}  // namespace
}  // namespace playtest
