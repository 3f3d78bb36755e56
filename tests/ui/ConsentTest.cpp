// The privacy agreement before the first play and the data settings dialog.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/GDPRData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/VaroGDPR.h"
#include "platform/Preferences.h"
#include "platform/SocialSignIn.h"
#include "remote/IRemoteSettings.h"
#include "remote/InMemoryRemoteSettings.h"
#include "remote/RemoteSettingsController.h"
#include "platform/UrlOpener.h"
#include "ui/DataSettingsPopup.h"

namespace corvanta {
namespace {

// Checks that the privacy agreement holds back the first start, and that the data settings dialog
// switches analytics and opens the request mails. Every test begins with no stored answer and with
// in-memory remote settings. Tests about the dialog store a 1 as the agreement before they load
// scene 0, so the start runs through without asking. From there the tests press buttons by path
// and read the result from the preferences, the social sign-in, the active scene or the list of
// opened URLs.
class Consent : public testing_support::TestGame {
 protected:
  Consent() {
    CurrentPreferences().DeleteKey(GDPRData::PolicyAgreement);  // a device that has not answered yet
    // Member initialisers run before the constructor body, so `remote` already holds its object
    // although it is declared last.
    SetCurrentRemoteSettings(remote);
  }

  std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene()->Name(); }
  // Sees only active objects, so null also means that a popup has been closed.
  SceneObject* Find(const std::string& path) {
    SceneObject* found = nullptr;
    GetEngine().ForEachObject([&](SceneObject& o) {
      if (found == nullptr && o.ActiveInHierarchy() && o.Path().ends_with(path)) found = &o;
    });
    return found;
  }
  // A failed ASSERT returns from this helper only, and the calling test goes on. The two frames
  // afterwards let the press take effect before anything is checked.
  void Press(const std::string& path) {
    SceneObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->GetComponent<Button>()->Press()) << path;
    Frames(2);
  }
  // The placeholder turns a missing object into a failed comparison that shows in the output,
  // instead of a null access.
  std::string TextOf(const std::string& path) {
    SceneObject* object = Find(path);
    return object != nullptr ? object->GetComponent<Text>()->GetText() : "<none>";
  }

  // Shared with the installed settings, so a test can still change a value through it after the
  // constructor has run.
  std::shared_ptr<InMemoryRemoteSettings> remote = std::make_shared<InMemoryRemoteSettings>();
};

TEST_F(Consent, TheFirstStartWaitsForTheAgreementAndAgreeingLetsItRun) {
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(5);
  ASSERT_NE(VaroGDPR::Instance(), nullptr);
  EXPECT_TRUE(VaroGDPR::Instance()->AgreementShown());
  // With the time scale at zero, the five seconds above do not carry the game beyond the loading
  // scene.
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(ActiveScene(), "Loading") << "the game stands still until the player answers";

  Press("AgreementPopup/Window/Agree");
  // This stored 1 is what lets the later load pass without the popup.
  EXPECT_EQ(CurrentPreferences().GetInt(GDPRData::PolicyAgreement), 1);
  EXPECT_EQ(Time::TimeScale(), 1);
  Advance(3);
  EXPECT_EQ(ActiveScene(), "MainScene");
  EXPECT_FALSE(VaroGDPR::Instance()->AgreementShown());

  // Accepted: a reload of the first scene (a sign-in, a prestige) asks no more.
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  EXPECT_EQ(ActiveScene(), "MainScene");
  EXPECT_EQ(Find("AgreementPopup"), nullptr);
}

TEST_F(Consent, DisagreeingEndsTheGame) {
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(1);
  Press("AgreementPopup/Window/Disagree");
  EXPECT_TRUE(GetEngine().HasQuit());
  EXPECT_EQ(CurrentPreferences().GetInt(GDPRData::PolicyAgreement), 0);
}

