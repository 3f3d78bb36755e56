// The outward links: privacy and terms from the remote settings, the feedback mail's link, and
// the store review that ends on the store page whenever it cannot be shown.

#include <gtest/gtest.h>

#include <memory>

#include "TestGame.h"
#include "core/Settings.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "platform/DeviceInfo.h"
#include "platform/OnlineServices.h"
#include "platform/StoreReview.h"
#include "platform/UrlOpener.h"
#include "remote/InMemoryRemoteSettings.h"
#include "remote/RSManager.h"
#include "remote/WebRequestsManager.h"

namespace corvanta {
namespace {

// A store whose review flow can be told how to end.
class ScriptedReview final : public StoreReview {
 public:
  // The defaults describe a review that succeeds, and a test changes only the step that should end
  // differently.
  StoreReviewError requestError = StoreReviewError::NoError;
  StoreReviewError launchError = StoreReviewError::NoError;
  bool shown = true;
  void RequestReviewFlow(RequestDone done) override {
    // The answer is posted, not given inside the call, so the caller has to cope with a reply in a
    // later frame. The task captures this, so the review object has to live until the queue has
    // run.
    Engine::Current().GetMainThreadQueue()->Post([this, done] {
      // A ReviewInfo comes only with a successful request; on an error the caller receives an
      // empty optional.
      done(requestError, requestError == StoreReviewError::NoError ? std::optional<ReviewInfo>(ReviewInfo{"t"}) : std::nullopt);
    });
  }
  void LaunchReviewFlow(const ReviewInfo&, LaunchDone done) override {
    Engine::Current().GetMainThreadQueue()->Post([this, done] { done(launchError, shown); });
  }
};

class WebRequestsManagerTest : public testing_support::TestGame {
 protected:
  WebRequestsManagerTest() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    SetCurrentRemoteSettings(remote_);
    remote_->Set("PrivacyUrl", "https://corvanta.example/privacy");
    remote_->Set("TermsUrl", "https://corvanta.example/terms");
    remote_->Set("FeedbackEmail", "help@corvanta.example");
    OnlineServiceSettings settings;
    settings.storePageUrl = "https://store.example/corvanta";
    SetCurrentOnlineServiceSettings(settings);
  }
  WebRequestsManager& Links() {
    // Created on first use and then reused, so tests that call only the static functions add no
    // component to the scene.
    if (links_ == nullptr) links_ = &SceneObject::Create("WebRequestsManager").AddComponent<WebRequestsManager>();
    return *links_;
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> urls;
    for (const UrlRequest& r : UrlRequests()) urls.push_back(r.url);
    return urls;
  }

