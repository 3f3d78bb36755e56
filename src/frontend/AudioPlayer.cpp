/*
 * Turns the play counters of the engine's audio sources into SDL_mixer channels. After a
 * successful Open, each Update compares every live source's counters with the remembered ones,
 * starts what is new, adjusts or stops what is playing, and silences sources it no longer sees.
 * Sounds are synthesised on first use and cached by clip name until Close, so channels can share a
 * chunk.
 */
#include "frontend/AudioPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "frontend/SoundSynth.h"

namespace corvanta {

namespace {

constexpr int Channels = 24;

// Object id plus the source's place among its object's sources, such as "42#1" for the second one
// on object 42, so several sources on one object keep separate states.
std::string SourceKey(const AudioSource& source) {
  const auto all = source.Object().GetComponents<AudioSource>();
  const auto index = std::find(all.begin(), all.end(), &source) - all.begin();
  return std::to_string(source.Object().GetId()) + "#" + std::to_string(index);
}

}  // namespace

AudioPlayer::~AudioPlayer() { Close(); }

bool AudioPlayer::Open(std::string* error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    // Undoes the subsystem start, so a failed Open leaves nothing running and can be tried again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  // The device may run at another rate than requested; sounds are synthesised at the actual one.
  Mix_QuerySpec(&frequency, &format, &channels);
  if (format != AUDIO_S16SYS || channels != 2) {
    // The synthesised sounds are 16-bit stereo; another device format would play them wrong.
    if (error) *error = "the audio device does not take 16-bit stereo";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = frequency;
  Mix_AllocateChannels(Channels);
  open_ = true;
  return true;
}

void AudioPlayer::Close() {
  if (!open_) return;
  // Channels must stop before their chunks are freed.
  Mix_HaltChannel(-1);
  for (auto& [clip, sound] : sounds_) {
    if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
  }
  sounds_.clear();
  sources_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void AudioPlayer::SetPaused(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

Mix_Chunk* AudioPlayer::SoundFor(const std::string& clip) {
  auto it = sounds_.find(clip);
  // A null chunk is cached too, so a failed load is not retried.
  if (it != sounds_.end()) return it->second->chunk;
  auto sound = std::make_unique<Sound>();
  sound->samples = SynthesizeSound(clip, rate_);
  // The chunk points into the samples without copying them, so both live in one Sound and the
  // samples must not be resized afterwards.
  sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                   static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t)));
  Mix_Chunk* chunk = sound->chunk;
  sounds_.emplace(clip, std::move(sound));
  return chunk;
}

void AudioPlayer::StartClip(const AudioSource& source, SourceState& state, float volume) {
  Halt(state);
  const SoundKind kind = ClassifySound(source.Clip());
  // Music loops even when the source does not ask for it.
  const bool loop = source.Loop() || kind == SoundKind::Music || kind == SoundKind::BoostedMusic;
  state.chunk = SoundFor(source.Clip());
  state.channel = PlayOn(state.chunk, loop, volume);
}

void AudioPlayer::FadeOut(const AudioSource& source, SourceState& state) {
  const SoundKind kind = ClassifySound(source.Clip());
  const bool music = kind == SoundKind::Music || kind == SoundKind::BoostedMusic;
  if (music && state.channel >= 0 && Mix_Playing(state.channel) && Mix_GetChunk(state.channel) == state.chunk) {
    Mix_FadeOutChannel(state.channel, MusicFadeMs);
    // Forgetting the channel lets the fade finish by itself while a new clip starts on another.
    state.channel = -1;
    state.chunk = nullptr;
    return;
  }
  Halt(state);
}

void AudioPlayer::Halt(SourceState& state) {
  // A finished channel may have been given to another sound; the chunk comparison keeps that one
  // from being stopped.
  if (state.channel >= 0 && Mix_Playing(state.channel) && Mix_GetChunk(state.channel) == state.chunk) {
    Mix_HaltChannel(state.channel);
  }
  state.channel = -1;
  state.chunk = nullptr;
}

int AudioPlayer::PlayOn(Mix_Chunk* chunk, bool loop, float volume) {
  if (chunk == nullptr) return -1;
  // Channel -1 takes the first free one; when none is free the result is -1 and the sound is
  // skipped.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  return channel;
}

void AudioPlayer::Update(Engine& engine) {
  if (!open_) return;
  ++frame_;
  for (const AudioSource* source : engine.LiveComponents<AudioSource>()) {
    auto [it, fresh] = sources_.try_emplace(SourceKey(*source));
    SourceState& state = it->second;
    state.seenFrame = frame_;
    // An inaudible source keeps its channel at volume 0, so it comes back mid-clip rather than
    // from the start.
    const float volume = source->Audible() ? source->Volume() : 0.0f;
    if (fresh) {
      // Counts from before this player saw the source are history, except a clip playing now.
      state.playCount = source->PlayCount();
      state.oneShotCount = source->OneShotCount();
      if (source->IsPlaying() && !source->Clip().empty()) StartClip(*source, state, volume);
      continue;
    }
    // A cue asked for while its group is off is dropped, not played silently.
    if (source->OneShotCount() > state.oneShotCount && !source->LastOneShot().empty() && volume > 0) {
      PlayOn(SoundFor(source->LastOneShot()), false, volume);
    }
    // Updated even for a dropped cue, or it would sound late once the group is on again.
    state.oneShotCount = source->OneShotCount();
    if (source->PlayCount() > state.playCount && !source->Clip().empty()) {
      if (source->DelayLeft() > 0) {
        // A delayed start: what played before goes at once (music fades), the new clip waits.
        if (state.channel >= 0) FadeOut(*source, state);
        // Skips the playCount update below, so the start is still pending next frame and happens
        // when the delay has run out.
        continue;
      }
      StartClip(*source, state, volume);
    }
    state.playCount = source->PlayCount();
    if (state.channel >= 0) {
      if (!source->IsPlaying()) {
        Halt(state);
      } else if (Mix_GetChunk(state.channel) == state.chunk) {
        Mix_Volume(state.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
      }
    }
  }
  // Sources that were disabled or destroyed fall silent.
  for (auto it = sources_.begin(); it != sources_.end();) {
    // The loop above stamped every live source with this frame's number; an older stamp means the
    // source is gone.
    if (it->second.seenFrame != frame_) {
      Halt(it->second);
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace corvanta
