/*
 * Checks the texts a game takes from its remote settings, at three levels. The controller reads
 * whichever settings object is current and keeps a link once it has a value, with one cache for
 * each Runtime. The in-memory settings lay fetched JSON over defaults, and the local loader does
 * the same with a file. In both, damaged input leaves the earlier values as they were. A
 * RuntimeScope has to be active before settings are installed or links are read, because both
 * belong to the current Runtime.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/Runtime.h"
#include "remote/InMemoryRemoteSettings.h"
#include "platform/TemporaryFolder.h"
#include "remote/RemoteSettingsController.h"

namespace corvanta {
namespace {

class RemoteSettingsTest : public ::testing::Test {
 protected:
  RemoteSettingsTest() : scope_(runtime_) { SetCurrentRemoteSettings(remote_); }

  Runtime runtime_;
  RuntimeScope scope_;
  // Shared with the installed settings, so a test can change the service's answers after
  // installing it.
  std::shared_ptr<InMemoryRemoteSettings> remote_ = std::make_shared<InMemoryRemoteSettings>();
};

TEST_F(RemoteSettingsTest, LinksAreCachedOnceTheyHaveAValue) {
  // Nothing fetched yet: empty, and asked again next time.
  EXPECT_EQ(RemoteSettingsController::PrivacyUrl(), "");
  remote_->Set("PrivacyUrl", "https://example.org/privacy");
  remote_->Set("TermsUrl", "https://example.org/terms");
  remote_->Set("FeedbackEmail", "help@example.org");
  EXPECT_EQ(RemoteSettingsController::PrivacyUrl(), "https://example.org/privacy");
  EXPECT_EQ(RemoteSettingsController::TermsUrl(), "https://example.org/terms");
  EXPECT_EQ(RemoteSettingsController::FeedbackEmail(), "help@example.org");
  // A cached value stays even when the service changes its answer; GetString is never cached.
  remote_->Set("PrivacyUrl", "https://example.org/new");
  // The first read found nothing and was not cached; the second found a value and was. That is why
  // this one still gives the old address.
  EXPECT_EQ(RemoteSettingsController::PrivacyUrl(), "https://example.org/privacy");
  EXPECT_EQ(RemoteSettingsController::GetString("PrivacyUrl"), "https://example.org/new");
  EXPECT_EQ(RemoteSettingsController::GetString("NoSuchKey"), "");
}

TEST_F(RemoteSettingsTest, FetchedJsonOverlaysTheDefaults) {
  InMemoryRemoteSettings settings({{"PrivacyUrl", "default"}, {"TermsUrl", "default terms"}});
  std::string error;
  EXPECT_TRUE(settings.MergeJson(R"({"PrivacyUrl": "fetched", "Extra": "x"})", &error)) << error;
  EXPECT_EQ(settings.GetString("PrivacyUrl"), "fetched");
  EXPECT_EQ(settings.GetString("TermsUrl"), "default terms");
  EXPECT_EQ(settings.GetString("FeedbackEmail"), std::nullopt);
  // A damaged answer changes nothing.
  EXPECT_FALSE(settings.MergeJson(R"({"PrivacyUrl": "half", "TermsUrl": 5})", &error));
  // The object refused just above held a valid PrivacyUrl beside a number for TermsUrl. The value
  // "fetched" below shows that a merge applies all of its entries or none.
  EXPECT_FALSE(settings.MergeJson("not json", &error));
  EXPECT_EQ(settings.GetString("PrivacyUrl"), "fetched");
}

TEST(LocalRemoteSettingsTest, FileOverlaysDefaultsAndADamagedFileKeepsThem) {
  testing_support::TemporaryFolder folder;
  const auto file = folder.Path() / LocalRemoteSettingsFileName;
  const std::map<std::string, std::string> defaults{{"TermsUrl", "default terms"}};
  std::string error;
  // The file does not exist yet. That is a normal start, not an error: the defaults apply and the
  // error text stays empty.
  EXPECT_EQ(LoadLocalRemoteSettings(defaults, file, &error)->GetString("TermsUrl"), "default terms");
  EXPECT_EQ(error, "");
  std::ofstream(file) << R"({"TermsUrl": "from file", "FeedbackEmail": "help@example.org"})";
  auto loaded = LoadLocalRemoteSettings(defaults, file, &error);
  EXPECT_EQ(loaded->GetString("TermsUrl"), "from file");
  EXPECT_EQ(loaded->GetString("FeedbackEmail"), "help@example.org");
  // Opening the stream for output truncates the file, so nothing of the valid JSON is left in
  // front of the broken text.
  std::ofstream(file) << "{ broken";
  loaded = LoadLocalRemoteSettings(defaults, file, &error);
  EXPECT_EQ(loaded->GetString("TermsUrl"), "default terms");
  EXPECT_NE(error, "");
}

TEST(RemoteSettingsRuntimeTest, EachGameHasItsOwnCache) {
  Runtime first;
  Runtime second;
  {
    RuntimeScope scope(first);
    auto remote = std::make_shared<InMemoryRemoteSettings>();
    remote->Set("TermsUrl", "first");
    SetCurrentRemoteSettings(remote);
    EXPECT_EQ(RemoteSettingsController::TermsUrl(), "first");
  }
  RuntimeScope scope(second);
  // The second runtime has had no settings installed. An empty answer shows that neither the first
  // one's settings nor its cached link carries over.
  EXPECT_EQ(RemoteSettingsController::TermsUrl(), "");
}

}  // namespace
}  // namespace corvanta