  std::shared_ptr<InMemoryRemoteSettings> remote_ = std::make_shared<InMemoryRemoteSettings>();
  WebRequestsManager* links_ = nullptr;
};

TEST_F(WebRequestsManagerTest, MyEscapeUrlSendsSpacesAsPercentTwentyAndKeepsPlusSignsEscaped) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // A space becomes %20 and a real plus becomes %2B, so the two cannot be confused. Text outside
  // ASCII is escaped byte by byte in UTF-8: the bytes C3 BC become %C3%BC. The split literal keeps
  // the letter e from being read as part of the hex escape before it.
  const Case cases[] = {
      {"Corvanta Rate Feedback", "Corvanta%20Rate%20Feedback"},
      {"a+b c", "a%2Bb%20c"},
      {"\nScore: 0", "%0AScore%3A%200"},
      {"Gr\xC3\xBC\xC3\x9F""e \xE2\x98\x85", "Gr%C3%BC%C3%9Fe%20%E2%98%85"},
  };
  for (const Case& c : cases) EXPECT_EQ(WebRequestsManager::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(WebRequestsManagerTest, TheFeedbackMailCarriesStarsDeviceScoreAndTheCloudIdWhenSignedIn) {
  const std::string device = DeviceInfo::UniqueIdentifier();
  const std::string head = "mailto:help@corvanta.example?subject=Corvanta%20Rate%20Feedback&body=";
  // The body starts with a line break, then has one line each for the rating, the device and the
  // score. "3/5 stars" turns into 3%2F5%20stars.
  EXPECT_EQ(WebRequestsManager::FeedbackMailUrl(3), head + "%0A3%2F5%20stars%0A" + device + "%0AScore%3A%200");
  // Without a rating the stars line is left out entirely, together with its line break.
  EXPECT_EQ(WebRequestsManager::FeedbackMailUrl(std::nullopt), head + "%0A" + device + "%0AScore%3A%200");
  PlayerData::SetPlayerScore(1234);
  PlayerData::SetIsFacebookLogInIsInUse(true);
  // The sign-in switch alone adds the Cloud ID line. No id is set in this test, so nothing follows
  // the label.
  EXPECT_EQ(WebRequestsManager::FeedbackMailUrl(std::nullopt), head + "%0A" + device + "%0AScore%3A%201234%0ACloud%20ID%3A%20");
  EXPECT_EQ(DeviceInfo::UniqueIdentifier(), device) << "the device id is kept";
}

TEST_F(WebRequestsManagerTest, SendingTheRatedMailMarksTheGameRatedTheOtherDoesNot) {
  // The mail without a star count is ordinary feedback, so it must not mark the game as rated.
  Links().SendEmail();
  EXPECT_FALSE(PlayerData::IsApplicationRated());
  Links().SendEmail(2);
  EXPECT_TRUE(PlayerData::IsApplicationRated());
  ASSERT_EQ(Opened().size(), 2u);
  // Position 0 means the address starts with this text. Opened() lists the requests in order, so
  // index 1 is the rated mail.
  EXPECT_EQ(Opened()[1].find("mailto:help@corvanta.example?"), 0u);
}

TEST_F(WebRequestsManagerTest, ASupportAddressThatIsNotPlainLeavesTheMailWithoutRecipient) {
  // One address for each reason to refuse: a question mark that would start the mail's header
  // fields, a space, no at sign, and two of them.
  for (const char* address : {"help@x.example?cc=all@x.example", "a b@x.example", "no-at-sign", "two@@x.example"}) {
    EXPECT_EQ(WebRequestsManager::PlainMailAddress(address), "") << address;
  }
  EXPECT_EQ(WebRequestsManager::PlainMailAddress("first.last+game@x-y.example"), "first.last+game@x-y.example");
  // An ampersand separates the fields of a mail link, so this text could add a body of its own.
  // The mail is still composed, but with an empty recipient.
  remote_->Set("FeedbackEmail", "x@y.example&body=spoof");
  EXPECT_EQ(WebRequestsManager::FeedbackMailUrl(std::nullopt).rfind("mailto:?subject=", 0), 0u);
}

TEST_F(WebRequestsManagerTest, PrivacyAndTermsComeFromTheSettingsHolderFilledFromRemoteSettings) {
  Links().OnPrivacyClicked();
  EXPECT_TRUE(Opened().empty()) << "no settings holder in the scene: nothing opens";
  // The links reach the manager through this holder, which takes them from the remote settings, so
  // from here on the same click opens a page.
  SceneObject::Create("Settings").AddComponent<Settings>();
  Links().OnPrivacyClicked();
  Links().OnTermsClicked();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://corvanta.example/privacy", "https://corvanta.example/terms"}));
}

TEST_F(WebRequestsManagerTest, TheReviewEndsOnTheStorePageUnlessItWasShown) {
  struct Case {
    const char* name;
    StoreReviewError request, launch;
    bool shown;
    bool storePage;
    const char* log;
  };
  // When the request fails, the launch is not reached and its NoError has no effect. "Not shown"
  // has no error to log, so its log text is null, yet it still ends on the store page.
  const Case cases[] = {
      {"unavailable", StoreReviewError::Unavailable, StoreReviewError::NoError, true, true,
       "Something wrong with Android Review! Will go to store!\nError: Unavailable"},
      {"launch fails", StoreReviewError::NoError, StoreReviewError::LaunchFailed, true, true,
       "Something wrong with Android Review! Will go to store!\nError: LaunchFailed"},
      {"not shown", StoreReviewError::NoError, StoreReviewError::NoError, false, true, nullptr},
      {"shown", StoreReviewError::NoError, StoreReviewError::NoError, true, false, "Inapp Rate panel shown successfully"},
  };
  for (const Case& c : cases) {
    auto review = std::make_unique<ScriptedReview>();
    review->requestError = c.request;
    review->launchError = c.launch;
    review->shown = c.shown;
    SetCurrentStoreReview(std::move(review));
    // The list of opened links grows from case to case, so only an increase during this case
    // counts.
    const std::size_t before = UrlRequests().size();
    Runtime::Current().State<LogBuffer>().Clear();
    Links().RateGame();
    // The request and the launch each answer through the queue, one after the other, so a single
    // frame may not be enough for both.
    Frames(3);
    const bool opened = UrlRequests().size() > before;
    EXPECT_EQ(opened, c.storePage) << c.name;
    if (opened) {
      EXPECT_EQ(UrlRequests().back().url, "https://store.example/corvanta") << c.name;
    }
    if (c.log != nullptr) {
      bool found = false;
      for (const LogEntry& e : Runtime::Current().State<LogBuffer>().EntriesAfter(0)) found |= e.line.find(c.log) != std::string::npos;
      EXPECT_TRUE(found) << c.name;
    }
  }
}

TEST_F(WebRequestsManagerTest, TheRemoteLinksComponentKeepsItsOwnCopyOnceFilled) {
  // Starts without an address, so the test can follow one link from absent to filled to kept.
  remote_->Remove("FeedbackEmail");
  RSManager& links = SceneObject::Create("RSManager").AddComponent<RSManager>();
  Frames(1);
  EXPECT_EQ(links.GetPrivacy(), "https://corvanta.example/privacy");
  EXPECT_EQ(links.GetFeedbackEmail(), "") << "absent: empty, asked again next time";
  remote_->Set("FeedbackEmail", "late@corvanta.example");
  EXPECT_EQ(links.GetFeedbackEmail(), "late@corvanta.example");
  remote_->Set("FeedbackEmail", "changed@corvanta.example");
  EXPECT_EQ(links.GetFeedbackEmail(), "late@corvanta.example");
  // A second copy removes itself; the first stays the one the dialogs reach.
  SceneObject::Create("RSManager").AddComponent<RSManager>();
  // The second copy needs a frame to start and notice the first one.
  Frames(1);
  EXPECT_EQ(RSManager::Instance(), &links);
}

}  // namespace
}  // namespace corvanta
