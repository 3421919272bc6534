#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "wav_file.h"

namespace bake {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(WavFile::kRate);

using Buffer = std::vector<float>;

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A struck tone: inharmonic-free partials that die away, higher ones faster.
void Bell(Buffer& b, float start, float freq, float decay, float amp, float brightness = 0.5f) {
  const float partials[4][2] = {{1.0f, 1.0f}, {2.0f, brightness}, {3.0f, brightness * 0.4f}, {4.16f, brightness * 0.15f}};
  const size_t s0 = static_cast<size_t>(start * kRate);
  const size_t len = static_cast<size_t>(decay * 6.0f * kRate);
  for (size_t i = 0; i < len && s0 + i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.003f);
    float v = 0.0f;
    for (const auto& p : partials) v += p[1] * std::sin(kTwoPi * freq * p[0] * t) * std::exp(-t * p[0] / decay);
    b[s0 + i] += amp * attack * v;
  }
}

struct Tone {
  float start, length;
  std::function<float(float)> freq;  // Hz at time t into the tone
  float amp = 1.0f;
  int harmonics = 1;        // 1 = sine; more gives a brassy tone
  float attack = 0.01f, release = 0.08f;
};

// A held tone with a smooth attack and release, phase kept across gliding pitch.
void Play(Buffer& b, const Tone& tone) {
  const size_t s0 = static_cast<size_t>(tone.start * kRate);
  const size_t len = static_cast<size_t>(tone.length * kRate);
  float phase = 0.0f;
  for (size_t i = 0; i < len && s0 + i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTwoPi * tone.freq(t) / kRate;
    const float env = std::min({1.0f, t / tone.attack, (tone.length - t) / tone.release});
    float v = 0.0f;
    for (int h = 1; h <= tone.harmonics; ++h) v += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h * h);
    b[s0 + i] += tone.amp * std::max(0.0f, env) * v;
  }
}

// White noise from a fixed seed, so every bake writes the same file.
Buffer Noise(float seconds, uint32_t seed) {
  Buffer b = Silence(seconds);
  for (float& s : b) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }
  return b;
}

// A state-variable band-pass whose centre moves with time.
Buffer BandPass(const Buffer& in, const std::function<float(float)>& centre, float q) {
  Buffer out(in.size());
  float low = 0.0f, band = 0.0f;
  for (size_t i = 0; i < in.size(); ++i) {
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(centre(static_cast<float>(i) / kRate), 8000.0f) / kRate);
    const float high = in[i] - low - band / q;
    band += f * high;
    low += f * band;
    out[i] = band;
  }
  return out;
}

Buffer HighPass(const Buffer& in, float cutoff) {
  Buffer out(in.size());
  const float rc = 1.0f / (kTwoPi * cutoff), a = rc / (rc + 1.0f / kRate);
  float prevIn = 0.0f, prevOut = 0.0f;
  for (size_t i = 0; i < in.size(); ++i) {
    prevOut = a * (prevOut + in[i] - prevIn);
    prevIn = in[i];
    out[i] = prevOut;
  }
  return out;
}

Buffer LowPass(const Buffer& in, float cutoff) {
  Buffer out(in.size());
  const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
  float y = 0.0f;
  for (size_t i = 0; i < in.size(); ++i) out[i] = y += a * (in[i] - y);
  return out;
}

void Envelope(Buffer& b, const std::function<float(float)>& gain) {
  for (size_t i = 0; i < b.size(); ++i) b[i] *= gain(static_cast<float>(i) / kRate);
}

// Peak at -1 dBFS, and short fades at both ends so no sound starts or stops with a click.
Buffer Finish(Buffer b) {
  b = HighPass(b, 20.0f);
  float peak = 1e-6f;
  for (float s : b) peak = std::max(peak, std::abs(s));
  const float gain = 0.89f / peak;
  const size_t fadeIn = static_cast<size_t>(0.002f * kRate), fadeOut = static_cast<size_t>(0.012f * kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    float g = gain;
    if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
    if (i + fadeOut > b.size()) g *= static_cast<float>(b.size() - i) / static_cast<float>(fadeOut);
    b[i] *= g;
  }
  return b;
}

Buffer Paired() {
  Buffer b = Silence(0.6f);
  Bell(b, 0.0f, Midi(84), 0.09f, 0.8f);
  Bell(b, 0.07f, Midi(91), 0.11f, 0.7f);
  return b;
}

