/*
 * Checks how addresses, titles and limits for the online services are gathered from services.json
 * and environment variables. Load reads the file and then lets the environment override it, while
 * Parse takes the JSON text alone, which suits the table of bad values. A bad value does not stop
 * the rest: it is described in the problems list and left unset, and an unset address means the
 * service is offline.
 */
#include "platform/OnlineServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

// Lets a test supply variables without touching those of the process. A name not in the map is
// reported as unset.
OnlineServiceSettings::Environment Env(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(OnlineServiceSettingsTest, TheFileThenTheEnvironment) {
  testing_support::TemporaryFolder folder;
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // Load opens it.
  std::ofstream(folder.Path() / "services.json")
      << R"({"cloudBackend": {"baseUrl": "http://127.0.0.1:8700/", "titleId": "FILE", "maxAttempts": 2,
                             "timeoutSeconds": 3}})";
  std::vector<std::string> problems;
  OnlineServiceSettings s = OnlineServiceSettings::Load(folder.Path(), Env({}), &problems);
  EXPECT_TRUE(problems.empty());
  // The slash at the end is removed, so the operation path can be appended without doubling it.
  EXPECT_EQ(s.cloud.baseUrl, "http://127.0.0.1:8700");
  EXPECT_EQ(s.cloud.OperationUrl("GetUserData"), "http://127.0.0.1:8700/Client/GetUserData");
  EXPECT_EQ(s.cloud.titleId, "FILE");
  EXPECT_EQ(s.cloud.retry.maxAttempts, 2);
  EXPECT_EQ(s.cloud.timeout, std::chrono::milliseconds(3000));
  EXPECT_EQ(s.identity.baseUrl, "http://127.0.0.1:8700") << "the local backend serves the provider too";

  // The same file is read again, so what changes comes from the environment alone: the title is
  // replaced, and the identity address no longer follows the backend's.
  s = OnlineServiceSettings::Load(folder.Path(),
                                  Env({{"CORVANTA_TITLE_ID", "ENV"}, {"CORVANTA_IDENTITY_URL", "https://id.example.org"}}),
                                  &problems);
  EXPECT_EQ(s.cloud.titleId, "ENV");
  EXPECT_EQ(s.identity.baseUrl, "https://id.example.org");
  // An empty folder path means there is no file to read, and that is a valid state.
  EXPECT_TRUE(OnlineServiceSettings::Load({}, Env({}), &problems).cloud.baseUrl.empty()) << "nothing set: offline";
}

TEST(OnlineServiceSettingsTest, BadValuesAreNamedAndLeftUnset) {
  struct Case {
    const char* json;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {R"({"cloudBackend": {"baseUrl": "http://backend.example.org"}})", "plain http"},
      {R"({"cloudBackend": {"baseUrl": "file:///etc/passwd"}})", "http:// or https://"},
      {R"({"cloudBackend": {"baseUrl": "https://user@host"}})", "no plain host"},
      {R"({"cloudBackend": {"titleId": 5}})", "must be a text"},
      {R"({"cloudBackend": {"maxAttempts": 0}})", "from 1 to 10"},
      {R"({"cloudBackend": {"secret": "x"}})", "not a known setting"},
      {R"({"identityProvider": []})", "must be an object"},
      {"not json", "not a JSON object"},
      {R"({"spreadsheet": {"documentId": "../../etc"}})", "a document id"},
      {R"({"spreadsheet": {"baseUrl": "http://sheets.example.org"}})", "plain http"},
      {R"({"storePageUrl": "javascript:void"})", "http:// or https://"},
      {R"({"storePageUrl": "https://store.example/app?id=a b"})", "spaces"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    OnlineServiceSettings s = OnlineServiceSettings::Parse(c.json, &problems);
    // Exactly one problem per row: a single mistake must not set off further complaints.
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_TRUE(s.cloud.baseUrl.empty());
  }
  std::vector<std::string> problems;
  EXPECT_EQ(OnlineServiceSettings::Parse(R"({"cloudBackend": {"baseUrl": "http://[::1]:80"}})", &problems).cloud.baseUrl,
            "http://[::1]:80");
  EXPECT_TRUE(problems.empty());
}

// The two settings outside the backend, first from JSON, then by default, then from the
// environment.
TEST(OnlineServiceSettingsTest, TheSheetAndTheStorePage) {
  std::vector<std::string> problems;
  OnlineServiceSettings s = OnlineServiceSettings::Parse(
      R"({"spreadsheet": {"baseUrl": "http://127.0.0.1:9000/", "documentId": "1aB-c_9", "timeoutSeconds": 2},
          "storePageUrl": "https://store.example/app?id=corvanta"})",
      &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.spreadsheet.SheetUrl("Names"), "http://127.0.0.1:9000/spreadsheets/d/1aB-c_9/gviz/tq?tqx=out:csv&sheet=Names");
  // A sheet name may contain spaces, which have to be escaped in the query: the space becomes %20.
  EXPECT_EQ(s.spreadsheet.SheetUrl("Line names"), "http://127.0.0.1:9000/spreadsheets/d/1aB-c_9/gviz/tq?tqx=out:csv&sheet=Line%20names");
  EXPECT_EQ(s.spreadsheet.timeout, std::chrono::milliseconds(2000));
  EXPECT_EQ(s.storePageUrl, "https://store.example/app?id=corvanta");
  const OnlineServiceSettings defaults;
  EXPECT_FALSE(defaults.spreadsheet.Configured()) << "no document: the lines keep their names";
  // The address has a default but the document does not, so an address alone does not make the
  // sheet configured.
  EXPECT_EQ(defaults.spreadsheet.baseUrl, "https://docs.google.com");
  // With no folder given, the environment is enough to set both values.
  s = OnlineServiceSettings::Load({}, Env({{"CORVANTA_SHEET_DOCUMENT", "DOC"}, {"CORVANTA_STORE_PAGE_URL", "https://s.example/x"}}),
                                  &problems);
  EXPECT_EQ(s.spreadsheet.documentId, "DOC");
  EXPECT_EQ(s.storePageUrl, "https://s.example/x");
}

}  // namespace
}  // namespace corvanta
