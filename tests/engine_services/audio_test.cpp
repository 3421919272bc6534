// One-shot playback: behaviours reach the engine's audio through AudioSource,
// and the mixer copes with no sound card, bad clips and many overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "common/temp_dir.h"

namespace {

TEST(AudioSource, PlaysThroughTheEngineAudio) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  auto audio = std::make_unique<eng::NullAudio>();
  eng::NullAudio* played = audio.get();
  services.audio = std::move(audio);
  eng::Engine engine(std::move(services));

  auto* source = engine.scene().create("Scripts")->addComponent<eng::AudioSource>();
  auto clip = std::make_shared<eng::AudioClip>();
  clip->path = "Sound/match";
  source->playOneShot(clip, 0.7f);
  source->playOneShot(clip);
  source->playOneShot(nullptr, 1.0f);  // a missing clip plays nothing

  ASSERT_EQ(played->played.size(), 2u);
  EXPECT_EQ(played->played[0].path, "Sound/match");
  EXPECT_FLOAT_EQ(played->played[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(played->played[1].volume, 1.0f);
}

// A short mono 16-bit tone.
void WriteTone(const std::string& file) {
  const std::uint32_t rate = 22050, samples = 2205;
  auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  u32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(out, static_cast<std::uint16_t>(8000 * std::sin(i * 0.2)));
}

// The mixer tests share SDL's process-wide audio state, so they run as one
// story: no usable driver, then the dummy fallback, then playback.
TEST(MixerAudio, FallsBackToTheDummyDriverAndPlaysOverlappingClips) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Log log;
  log.setEchoToStderr(false);
  auto mixer = eng::MixerAudio::open(log);
  ASSERT_NE(mixer, nullptr);
  ASSERT_EQ(log.history().size(), 1u);
  EXPECT_NE(log.history()[0].find("dummy"), std::string::npos) << log.history()[0];

  TempDir dir;
  eng::AudioClip tone{"Sound/tone", dir.file("tone.wav")};
  WriteTone(tone.file);
  for (float volume : {0.5f, 1.0f, 3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    mixer->playOneShot(tone, volume);
  EXPECT_NE(tone.handle, nullptr);
  for (int i = 0; i < 40; ++i) mixer->playOneShot(tone, 0.8f);  // more than there are channels

  eng::AudioClip missing{"Sound/missing", dir.file("missing.wav")};
  mixer->playOneShot(missing, 1.0f);
  mixer->playOneShot(missing, 1.0f);
  EXPECT_EQ(missing.handle, nullptr);
  EXPECT_EQ(log.history().size(), 2u);  // the fallback line and one line for the missing clip
}

}  // namespace
