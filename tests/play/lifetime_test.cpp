// A scene load asked for outside a frame happens at once and frees the play
// controller: no leaving path may touch the controller after it asks. This
// program's allocator keeps freed blocks, filled with a mark, while a case runs,
// so any later write into the freed controller shows. Under the address
// sanitizer its own checks watch the freed controller instead (a write after
// the load is a use-after-free report), and the allocator stays out of its way.
#include <cstdlib>
#include <cstring>
#include <new>

#include "game_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = false;
#else
constexpr bool kOwnAllocator = true;
#endif

namespace {

constexpr unsigned char kFreedMark = 0xDB;
bool gKeepFreed = false;

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {

// In front of every block: its size, padded so the block keeps the alignment of malloc.
struct alignas(alignof(std::max_align_t)) BlockHeader {
  std::size_t size;
};

void* Allocate(std::size_t size) {
  void* raw = std::malloc(sizeof(BlockHeader) + size);
  if (!raw) throw std::bad_alloc();
  static_cast<BlockHeader*>(raw)->size = size;
  return static_cast<BlockHeader*>(raw) + 1;
}

void Release(void* block) noexcept {
  if (!block) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  if (gKeepFreed) {
    std::memset(block, kFreedMark, header->size);  // kept, never reused, until the program ends
    return;
  }
  std::free(header);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
#endif

namespace playtest {
namespace {

struct LeaveCase {
  const char* what;
  std::function<void(PlayScript&)> setUp;  // in the frames before
  std::function<void(PlayScript&)> leave;  // outside any frame
  const char* scene;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.what; }

class LeavingFreesTheController : public GameFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingFreesTheController, NothingIsWrittenIntoItAfterTheLoad) {
  const LeaveCase& c = GetParam();
  OpenLevel();
  RunToPlay();
  PlayScript& controller = play();
  c.setUp(controller);
  Frames(40);  // a win or loss reaches its dialog
  controller.KeyBusyTime = 0.0f;
  PlayScript* freed = &controller;
  gKeepFreed = true;
  c.leave(controller);
  gKeepFreed = false;
  EXPECT_EQ(engine->sceneName(), c.scene);
  EXPECT_EQ(engine->prefs().hasKey("RecordLastCheck"), std::string(c.scene) == "Menu") << "saved as it left";
  if (!kOwnAllocator) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(freed);
  std::size_t written = 0;
  for (std::size_t i = 0; i < sizeof(PlayScript); ++i) written += bytes[i] != kFreedMark;
  EXPECT_EQ(written, 0u) << "bytes of the freed controller written after its scene went";
}

void Nothing(PlayScript&) {}
void TakeATile(PlayScript&) { MakeCube::TakenAmount = 1; }
void Win(PlayScript&) { MakeCube::FinalFlag = 1; }
void Lose(PlayScript&) { MakeCube::FinalFlag = 9; }

INSTANTIATE_TEST_SUITE_P(
    Paths, LeavingFreesTheController,
    ::testing::Values(
        LeaveCase{"ExitMidLevel", TakeATile, [](PlayScript& p) { p.OnButtonExit(); }, "Menu"},
        LeaveCase{"ExitAfterALoss", Lose, [](PlayScript& p) { p.OnButtonExit(); }, "LevelChallenge"},
        LeaveCase{"Again", Nothing, [](PlayScript& p) { p.OnButtonAgain(); }, "MainGame"},
        LeaveCase{"AgainConfirmed", TakeATile,
                  [](PlayScript& p) {
                    p.OnButtonAgain();
                    p.OnButtonConfirm();
                  },
                  "MainGame"},
        LeaveCase{"NextAfterAWin", Win, [](PlayScript& p) { p.OnButtonNext(); }, "MainGame"},
        LeaveCase{"LevelsAfterALoss", Lose, [](PlayScript& p) { p.OnButtonLevels(); }, "LevelChallenge"},
        LeaveCase{"SaveAndLeaveFromThePause", TakeATile, [](PlayScript& p) { p.OnButtonSaveAndLeave(); }, "Menu"},
        LeaveCase{"RestartFromThePause", Nothing, [](PlayScript& p) { p.OnButtonRestart(); }, "MainGame"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace playtest
