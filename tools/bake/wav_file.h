#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace bake {

class WavFile {
 public:
  static constexpr int kRate = 44100;

  // Samples in -1..1, clipped; false if the file cannot be written.
  static bool write(const std::string& file, const std::vector<float>& samples);
};

}  // namespace bake
