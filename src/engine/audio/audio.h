#pragma once
// One-shot sound playback: clips played once at a volume, overlapping.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/resources.h"

namespace eng {

class Log;

class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual void playOneShot(AudioClip& clip, float volume) = 0;
  // The player's volume, 0 to 1, over every clip an AudioSource plays.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);

 private:
  float masterVolume_ = 1.0f;
};

// Records what would have played: headless runs and tests.
class NullAudio : public IAudio {
 public:
  struct Played {
    std::string path;
    float volume;
  };
  void playOneShot(AudioClip& clip, float volume) override { played.push_back({clip.path, volume}); }
  std::vector<Played> played;
};

// SDL_mixer. Falls back to SDL's dummy driver (one log line) when no device
// opens; null when even that fails. Clips load on their first play and must
// not outlive the device that loaded them.
class MixerAudio : public IAudio {
 public:
  static std::unique_ptr<MixerAudio> open(Log& log);
  ~MixerAudio() override;
  void playOneShot(AudioClip& clip, float volume) override;

 private:
  MixerAudio(Log& log) : log_(log) {}
  bool load(AudioClip& clip);
  Log& log_;
  std::vector<void*> chunks_;      // every chunk loaded, freed on close
  std::set<std::string> failed_;   // clips that failed to load, reported once
};

// The component a behaviour plays its clips through.
class AudioSource : public Component {
 public:
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
};

}  // namespace eng