TEST_F(Consent, TheAnalyticsSwitchTurnedOffAndOnAgainEndsOnAndGreen) {
  CurrentPreferences().SetInt(GDPRData::PolicyAgreement, 1);
  // The flag is inverted: 1 means analytics are off. It is set before the load because the start
  // is what applies it to the social sign-in.
  CurrentPreferences().SetInt(GDPRData::FacebookDisabled, 1);
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  EXPECT_FALSE(CurrentSocialSignIn().AutoLogAppEventsEnabled()) << "switched off in an earlier run";
  // Changed directly in the preferences, so the dialog opens in the "on" state and the first press
  // below switches off.
  CurrentPreferences().SetInt(GDPRData::FacebookDisabled, 0);
  VaroGDPR::Instance()->OpenDataSettings();
  Frames(1);
  const std::string button = "DataSettingsPopup/Window/Analytics/SwitchButton";
  // Looks the button up on every call, so each check reads the colour of that moment.
  auto colour = [&] { return Find(button)->GetComponent<Image>()->GetColor(); };
  // The label names what a press will do, not the present state: "Turn Off" is shown while
  // analytics are on.
  EXPECT_EQ(TextOf(button + "/Text"), "Turn Off");
  EXPECT_NEAR(colour().g, 0.7372549f, 1e-6);

  Press(button);
  EXPECT_EQ(CurrentPreferences().GetInt(GDPRData::FacebookDisabled), 1);
  EXPECT_EQ(TextOf(button + "/Text"), "Turn On");
  EXPECT_NEAR(colour().r, 0.42745098f, 1e-6);
  EXPECT_FALSE(CurrentSocialSignIn().AutoLogAppEventsEnabled());
  EXPECT_FALSE(CurrentSocialSignIn().AdvertiserIDCollectionEnabled());

  Press(button);
  EXPECT_EQ(CurrentPreferences().GetInt(GDPRData::FacebookDisabled), 0);
  EXPECT_EQ(TextOf(button + "/Text"), "Turn Off");
  // All three channels are compared, since the green one alone would not reveal red left over from
  // the "off" state.
  EXPECT_NEAR(colour().r, 0, 1e-6);
  EXPECT_NEAR(colour().g, 0.7372549f, 1e-6);
  EXPECT_NEAR(colour().b, 0.3764706f, 1e-6);
  EXPECT_TRUE(CurrentSocialSignIn().AutoLogAppEventsEnabled());

  Press("DataSettingsPopup/Window/Close");
  EXPECT_EQ(Find("DataSettingsPopup"), nullptr);
}

TEST_F(Consent, RequestMailsCarryTheIdentifiersEscaped) {
  CurrentPreferences().SetInt(GDPRData::PolicyAgreement, 1);
  // Fixed identifiers make the whole URL predictable, so it can be compared literally.
  CurrentPreferences().SetString("DeviceUniqueIdentifier", "0123456789abcdef0123456789abcdef");
  CurrentPreferences().SetString("DeviceAdvertisingIdentifier", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
  CurrentPreferences().SetString("DeviceAttributionId", "17-42");
  remote->Set("FeedbackEmail", "help@example.org");
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  VaroGDPR::Instance()->OpenDataSettings();
  Frames(1);

  // Signed out: the cloud id line is there, empty.
  Press("DataSettingsPopup/Window/CloudData/Buttons/Delete");
  ASSERT_FALSE(UrlRequests().empty());
  // In the escaped body %0A is a line break, %20 a space and %3A a colon. Decoded, it holds the
  // device id, a "Cloud ID: " line with nothing after it and the advertising id, each on its own
  // line.
  EXPECT_EQ(UrlRequests().back().url,
            "mailto:help@example.org?subject=Request%20for%20Deleting%20Data&body=%0A0123456789abcdef0123456789abcdef%0ACloud%20ID%3A%20%0AIDFA%3A%20aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");

  // The plus sign tests the escaping: "ID+1" has to arrive as ID%2B1, as some readers take a bare
  // plus for a space.
  PlayFabApi::SetPlayFabId("ID+1");
  Press("DataSettingsPopup/Window/CloudData/Buttons/Download");
  EXPECT_EQ(UrlRequests().back().url,
            "mailto:help@example.org?subject=Request%20for%20Downloading%20Data.%20Corvanta&body=%0A0123456789abcdef0123456789abcdef%0ACloud%20ID%3A%20ID%2B1"
            "%0AIDFA%3A%20aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
  // The attribution request has no cloud id line and ends with the attribution id, 17-42, instead.
  Press("DataSettingsPopup/Window/AttributionData/Buttons/Download");
  EXPECT_EQ(UrlRequests().back().url,
            "mailto:help@example.org?subject=Request%20for%20Downloading%20Data&body=%0A0123456789abcdef0123456789abcdef%0AIDFA%3A%20aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"
            "%0AAppsFlyer%20ID%3A%2017-42");

  // An address that would bring its own subject or body is not used: the mail opens to nobody.
  remote->Set("FeedbackEmail", "help@example.org?bcc=x@y.z");
  // Empties the address held from the earlier mails, so that it cannot be the one used for the
  // next.
  RemoteSettingsController::feedbackEmail().clear();
  Press("DataSettingsPopup/Window/AttributionData/Buttons/Delete");
  // rfind from position 0 is a test for the beginning of the string: the recipient must be empty,
  // not the part before the question mark.
  EXPECT_EQ(UrlRequests().back().url.rfind("mailto:?subject=Request%20for%20Deleting%20Data&body=", 0), 0u);
}

}  // namespace
}  // namespace corvanta
