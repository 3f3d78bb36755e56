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

// ---- Music, composed as data ----------------------------------------------------------------
// Both loops share one band: a warm pad, a round bass, a plucked lead in the upper octave and
// soft brushed percussion, in C major. The common loop walks at 100 beats a minute; the boosted one
// runs the same band at 132 with the lead in eighths and the drums busier, so a boost is heard as
// the same music getting excited, not as another game.

// Semitones from A4 of the notes used (C major and its neighbours).
enum Pitch : int {
  C3 = -21, D3 = -19, E3 = -17, F3 = -16, G3 = -14, A3 = -12, B3 = -10,
  C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2,
  C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19,
  Rest = 100,
};

struct Step {
  int pitch;
  double beats;
};

struct Chord {
  int root;  // the bass note
  int notes[3];
};

struct Song {
  double tempo;
  std::vector<Chord> bars;   // one chord a bar, four beats each
  std::vector<Step> lead;    // plays once through the bars
  // Per beat of a bar: bass hits (offsets in beats inside the beat) and percussion.
  std::vector<double> bassHits;  // within a bar, in beats
  std::vector<double> hats;      // within a bar, in beats
  std::vector<double> snares;    // within a bar, in beats
  double leadDecay = 5.5;
  double leadGain = 0.16;
  double arpeggioGain = 0;       // eighth-note arpeggio of the chord (0: none)
};

const Song& CommonSong() {
  static const Song song{
      100,
      {{C3, {C4, E4, G4}}, {A3, {A3, C4, E4}}, {F3, {F4, A4, C5}}, {G3, {G4, B4, D5}},
       {C3, {C4, E4, G4}}, {E3, {E4, G4, B4}}, {F3, {F4, A4, C5}}, {G3, {G4, B4, D5}}},
      {{E5, 1}, {G5, 1}, {A5, 0.5}, {G5, 0.5}, {E5, 1},
       {C5, 1}, {E5, 1}, {D5, 1.5}, {Rest, 0.5},
       {C5, 0.5}, {D5, 0.5}, {F5, 1}, {A5, 1}, {G5, 1},
       {D5, 1}, {B4, 1}, {G4, 2},
       {E5, 1}, {G5, 1}, {C6, 1}, {B5, 0.5}, {A5, 0.5},
       {G5, 1.5}, {E5, 0.5}, {D5, 1}, {E5, 1},
       {A5, 1}, {G5, 1}, {F5, 1}, {E5, 1},
       {D5, 2}, {B4, 1}, {D5, 1}},
      {0, 2, 2.5},
      {1.5, 3.5},
      {},
      5.5,
      0.15,
      0,
  };
  return song;
}

const Song& BoostedSong() {
  static const Song song{
      132,
      {{C3, {C4, E4, G4}}, {G3, {G4, B4, D5}}, {A3, {A3, C4, E4}}, {F3, {F4, A4, C5}},
       {C3, {C4, E4, G4}}, {G3, {G4, B4, D5}}, {F3, {F4, A4, C5}}, {G3, {G4, B4, D5}}},
      {{G5, 0.5}, {E5, 0.5}, {G5, 0.5}, {C6, 1}, {B5, 0.5}, {G5, 1},
       {D6, 0.5}, {B5, 0.5}, {G5, 0.5}, {D5, 1}, {G5, 0.5}, {B5, 1},
       {C6, 0.5}, {A5, 0.5}, {E5, 0.5}, {A5, 1}, {C6, 0.5}, {E6, 1},
       {C6, 0.5}, {A5, 0.5}, {F5, 0.5}, {A5, 1}, {G5, 0.5}, {F5, 1},
       {E5, 0.5}, {G5, 0.5}, {C6, 0.5}, {E6, 1}, {D6, 0.5}, {C6, 1},
       {B5, 0.5}, {G5, 0.5}, {D5, 0.5}, {G5, 1}, {B5, 0.5}, {D6, 1},
       {C6, 0.5}, {A5, 0.5}, {F5, 0.5}, {A5, 0.5}, {C6, 1}, {A5, 1},
       {B5, 1}, {D6, 1}, {G5, 1}, {Rest, 1}},
      {0, 0.75, 1.5, 2, 2.75, 3.5},
      {0.5, 1.5, 2.5, 3.5, 3.75},
      {1, 3},
      7.0,
      0.13,
      0.035,
  };
  return song;
}