Buffer Click() {
  Buffer b = Silence(0.05f);
  Bell(b, 0.0f, 1900.0f, 0.006f, 1.0f, 0.2f);
  Buffer tick = BandPass(Noise(0.05f, 7u), [](float) { return 3500.0f; }, 2.0f);
  Envelope(tick, [](float t) { return std::exp(-t / 0.003f); });
  for (size_t i = 0; i < b.size(); ++i) b[i] += 0.6f * tick[i];
  return b;
}

Buffer Whoosh() {
  const float len = 0.6f;
  Buffer b = BandPass(Noise(len, 11u), [len](float t) { return 350.0f + 2600.0f * std::sin(std::numbers::pi_v<float> * t / len); }, 1.6f);
  Envelope(b, [len](float t) { return std::pow(std::sin(std::numbers::pi_v<float> * t / len), 1.6f); });
  return b;
}

Buffer Fanfare() {
  Buffer b = Silence(1.6f);
  const float notes[3] = {72, 76, 79};
  for (int i = 0; i < 3; ++i)
    Play(b, {0.13f * static_cast<float>(i), 0.16f, [f = Midi(notes[i])](float) { return f; }, 0.5f, 6, 0.015f, 0.05f});
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
    Play(b, {0.39f, 1.15f, [f = Midi(n)](float t) { return f * (1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 3.0f)); },
             0.32f, 6, 0.02f, 0.45f});
  return LowPass(b, 5000.0f);
}

Buffer FallingTone() {
  Buffer b = Silence(1.3f);
  for (auto [from, amp] : {std::pair{440.0f, 0.6f}, std::pair{370.0f, 0.35f}})
    Play(b, {0.0f, 1.25f, [from = from](float t) { return from * std::pow(0.33f, t / 1.25f) * (1.0f + 0.012f * std::sin(kTwoPi * 6.0f * t)); },
             amp, 3, 0.02f, 0.5f});
  return b;
}

Buffer BrightChord() {
  Buffer b = Silence(0.9f);
  const float notes[3] = {88, 92, 95};
  for (int i = 0; i < 3; ++i) Bell(b, 0.018f * static_cast<float>(i), Midi(notes[i]), 0.14f, 0.5f, 0.6f);
  Bell(b, 0.08f, Midi(100), 0.06f, 0.25f, 0.3f);
  return b;
}

Buffer Buzz() {
  Buffer b = Silence(0.36f);
  for (float start : {0.0f, 0.18f})
    for (float f : {150.0f, 157.0f}) Play(b, {start, 0.15f, [f](float) { return f; }, 0.5f, 9, 0.008f, 0.04f});
  return LowPass(b, 1400.0f);
}

Buffer Jingle() {
  Buffer b = Silence(1.0f);
  const float notes[4] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) Bell(b, 0.1f * static_cast<float>(i), Midi(notes[i]), i == 3 ? 0.16f : 0.07f, 0.6f, 0.45f);
  return b;
}

Buffer Ping() {
  Buffer b = Silence(0.55f);
  Play(b, {0.0f, 0.5f, [](float) { return Midi(88); }, 1.0f, 1, 0.008f, 0.05f});
  Play(b, {0.0f, 0.5f, [](float) { return Midi(100); }, 0.12f, 1, 0.008f, 0.05f});
  Envelope(b, [](float t) { return std::exp(-t / 0.13f); });
  return b;
}

Buffer Hiss() {
  Buffer b = HighPass(HighPass(Noise(0.45f, 23u), 3500.0f), 3500.0f);
  Envelope(b, [](float t) { return std::min({1.0f, t / 0.04f, (0.45f - t) / 0.15f}); });
  return b;
}

}  // namespace

const std::vector<std::string>& SoundSynth::names() {
  static const std::vector<std::string> all{"paired", "dick", "reshuffle", "completed", "gameover",
                                            "good",   "fail", "start",     "hint",      "siii"};
  return all;
}

std::vector<float> SoundSynth::render(const std::string& name) {
  static const std::vector<std::pair<std::string, Buffer (*)()>> makers{
      {"paired", Paired},   {"dick", Click},  {"reshuffle", Whoosh}, {"completed", Fanfare}, {"gameover", FallingTone},
      {"good", BrightChord}, {"fail", Buzz},  {"start", Jingle},     {"hint", Ping},         {"siii", Hiss}};
  for (const auto& [n, make] : makers)
    if (n == name) return Finish(make());
  return {};
}

}  // namespace bake
