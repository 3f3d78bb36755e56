/*
 * Checks the key-value settings store in its in-memory and file-backed forms, and how the current
 * store is tied to the active runtime. The file tests share one pattern: open a store on a path in
 * a temporary folder, change it, then open a second store on the same path to see what really
 * reached the disk. Others put damaged content, a directory or a missing folder in the way, and
 * check that existing data survives and the session's values stay readable. Log entries are
 * counted through the runtime in scope.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "engine/CustomDebug.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"
#include "platform/FilePreferences.h"
#include "platform/InMemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using testing_support::TemporaryFolder;

// A fixed moment handed to each Open in these tests, so that no result depends on the clock of the
// machine.
const DateTime kNow(2024, 1, 31, 13, 5, 9);

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps line ends and zero bytes as they are, which the byte-for-byte comparisons of
  // damaged files rely on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Matches the marker anywhere in the name, so the count does not depend on what precedes or
    // follows it.
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(entry.path());
  }
  return out;
}

TEST(InMemoryPreferences, IntegersAndTextsAreSeparateKinds) {
  InMemoryPreferences prefs;
  prefs.SetInt("PolicyAgreement", 1);
  prefs.SetString("LastAirportOpenTime", "01/31/2024 13:05:09");

  EXPECT_EQ(prefs.GetInt("PolicyAgreement"), 1);
  EXPECT_EQ(prefs.GetString("LastAirportOpenTime"), "01/31/2024 13:05:09");
  // A read of the other kind, or of a missing key, gives the caller's default.
  EXPECT_EQ(prefs.GetString("PolicyAgreement", "none"), "none");
  // The default is a value that was never stored, so getting it back proves the text was neither
  // converted nor read as zero.
  EXPECT_EQ(prefs.GetInt("LastAirportOpenTime", -7), -7);
  EXPECT_EQ(prefs.GetInt("missing", 42), 42);

  prefs.SetString("PolicyAgreement", "yes");  // a write changes the kind
  EXPECT_EQ(prefs.GetInt("PolicyAgreement", 5), 5);
  EXPECT_EQ(prefs.GetString("PolicyAgreement"), "yes");

  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal. The snapshot then gives the lowest integer as text.
  prefs.SetInt("n", -2147483647 - 1);
  auto snapshot = prefs.Snapshot();
  EXPECT_EQ(snapshot.at("n"), "-2147483648");
  EXPECT_EQ(snapshot.at("PolicyAgreement"), "yes");

  prefs.DeleteKey("n");
  EXPECT_FALSE(prefs.HasKey("n"));
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Snapshot().empty());
}

TEST(CurrentPreferences, BelongsToTheRuntimeAndCanBeConfigured) {
  Runtime first;
  {
    RuntimeScope scope(first);
    CurrentPreferences().SetInt("FacebookDisabled", 1);
  }
  Runtime second;
  {
    RuntimeScope scope(second);
    EXPECT_FALSE(CurrentPreferences().HasKey("FacebookDisabled"));

    auto store = std::make_unique<InMemoryPreferences>();
    store->SetString("configured", "yes");
    // Taken before the move empties `store`, so the comparison below can show that the very same
    // object was installed.
    Preferences* raw = store.get();
    SetCurrentPreferences(std::move(store));
    EXPECT_EQ(&CurrentPreferences(), raw);
    EXPECT_EQ(CurrentPreferences().GetString("configured"), "yes");

    // Passing null drops the configured store; the next access gets one without its keys.
    SetCurrentPreferences(nullptr);
    EXPECT_FALSE(CurrentPreferences().HasKey("configured"));
  }
  // Going back to the first runtime finds its value untouched by the replacements made in the
  // second.
  RuntimeScope scope(first);
  EXPECT_EQ(CurrentPreferences().GetInt("FacebookDisabled"), 1);
}

TEST(FilePreferences, EveryChangeIsOnDiskForTheNextStart) {
  TemporaryFolder folder;
  const auto file = folder.Path() / FilePreferences::FileName;
  {
    auto prefs = FilePreferences::Open(file, kNow);
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing written until something changes
    prefs->SetInt("daily_rewards_num", 3);
    prefs->SetString("LastAirportOpenTime", "01/31/2024 13:05:09");
    // Quotes, a line break and a non-ASCII letter must come back from the file exactly.
    prefs->SetString("quote", "say \"hi\"\n\u00e9");
    prefs->SetInt("gone", 1);
    prefs->DeleteKey("gone");
    EXPECT_TRUE(prefs->LastWriteSucceeded());
  }
  // The first store was destroyed with its block, so these values can only come from the file.
  auto reopened = FilePreferences::Open(file, kNow);
  EXPECT_EQ(reopened->GetInt("daily_rewards_num"), 3);
  EXPECT_EQ(reopened->GetString("LastAirportOpenTime"), "01/31/2024 13:05:09");
  EXPECT_EQ(reopened->GetString("quote"), "say \"hi\"\n\u00e9");
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_TRUE(reopened->DamagedFileKeptAt().empty());
  // No temporary files are left behind by the atomic replace.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);

  reopened->DeleteAll();
  EXPECT_TRUE(FilePreferences::Open(file, kNow)->Snapshot().empty());
}

TEST(FilePreferences, DamagedFileIsKeptAsideAndTheGameStartsEmpty) {
  // Several of these are valid JSON but not a flat object of texts and 32-bit integers, and one
  // bad value condemns the whole file. 2147483648 is one above the largest int. The last case
  // states its length, 4, because it begins with a zero byte that would end a plain C string.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"torn JSON", "{\"PolicyAgreement\": 1, \"daily_rew"},
      {"not an object", "[1, 2, 3]"},
      {"nested value", "{\"a\": {\"b\": 1}}"},
      {"fractional number", "{\"a\": 1.5}"},
      {"boolean", "{\"a\": true}"},
      {"integer beyond 32 bits", "{\"a\": 2147483648}"},
      {"binary garbage", std::string("\x00\xff\xfe{", 4)},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    // A new runtime for each case starts with an empty log, so exactly one entry can be expected
    // below.
    Runtime runtime;
    RuntimeScope scope(runtime);
    TemporaryFolder folder;
    const auto file = folder.Path() / FilePreferences::FileName;
    WriteText(file, bytes);

    auto prefs = FilePreferences::Open(file, kNow);
    EXPECT_TRUE(prefs->Snapshot().empty());
    ASSERT_FALSE(prefs->DamagedFileKeptAt().empty());
    EXPECT_EQ(ReadText(prefs->DamagedFileKeptAt()), bytes);  // renamed, not emptied
    EXPECT_EQ(DamagedCopies(folder.Path()).size(), 1u);
    std::vector<LogEntry> logged = runtime.State<LogBuffer>().Entries();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::Error);
    // The log line has to name the copy, so that a player's old settings can be found again.
    EXPECT_NE(logged[0].line.find(prefs->DamagedFileKeptAt().filename().string()), std::string::npos);

    // Saving works again under the original name straight after the damage, and doing so leaves
    // the copy alone.
    prefs->SetInt("PolicyAgreement", 1);
    EXPECT_EQ(FilePreferences::Open(file, kNow)->GetInt("PolicyAgreement"), 1);
    EXPECT_EQ(ReadText(prefs->DamagedFileKeptAt()), bytes);
  }
}

TEST(FilePreferences, SomethingUnreadableInTheWayIsNeverOverwritten) {
  TemporaryFolder folder;
  const auto file = folder.Path() / FilePreferences::FileName;
  // A directory under the settings file's name cannot be read as a file. The store then works in
  // memory only and reports that through WritesToFile.
  std::filesystem::create_directory(file);
  WriteText(file / "inside", "keep me");

  auto prefs = FilePreferences::Open(file, kNow);
  EXPECT_FALSE(prefs->WritesToFile());
  prefs->SetInt("PolicyAgreement", 1);
  EXPECT_EQ(prefs->GetInt("PolicyAgreement"), 1);
  EXPECT_EQ(ReadText(file / "inside"), "keep me");
}

TEST(FilePreferences, FailedWriteKeepsTheValueAndRetriesOnTheNextChange) {
  TemporaryFolder folder;
  const auto dataDir = folder.Path() / "data";
  std::filesystem::create_directory(dataDir);
  const auto file = dataDir / FilePreferences::FileName;
  auto prefs = FilePreferences::Open(file, kNow);

  // With its parent folder gone the file cannot be created, so the next change fails to save but
  // stays in memory.
  std::filesystem::remove_all(dataDir);
  prefs->SetInt("a", 1);
  EXPECT_FALSE(prefs->LastWriteSucceeded());
  EXPECT_EQ(prefs->GetInt("a"), 1);

  std::filesystem::create_directory(dataDir);
  // Only `b` changes here, yet `a` is found after reopening: the successful write also carries the
  // value that failed to save before.
  prefs->SetInt("b", 2);
  EXPECT_TRUE(prefs->LastWriteSucceeded());
  auto reopened = FilePreferences::Open(file, kNow);
  EXPECT_EQ(reopened->GetInt("a"), 1);
  EXPECT_EQ(reopened->GetInt("b"), 2);
}

TEST(FilePreferences, TextThatIsNotUtf8StillLeavesAReadableFile) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  TemporaryFolder folder;
  const auto file = folder.Path() / FilePreferences::FileName;
  auto prefs = FilePreferences::Open(file, kNow);
  prefs->SetString("fine", "caf\u00e9 \u2615 \U0001F600");
  EXPECT_EQ(runtime.State<LogBuffer>().Size(), 0u);
  // Each text is malformed UTF-8 in its own way. The first literal is split because `b` is a hex
  // digit and would otherwise be read as part of the escape.
  for (const char* bad : {"a\xff" "b", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xc0\xaf"}) {
    prefs->SetString("bad", bad);
  }
  EXPECT_EQ(runtime.State<LogBuffer>().Size(), 5u);  // each loss is logged
  EXPECT_EQ(prefs->GetString("bad"), "\xc0\xaf");   // kept exactly for the session
  prefs->SetString("bad", std::string("a\xff" "b"));
  prefs->SetInt("good", 7);
  auto reopened = FilePreferences::Open(file, kNow);
  EXPECT_TRUE(reopened->DamagedFileKeptAt().empty());
  EXPECT_EQ(reopened->GetInt("good"), 7);
  // On disk the invalid byte has become the three-byte replacement character, while the good text
  // around it and the other keys are unharmed.
  EXPECT_EQ(reopened->GetString("bad"), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(reopened->GetString("fine"), "caf\u00e9 \u2615 \U0001F600");
}

}  // namespace
}  // namespace corvanta
