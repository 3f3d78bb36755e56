/*
 * Checks writing a file by whole replacement, reading it back and moving a damaged one aside, on
 * real files in a temporary folder made anew for each test. Contents are compared byte for byte
 * through ReadWholeFile, and the folder's full list of names shows whether a temporary file was
 * left over. One test reads from a second thread during the writes; the others provoke failures
 * and check that what stood there before survives.
 */
#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryFolder;

// Comparing the whole set of names, not just looking for the expected one, is what exposes a stray
// temporary file.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Sets up files without the code under test. The unnamed stream closes at the end of the
// statement, so the bytes are on file before the next line runs.
void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "player.data";
  Put(file, std::string(5000, 'o'));

  for (bool durable : {true, false}) {
    // The explicit length of 10 keeps the zero byte in the middle. The durable pass comes first
    // and writes 11 bytes, the other 10, so the second pass cannot succeed on what the first one
    // left.
    const std::string bytes = std::string("new\0bytes\xff", 10) + (durable ? "d" : "");
    FileResult result = WriteFileAtomically(file, bytes, durable);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(ReadWholeFile(file), bytes);  // shorter than before: nothing of the old file is left
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"player.data"});
  }
  // Empty content is a valid write: the file exists and reads as an empty string, which differs
  // from the empty optional of a failed read.
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view()));
  EXPECT_EQ(ReadWholeFile(file), "");

  const std::byte raw[] = {std::byte{1}, std::byte{0}, std::byte{2}};
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / "raw.bin", std::span<const std::byte>(raw)));
  EXPECT_EQ(ReadWholeFile(folder.Path() / "raw.bin"), std::string("\1\0\2", 3));
}

TEST(AtomicFile, AReaderSeesTheOldOrTheNewContentNeverAMix) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "prefs.json";
  // Different letters and lengths, so a shortened or mixed read equals neither string.
  const std::string a(200'000, 'a');
  const std::string b(70'000, 'b');
  // The file must exist before the reader starts, because a read that finds nothing counts as
  // torn.
  ASSERT_TRUE(WriteFileAtomically(file, a, false));

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (!done) {
      std::optional<std::string> seen = ReadWholeFile(file);
      if (!seen || (*seen != a && *seen != b)) ++torn;
      ++reads;
    }
  });
  // Starts with b, as the file already holds a, so each write changes the content.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(WriteFileAtomically(file, i % 2 ? a : b, false));
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  // Without at least one read, a torn count of zero would prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"prefs.json"});
}

TEST(AtomicFile, FailuresAreReportedAndKeepTheOldFile) {
  TemporaryFolder folder;
  // The folder does not exist.
  FileResult missing = WriteFileAtomically(folder.Path() / "no" / "such" / "file", "x");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("no/such"), std::string::npos) << missing.error;

  // A folder stands where the file should go: it is kept, and no temporary is left next to it.
  const fs::path blocked = folder.Path() / "blocked";
  fs::create_directory(blocked);
  // The file inside shows that the folder was neither emptied nor replaced.
  Put(blocked / "inside", "keep");
  FileResult overFolder = WriteFileAtomically(blocked, "x");
  EXPECT_FALSE(overFolder);
  EXPECT_FALSE(overFolder.error.empty());
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_EQ(ReadWholeFile(blocked / "inside"), "keep");
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"blocked"});

  // Joining an empty name leaves a path that ends in a separator and names no file to write.
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "", "x"));
}

TEST(AtomicFile, ReadWholeFileReportsWhyItCannotRead) {
  TemporaryFolder folder;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(folder.Path() / "absent", &error));
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
  // Cleared so that the text checked next can only come from the second call.
  error.clear();
  EXPECT_FALSE(ReadWholeFile(folder.Path(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadWholeFile(folder.Path() / "absent"));  // without an error text

  const std::string big(300'000, 'z');
  Put(folder.Path() / "big", big);
  EXPECT_EQ(ReadWholeFile(folder.Path() / "big"), big);
}

TEST(AtomicFile, DamagedFilesAreKeptAsideUnderFreeNames) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "player.data";
  Put(file, "first damage");
  // The file is moved, not copied: the result is its new path, and the old name is free for a new
  // file.
  auto kept = KeepDamagedFileAside(file, "20240131-130509");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, folder.Path() / "player.data.damaged-20240131-130509");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadWholeFile(*kept), "first damage");

  // Same second again: the earlier copy is not overwritten.
  Put(file, "second damage");
  auto again = KeepDamagedFileAside(file, "20240131-130509");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, folder.Path() / "player.data.damaged-20240131-130509-1");
  EXPECT_EQ(ReadWholeFile(*kept), "first damage");
  EXPECT_EQ(ReadWholeFile(*again), "second damage");

  // A stamp cannot move the file out of its folder.
  Put(file, "third");
  auto odd = KeepDamagedFileAside(file, "../../x");
  ASSERT_TRUE(odd);
  // Only the folder is checked here; how the odd stamp is spelled in the new name is left open.
  EXPECT_EQ(odd->parent_path(), folder.Path());

  EXPECT_FALSE(KeepDamagedFileAside(folder.Path() / "absent", "1"));
}

}  // namespace
}  // namespace corvanta
