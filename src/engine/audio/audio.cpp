#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace eng {

namespace {

constexpr int kChannels = 32;  // enough for every overlapping one-shot of a busy match

// Starts SDL audio and the mixer on whatever driver SDL picks.
bool StartMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(Log& log) {
  if (!StartMixer()) {
    log.line(std::string("No audio device (") + SDL_GetError() + "); using the dummy audio driver");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!StartMixer()) {
      log.line(std::string("Audio is off: ") + SDL_GetError());
      return nullptr;
    }
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudio>(new MixerAudio(log));
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (void* chunk : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads the clip's WAV on first use; a clip that fails is reported once and stays silent.
bool MixerAudio::load(AudioClip& clip) {
  if (clip.handle) return true;
  if (failed_.count(clip.path)) return false;
  Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
  if (!chunk) {
    failed_.insert(clip.path);
    log_.line("Audio clip " + clip.path + " cannot be loaded from '" + clip.file + "': " + Mix_GetError());
    return false;
  }
  chunks_.push_back(chunk);
  clip.handle = chunk;
  return true;
}

void MixerAudio::playOneShot(AudioClip& clip, float volume) {
  if (!load(clip)) return;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: this one-shot is dropped
  float level = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // also turns NaN into silence
  Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME + 0.5f));
  Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.handle), 0);
}

// A missing clip was already reported by the resource registry.
void IAudio::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  IAudio& audio = engine().audio();
  if (clip && audio.masterVolume() > 0.0f) audio.playOneShot(*clip, volume * audio.masterVolume());
}

}  // namespace eng
