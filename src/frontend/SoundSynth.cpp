#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/SpriteKind.h"

namespace corvanta {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct Mono {
  int rate;
  std::vector<double> samples;
  explicit Mono(int r, double seconds) : rate(r), samples(static_cast<std::size_t>(seconds * r), 0.0) {}

  // A note with a soft attack and an exponential decay; `bright` adds overtones.
  void Tone(double start, double length, double hz, double gain, double decay, double bright = 0.3, double slideTo = 0) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double f = slideTo > 0 ? hz + (slideTo - hz) * (t / length) : hz;
      phase += TwoPi * f / rate;
      const double attack = std::min(1.0, t / 0.004);
      const double env = attack * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.01);
      const double wave = std::sin(phase) + bright * 0.5 * std::sin(2 * phase) + bright * 0.25 * std::sin(3 * phase);
      samples[first + i] += gain * env * wave;
    }
  }
  void Noise(double start, double length, double gain, double decay) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    std::uint32_t state = 0x12345u;
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
      state = state * 1664525u + 1013904223u;
      const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      low += (white - low) * 0.3;
      const double t = static_cast<double>(i) / rate;
      samples[first + i] += gain * low * std::exp(-t * decay);
    }
  }
};

std::vector<std::int16_t> ToStereo(const Mono& mono, double volume) {
  std::vector<std::int16_t> out(mono.samples.size() * 2);
  for (std::size_t i = 0; i < mono.samples.size(); ++i) {
    // A soft limiter keeps chords from clipping.
    const double v = std::tanh(mono.samples[i] * volume) * 32000.0;
    const auto s = static_cast<std::int16_t>(std::lround(v));
    out[i * 2] = s;
    out[i * 2 + 1] = s;
  }
  return out;
}

// Four bars of I-V-vi-IV as soft pads with a plucked arpeggio on top; `tempo` in beats a minute.
Mono MusicLoop(int rate, double tempo, int rootFromA4) {
  const double beat = 60.0 / tempo;
  const double bar = beat * 4;
  Mono m(rate, bar * 4);
  const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
  for (int b = 0; b < 4; ++b) {
    for (int n : chords[b]) m.Tone(b * bar, bar, NoteHz(rootFromA4 - 12 + n), 0.06, 0.6, 0.1);
    for (int step = 0; step < 8; ++step) {
      const int n = chords[b][step % 3] + (step >= 3 && step < 6 ? 12 : 0);
      m.Tone(b * bar + step * beat * 0.5, beat * 0.5, NoteHz(rootFromA4 + n), 0.05, 7.0, 0.35);
    }
    m.Tone(b * bar, beat, NoteHz(rootFromA4 - 24 + chords[b][0]), 0.09, 2.5, 0.2);
    m.Tone(b * bar + beat * 2, beat, NoteHz(rootFromA4 - 24 + chords[b][0]), 0.07, 2.5, 0.2);
  }
  return m;
}

}  // namespace

SoundKind ClassifySound(std::string_view clipId) {
  const std::vector<std::string> words = SpriteIdWords(clipId);
  auto has = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  if (has("music")) return has("boosted") || has("boost") ? SoundKind::BoostedMusic : SoundKind::Music;
  // A clock's ticking, as a loop: slow while an offer waits, brisk while a boost runs.
  if (has("tick") || has("ticking")) return has("fast") || has("running") ? SoundKind::TickFast : SoundKind::Tick;
  if (has("not") || has("error") || has("fail") || has("refused") || has("denied")) return SoundKind::Refused;
  if (has("achieved") || has("achievement") || has("fanfare") || has("reward") || has("win")) return SoundKind::Fanfare;
  if (has("merge")) return SoundKind::Merge;
  if (has("remove") || has("sell") || has("delete")) return SoundKind::Remove;
  if (has("set") || has("seat") || has("place") || has("drop")) return SoundKind::Place;
  if (has("skill") || has("boost") || has("booster")) return SoundKind::Skill;
  if (has("hard") || has("minus") || has("gem") || has("diamond")) return SoundKind::Gem;
  if (has("buy") || has("upgrade") || has("purchase")) return SoundKind::Purchase;
  if (has("popup") || has("offline") || has("panel") || has("open")) return SoundKind::Popup;
  if (has("cash") || has("coin") || has("income") || has("soft") || has("money")) return SoundKind::Coin;
  if (has("button") || has("click") || has("tap") || has("common")) return SoundKind::Click;
  return SoundKind::Blip;
}

