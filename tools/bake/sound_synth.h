#pragma once
// Synthesises the game's sound effects: tones with envelopes, noise through
// swept filters; every sound ends in silence and is normalised.
#include <string>
#include <vector>

namespace bake {

class SoundSynth {
 public:
  // The names the game loads as "Audio/<name>".
  static const std::vector<std::string>& names();
  // Samples of one sound at WavFile::kRate; empty for an unknown name.
  static std::vector<float> render(const std::string& name);
};

}  // namespace bake
