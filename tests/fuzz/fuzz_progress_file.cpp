// A progress file as Import reads it, as it comes and sealed with its right
// checksum (so the fuzzer reaches the entries): a file the game accepts merges
// into a store with progress of its own, the store then exports a file that
// reads back, and bringing the same file in again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/hash.h"
#include "menus/progress_file.h"
#include "menus/progress_import.h"

namespace {

std::string Sealed(const std::string& body) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(eng::Fnv1a64(body)));
  return body + "checksum " + hex + "\n";
}

void Fill(eng::IPrefs& prefs) {
  prefs.setInt("RecordBest0_3", 120);
  prefs.setInt("RunMaxLevel", 4);
  prefs.setInt("RecordDateYY0", 2026);
  prefs.setInt("RecordSelLevel0", 5);
  prefs.setInt("DailyWon20270103", 1);
  prefs.setInt("StatStreak", 2);
  prefs.setInt("StatLastAt", 500);
  prefs.setString("StatRecent", "0123456789abcdef-1,0,W,95,120,400;0123456789abcdef-2,1,W,80,60,500");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const std::string& text : {body, Sealed(body)}) {
    ProgressFile::Refusal why;
    const auto file = ProgressFile::Read(text, why);
    if (!file) continue;
    eng::MemoryPrefs prefs;
    Fill(prefs);
    ProgressImport::Plan(prefs, *file).apply(prefs);
    if (!ProgressFile::Read(ProgressFile::Write(prefs), why)) __builtin_trap();
    if (ProgressImport::Plan(prefs, *file).counts.any()) __builtin_trap();
  }
  return 0;
}