// A soft pad: slow attack and release, few overtones, a slight chorus from a detuned twin.
void Pad(Mono& m, double start, double length, double hz, double gain) {
  const auto first = static_cast<std::size_t>(start * m.rate);
  const auto count = static_cast<std::size_t>(length * m.rate);
  double a = 0, b = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / m.rate;
    a += TwoPi * hz / m.rate;
    b += TwoPi * hz * 1.004 / m.rate;
    const double env = std::min({1.0, t / 0.35, (length - t) / 0.4}) * (0.85 + 0.15 * std::sin(TwoPi * 0.5 * t));
    const double wave = std::sin(a) + std::sin(b) + 0.18 * std::sin(2 * a);
    const std::size_t at = (first + i) % m.samples.size();  // the tail wraps round: a seamless loop
    m.samples[at] += gain * 0.5 * std::max(0.0, env) * wave;
  }
}

// A note that wraps round the loop's end into its start.
void LoopTone(Mono& m, double start, double length, double hz, double gain, double decay, double bright) {
  Mono note(m.rate, length);
  note.Tone(0, length, hz, gain, decay, bright);
  const auto first = static_cast<std::size_t>(start * m.rate);
  for (std::size_t i = 0; i < note.samples.size(); ++i) m.samples[(first + i) % m.samples.size()] += note.samples[i];
}

void LoopNoise(Mono& m, double start, double length, double gain, double decay, double tone) {
  Mono hit(m.rate, length);
  hit.Noise(0, length, gain, decay);
  if (tone > 0) hit.Tone(0, length, tone, gain * 0.6, decay * 1.5, 0.1);
  const auto first = static_cast<std::size_t>(start * m.rate);
  for (std::size_t i = 0; i < hit.samples.size(); ++i) m.samples[(first + i) % m.samples.size()] += hit.samples[i];
}

Mono Perform(int rate, const Song& song) {
  const double beat = 60.0 / song.tempo;
  const double bar = beat * 4;
  Mono m(rate, bar * static_cast<double>(song.bars.size()));
  for (std::size_t b = 0; b < song.bars.size(); ++b) {
    const Chord& chord = song.bars[b];
    const double at = static_cast<double>(b) * bar;
    for (int n : chord.notes) Pad(m, at, bar + 0.3, NoteHz(n), 0.045);
    for (double hit : song.bassHits) {
      const bool octave = hit != 0 && std::fmod(hit, 1.0) != 0;
      LoopTone(m, at + hit * beat, beat * 0.9, NoteHz(chord.root + (octave ? 12 : 0)), 0.16, 4.5, 0.35);
    }
    if (song.arpeggioGain > 0) {
      for (int step = 0; step < 8; ++step) {
        const int n = chord.notes[step % 3] + (step / 3 == 1 ? 12 : 0) + 12;
        LoopTone(m, at + step * beat * 0.5, beat * 0.5, NoteHz(n), song.arpeggioGain, 9.0, 0.25);
      }
    }
    for (double hat : song.hats) LoopNoise(m, at + hat * beat, 0.05, 0.05, 90, 0);
    for (double snare : song.snares) LoopNoise(m, at + snare * beat, 0.14, 0.09, 28, 190);
  }
  double t = 0;
  for (const Step& step : song.lead) {
    const double length = step.beats * beat;
    if (step.pitch != Rest) {
      LoopTone(m, t, std::max(length, beat * 0.9), NoteHz(step.pitch), song.leadGain, song.leadDecay, 0.45);
      // A quiet echo a beat and a half later gives the lead some air.
      LoopTone(m, t + beat * 1.5, std::max(length, beat * 0.9), NoteHz(step.pitch), song.leadGain * 0.22, song.leadDecay, 0.3);
    }
    t += length;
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
  // A reward turned over shimmers like a gem; taking it is the fanfare.
  if (has("reveal")) return SoundKind::Gem;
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
      m.Tone(0, 0.08, NoteHz(22), 0.35, 20, 0.6);
      m.Tone(0.06, 0.24, NoteHz(27), 0.35, 10, 0.6);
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
      const int rising[6] = {3, 7, 10, 15, 19, 22};  // C major, up two octaves
      for (int i = 0; i < 6; ++i) m.Tone(i * 0.05, 0.4, NoteHz(rising[i]), 0.18, 6, 0.2);
      return ToStereo(m, 1.0);
    }
    case SoundKind::Popup: {
      Mono m(rate, 0.35);
      m.Tone(0, 0.35, NoteHz(15), 0.35, 9, 0.15);
      m.Tone(0.04, 0.3, NoteHz(22), 0.25, 10, 0.15);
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
    case SoundKind::Music: return ToStereo(Perform(rate, CommonSong()), 1.0);
    case SoundKind::BoostedMusic: return ToStereo(Perform(rate, BoostedSong()), 1.0);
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
