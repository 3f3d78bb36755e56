#pragma once
// Plays what the game's AudioSources ask for through SDL_mixer. The game only counts plays and
// one-shots; each frame this notices what is new: a grown one-shot count plays that cue once, a
// grown play count (re)starts the source's clip, a source that stopped, went silent or went away
// stops its channel; a delayed play starts its clip when the delay is over (the music that played
// before fades out meanwhile). Without an audio device the game simply stays silent.

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanta {

class AudioSource;
class Engine;

class AudioPlayer {
 public:
  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // False (with the reason) when there is no usable audio device.
  bool Open(std::string* error = nullptr);
  bool IsOpen() const { return open_; }
  void Close();

  void Update(Engine& engine);
  // The application pause silences everything until resumed.
  void SetPaused(bool paused);

 private:
  struct Sound {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct SourceState {
    std::uint64_t playCount = 0;
    std::uint64_t oneShotCount = 0;
    int channel = -1;  // the channel of its own clip
    Mix_Chunk* chunk = nullptr;  // what that channel was given (it may have moved on since)
    std::int64_t seenFrame = 0;
  };
  Mix_Chunk* SoundFor(const std::string& clip);
  int PlayOn(Mix_Chunk* chunk, bool loop, float volume);
  void StartClip(const AudioSource& source, SourceState& state, float volume);
  static void Halt(SourceState& state);
  // Music that gives way to another fades out; anything else stops at once.
  static void FadeOut(const AudioSource& source, SourceState& state);
  static constexpr int MusicFadeMs = 450;

  bool open_ = false;
  int rate_ = 44100;
  std::unordered_map<std::string, std::unique_ptr<Sound>> sounds_;
  // Keyed by object id and component order, not by pointer: a new source may reuse a freed address.
  std::unordered_map<std::string, SourceState> sources_;
  std::int64_t frame_ = 0;
};

}  // namespace corvanta
