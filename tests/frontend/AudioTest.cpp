// Sound: the cues the game's clip ids make, and the player following the game's audio sources
// (SDL's dummy audio driver plays them into nothing, but the mixer's channels still tell).
#ifdef CORVANTA_HAS_FRONTEND

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "frontend/AudioPlayer.h"
#include "frontend/SoundSynth.h"

namespace corvanta {
namespace {

// Each cue is checked through its clip id alone: the id must classify to the expected kind and
// also synthesize to samples. "something_else" covers an id with no sound of its own, which must
// still give an audible Blip.
TEST(SoundSynth, EveryCueOfTheGameHasItsOwnAudibleSound) {
  struct Case {
    const char* clip;
    SoundKind kind;
  };
  const Case cases[] = {
      {"commonButton", SoundKind::Click},       {"buyOrUpgradeButton", SoundKind::Purchase},
      {"softCashIncome", SoundKind::Coin},      {"minusHardCash", SoundKind::Gem},
      {"notEnoughHardCash", SoundKind::Refused}, {"achieved", SoundKind::Fanfare},
      {"managerMerge", SoundKind::Merge},       {"managerRemove", SoundKind::Remove},
      {"managerSet", SoundKind::Place},         {"managerSkill", SoundKind::Skill},
      {"offlineIncomePopup", SoundKind::Popup}, {"commonMusic", SoundKind::Music},
      {"boostedMusic", SoundKind::BoostedMusic}, {"something_else", SoundKind::Blip},
      {"timer_tick_slow", SoundKind::Tick},      {"timer_tick_fast", SoundKind::TickFast},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifySound(c.clip), c.kind) << c.clip;
    const auto samples = SynthesizeSound(c.clip, 44100);
    ASSERT_FALSE(samples.empty()) << c.clip;
    // Left and right samples are interleaved, so an odd count would mean half a frame.
    ASSERT_EQ(samples.size() % 2, 0u) << "stereo frames";
    // Compares magnitudes, so a deep negative peak counts as much as a positive one. std::abs
    // works on int here, so even -32768 has a valid magnitude.
    const auto loudest = std::max_element(samples.begin(), samples.end(),
                                          [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 2000) << c.clip << " is nearly silent";
    // 32767 is the top of the 16-bit range; a peak that reaches it has probably been cut off.
    EXPECT_LT(std::abs(*loudest), 32767) << c.clip << " clips";
  }
  // A cue ends quietly; music is long enough to loop.
  const auto click = SynthesizeSound("commonButton", 44100);
  // size() - 2 is the first channel's sample in the last stereo frame.
  EXPECT_LT(std::abs(click[click.size() - 2]), 200);
  // Halving the sample count gives frames: more than 176400 of them at 44100 a second is over four
  // seconds.
  EXPECT_GT(SynthesizeSound("commonMusic", 44100).size() / 2, 44100u * 4);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this when audio is opened, so it has to be set before player_.Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine_ = &Engine::Current();
    // The builder fills in effects and music when the scene is built, so the load must be carried
    // out before a test uses them. The scene's object holds both components; these pointers only
    // refer to them.
    engine_->GetSceneManager().Registry().Register("Sounds", [this](Scene&) {
      SceneObject& object = SceneObject::Create("Speaker");
      effects = &object.AddComponent<AudioSource>();
      music = &object.AddComponent<AudioSource>();
      music->SetClip("commonMusic");
      music->SetLoop(true);
    });
    engine_->GetSceneManager().LoadScene("Sounds");
    engine_->GetSceneManager().CarryOutPending();
    std::string error;
    // A skip here leaves out the test body, but TearDown still runs.
    if (!player_.Open(&error)) GTEST_SKIP() << "no audio, not even SDL's dummy driver: " << error;
  }
  void TearDown() override {
    // The player closes while SDL is still up, since SDL_Quit shuts down the audio subsystem.
    player_.Close();
    SDL_Quit();
  }

  // Channel -1 asks the mixer for the number of channels playing, not for one channel's state.
  int Playing() { return Mix_Playing(-1); }

  Runtime runtime_;
  // Built from runtime_, so it must stay declared after it; destruction then runs in reverse
  // order.
  RuntimeScope scope_{runtime_};
  Engine* engine_ = nullptr;
  AudioPlayer player_;
  AudioSource* effects = nullptr;
  AudioSource* music = nullptr;
};

// The one-shot sounds throughout, so the expected counts go 0, 1, 1, 2, 1, 2, 1 and only the
// looping source's channel comes and goes.
TEST_F(AudioPlayerTest, PlaysWhatTheSourcesStartAndStopsWhatTheyStop) {
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 0) << "nothing plays before the game asks";

  // Played once, the music clip lasts seconds: still sounding however slowly the test runs.
  effects->PlayOneShot("commonMusic");
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 1);
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 1) << "a one-shot is heard once, not once a frame";

  music->Play();
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 2);
  music->Stop();
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 1);

  // A source switched off (the effects setting) falls silent at once.
  music->Play();
  player_.Update(*engine_);
  EXPECT_EQ(Playing(), 2);
  music->SetEnabled(false);
  player_.Update(*engine_);
  // The channel left is the one-shot from effects: disabling one source must not silence another
  // on the same object.
  EXPECT_EQ(Playing(), 1);
}

}  // namespace
}  // namespace corvanta

#endif  // CORVANTA_HAS_FRONTEND
