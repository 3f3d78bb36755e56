// The music and sound effect switches: stored inverted in the player record, restored when the
// settings holder is made, shown by their button pairs and applied to the sound at once.

#include <gtest/gtest.h>

#include <memory>

#include "TestGame.h"
#include "core/Settings.h"
#include "engine/AudioMix.h"
#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataContainer.h"

namespace corvanta {
namespace {

// Notes each call as text in order, so a test can compare both the states sent to the sound and
// their sequence.
struct RecordingPlayer final : SoundSwitches {
  std::vector<std::string> calls;
  void MusicOn(bool on) override { calls.push_back(std::string("music ") + (on ? "on" : "off")); }
  void EffectsOn(bool on) override { calls.push_back(std::string("effects ") + (on ? "on" : "off")); }
};

class SettingsSwitchesTest : public testing_support::TestGame {
 protected:
  // The record is installed before any Settings is made, because a new holder restores its
  // switches from it.
  SettingsSwitchesTest() { PData::SetDataContainer(record_); }

  // A settings holder as a scene makes it, with its four buttons.
  Settings& Make() {
    SceneObject& root = SceneObject::Create("Settings");
    // The holder is added while its root is inactive, so it does not start up yet. Activating the
    // root at the end lets it restore the switches with its buttons and audio controller already
    // set; otherwise they would still be null.
    root.SetActive(false);
    Settings& settings = root.AddComponent<Settings>();
    for (SceneObject** button : {&settings.onMusicButton, &settings.offMusicButton, &settings.onAudioEffects, &settings.offAudioEffects}) {
      *button = &SceneObject::Create("Button", &root);
    }
    settings.audioController = &player_;
    root.SetActive(true);
    return settings;
  }

  std::shared_ptr<PlayerDataContainer> record_ = std::make_shared<PlayerDataContainer>();
  RecordingPlayer player_;
};

TEST_F(SettingsSwitchesTest, ANewPlayerHearsBothAndSeesTheOffButtons) {
  Settings& settings = Make();
  EXPECT_TRUE(Settings::IsMusicOn());
  EXPECT_TRUE(Settings::IsEffectsOn());
  // The visible button is the one that can be pressed next: while music is on, only the off button
  // shows.
  EXPECT_FALSE(settings.onMusicButton->ActiveSelf());
  EXPECT_TRUE(settings.offMusicButton->ActiveSelf());
  EXPECT_FALSE(settings.onAudioEffects->ActiveSelf());
  EXPECT_TRUE(settings.offAudioEffects->ActiveSelf());
  EXPECT_EQ(player_.calls, (std::vector<std::string>{"music on", "effects on"}));
  EXPECT_FALSE(PData::HasKey("IsMusicPlayOn")) << "nothing is stored before a switch is used";
}

TEST_F(SettingsSwitchesTest, EachSwitchIsStoredInvertedAndRestoredAtTheNextStart) {
  // Member pointers let one loop drive both switches, pairing each stored key with its setter,
  // getter, mix group and button.
  struct Case {
    const char* key;
    void (Settings::*toggle)(bool);
    bool (*isOn)();
    AudioGroup group;
    SceneObject* Settings::*onButton;
  };
  const Case cases[] = {
      {"IsMusicPlayOn", &Settings::MusicOn, &Settings::IsMusicOn, AudioGroup::Music, &Settings::onMusicButton},
      {"IsEffectsOn", &Settings::EffectsOn, &Settings::IsEffectsOn, AudioGroup::Effects, &Settings::onAudioEffects},
  };
  for (const Case& c : cases) {
    Settings& first = Make();
    (first.*c.toggle)(false);
    // The record stores "is off", so switching off writes "1" and switching on again writes "0".
    EXPECT_EQ(PData::GetString(c.key), "1") << c.key << ": true while the sound is off";
    EXPECT_FALSE(c.isOn());
    EXPECT_FALSE(AudioMix::Current().IsOn(c.group)) << c.key;
    EXPECT_TRUE((first.*c.onButton)->ActiveSelf()) << c.key;

    // A restart: the record as saved, a new holder, the sound as left.
    AudioMix::Current().SetOn(c.group, true);
    Settings& second = Make();
    EXPECT_FALSE(AudioMix::Current().IsOn(c.group)) << c.key;
    EXPECT_TRUE((second.*c.onButton)->ActiveSelf()) << c.key;
    (second.*c.toggle)(true);
    EXPECT_EQ(PData::GetString(c.key), "0") << c.key;
    EXPECT_TRUE(AudioMix::Current().IsOn(c.group)) << c.key;
  }
}

TEST_F(SettingsSwitchesTest, ASwitchedOffGroupSilencesItsSourcesAtOnce) {
  SceneObject& object = SceneObject::Create("Sounds");
  AudioSource& music = object.AddComponent<AudioSource>();
  music.SetGroup(AudioGroup::Music);
  // Gets no group of its own, yet the effects switch silences it below: a source belongs to the
  // effects unless told otherwise.
  AudioSource& cues = object.AddComponent<AudioSource>();
  Settings& settings = Make();
  settings.MusicOn(false);
  EXPECT_FALSE(music.Audible());
  // Switching one group off has to leave the other audible.
  EXPECT_TRUE(cues.Audible());
  settings.EffectsOn(false);
  EXPECT_FALSE(cues.Audible());
  settings.MusicOn(true);
  EXPECT_TRUE(music.Audible());
}

TEST_F(SettingsSwitchesTest, TheHolderIsTheOneTheLinkButtonsReachWhileItLives) {
  EXPECT_EQ(Settings::Instance(), nullptr);
  Settings& settings = Make();
  EXPECT_EQ(Settings::Instance(), &settings);
  // The cast converts to the base class first, so the comparison holds even if the base part lies
  // at another address.
  EXPECT_EQ(LinkSettings::Instance(), static_cast<LinkSettings*>(&settings));
  Destroy(settings.Object());
  // Destroy takes effect with the frame, so one has to pass before both instance pointers are
  // cleared.
  Frames(1);
  EXPECT_EQ(Settings::Instance(), nullptr);
  EXPECT_EQ(LinkSettings::Instance(), nullptr);
}

}  // namespace
}  // namespace corvanta
