#pragma once
// The game's sounds, made from its clip ids: short synthesised cues (clicks, coins, chimes, buzzes)
// and two music loops composed as data, all in C major with the same instruments, so the game is
// heard in one voice without shipping recordings.

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvanta {

enum class SoundKind { Click, Purchase, Coin, Gem, Refused, Fanfare, Merge, Remove, Place, Skill, Popup, Music, BoostedMusic, Blip,
                       Tick, TickFast };

SoundKind ClassifySound(std::string_view clipId);

// Interleaved signed 16-bit stereo samples of the sound at `rate` samples per second. Music is a
// seamless loop; everything else fades out by its end.
std::vector<std::int16_t> SynthesizeSound(std::string_view clipId, int rate);

}  // namespace corvanta