std::vector<std::int16_t> SynthesizeSound(std::string_view clipId, int rate) {
  rate = std::clamp(rate, 8000, 192000);
  switch (ClassifySound(clipId)) {
    case SoundKind::Click: {
      Mono m(rate, 0.06);
      m.Tone(0, 0.06, 1200, 0.5, 60, 0.2);
      m.Noise(0, 0.01, 0.15, 300);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Purchase: {
      Mono m(rate, 0.22);
      m.Tone(0, 0.1, NoteHz(7), 0.45, 18, 0.4);
      m.Tone(0.07, 0.15, NoteHz(14), 0.45, 14, 0.4);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Coin: {
      Mono m(rate, 0.3);
      m.Tone(0, 0.08, NoteHz(26), 0.35, 20, 0.6);
      m.Tone(0.06, 0.24, NoteHz(31), 0.35, 10, 0.6);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Gem: {
      Mono m(rate, 0.4);
      m.Tone(0, 0.4, NoteHz(15), 0.3, 8, 0.1);
      m.Tone(0, 0.4, NoteHz(22), 0.25, 9, 0.1);
      m.Tone(0.05, 0.35, NoteHz(27), 0.2, 10, 0.1);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Refused: {
      Mono m(rate, 0.28);
      m.Tone(0, 0.12, 220, 0.4, 6, 1.0);
      m.Tone(0.13, 0.15, 185, 0.4, 6, 1.0);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Fanfare: {
      Mono m(rate, 0.7);
      const int notes[4] = {3, 7, 10, 15};
      for (int i = 0; i < 4; ++i) m.Tone(i * 0.09, i == 3 ? 0.45 : 0.12, NoteHz(notes[i]), 0.35, i == 3 ? 4 : 12, 0.5);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Merge: {
      Mono m(rate, 0.3);
      m.Tone(0, 0.25, 300, 0.4, 6, 0.3, 900);
      m.Tone(0.2, 0.1, NoteHz(19), 0.3, 20, 0.4);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Remove: {
      Mono m(rate, 0.25);
      m.Tone(0, 0.25, 700, 0.4, 8, 0.3, 250);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Place: {
      Mono m(rate, 0.15);
      m.Tone(0, 0.15, 160, 0.6, 25, 0.5);
      m.Noise(0, 0.03, 0.2, 120);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Skill: {
      Mono m(rate, 0.6);
      for (int i = 0; i < 6; ++i) m.Tone(i * 0.05, 0.4, NoteHz(12 + i * 3), 0.18, 6, 0.2);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Popup: {
      Mono m(rate, 0.35);
      m.Tone(0, 0.35, NoteHz(12), 0.35, 9, 0.15);
      m.Tone(0.04, 0.3, NoteHz(19), 0.25, 10, 0.15);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Tick:
    case SoundKind::TickFast: {
      // One second of clock (a tick and a tock, or four quick ones), seamless when looped.
      const bool fast = ClassifySound(clipId) == SoundKind::TickFast;
      Mono m(rate, 1.0);
      const int beats = fast ? 4 : 2;
      for (int i = 0; i < beats; ++i) {
        const double at = static_cast<double>(i) / beats;
        m.Tone(at, 0.035, i % 2 == 0 ? 2100 : 1600, 0.22, 90, 0.4);
        m.Noise(at, 0.008, 0.08, 600);
      }
      return ToStereo(m, 1.0);
    }
    case SoundKind::Music: return ToStereo(MusicLoop(rate, 96, -9), 1.0);
    case SoundKind::BoostedMusic: return ToStereo(MusicLoop(rate, 132, -7), 1.0);
    case SoundKind::Blip: break;
  }
  // An unknown clip still sounds like itself, the same every time.
  std::uint32_t h = 2166136261u;
  for (char c : clipId) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  Mono m(rate, 0.12);
  m.Tone(0, 0.12, NoteHz(static_cast<int>(h % 24)), 0.4, 25, 0.3);
  return ToStereo(m, 1.0);
}

}  // namespace corvanta
