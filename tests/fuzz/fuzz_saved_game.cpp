// The stored values of one saved-game slot (its numbers and its four strings,
// which may hold any byte) through the menu's list of saved games and a
// resume in the real play scene, headless.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_game.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  eng::Engine& engine = FuzzGame();
  ResetGameStatics();
  engine.log().clearHistory();
  eng::IPrefs& prefs = engine.prefs();
  prefs.setInt("RecordLastCheck", in.ConsumeIntegralInRange(85, 99));
  prefs.setInt("RecordDateYY0", in.ConsumeIntegralInRange(2015, 2305));
  for (const char* key : {"RecordDateMM0", "RecordDateDD0", "RecordTimeHH0", "RecordTimeMM0", "RecordTimeSS0",
                          "RecordLastScore0", "RecordHintCount0", "RecordReshuffleCount0"})
    prefs.setInt(key, in.ConsumeIntegral<int>());
  const int diff = in.ConsumeIntegralInRange(-2, 3);
  const int level = in.ConsumeIntegralInRange(-3, 183);
  prefs.setInt("RecordSelDiff0", diff);
  prefs.setInt("RecordSelLevel0", level);
  prefs.setString("RemarkSpaceTabBuf0", in.ConsumeRandomLengthString(16));
  for (const char* key : {"RecordProgressSid0", "RecordProgressTab0", "RecordProgressVal0"})
    prefs.setString(key, in.ConsumeRandomLengthString(4000));

  engine.loadScene("Menu");  // the list reads the slot
  engine.step();
  MenuScript::SelProgress = 0;  // and the player picks it, as the list's row would
  MenuScript::SelDiff = diff;
  MenuScript::SelLevelB = level;
  MenuScript::SelContinue = true;
  engine.loadScene("MainGame");
  // The controller's waits are skipped: the resume itself is what is tried.
  for (int frame = 0; frame < 8; ++frame) {
    engine.step();
    for (PlayScript* play : engine.scene().findAll<PlayScript>()) play->StepCount = 0.0f;
  }
  return 0;
}
