/*
 * Checks where the game keeps its files: how the folder is chosen, opened and handed to the rest
 * of the program. Choosing is a pure decision over a command line value, an environment function
 * and a platform default, so it is tested with made-up paths that need not exist. Opening and
 * naming files work on a real temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/Runtime.h"
#include "platform/DataDirectory.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using testing_support::TemporaryFolder;

// Tells a variable that is missing from one that is set but empty, a difference the rows below
// depend on. The map is moved into the function, so it lives as long as the function does.
DataDirectory::Environment FakeEnvironment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDirectory, ChoiceFollowsTheOrderOfPrecedence) {
  struct Case {
    const char* label;
    std::optional<std::filesystem::path> commandLine;
    std::map<std::string, std::string> env;
    std::optional<std::filesystem::path> platformDefault;
    std::optional<std::filesystem::path> expected;
  };
  // Each row drops the winner of an earlier one to reveal the next in line. Empty values count as
  // unset, and a relative XDG path is passed over in favour of HOME. The folder name corvanta is
  // added only under XDG and HOME; the other sources are used as given.
  const std::vector<Case> cases = {
      {"command line wins", "/cli", {{"CORVANTA_DATA_DIR", "/env"}, {"HOME", "/home/p"}}, "/sdl", "/cli"},
      {"environment next", std::nullopt, {{"CORVANTA_DATA_DIR", "/env"}, {"HOME", "/home/p"}}, "/sdl", "/env"},
      {"empty command line is unset", "", {{"CORVANTA_DATA_DIR", "/env"}}, std::nullopt, "/env"},
      {"desktop folder before XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}}, "/sdl", "/sdl"},
      {"XDG data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, std::nullopt, "/xdg/corvanta"},
      {"empty variable is unset", std::nullopt, {{"CORVANTA_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, std::nullopt,
       "/xdg/corvanta"},
      {"relative XDG is ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}, std::nullopt,
       "/home/p/.local/share/corvanta"},
      {"home fallback", std::nullopt, {{"HOME", "/home/p"}}, std::nullopt, "/home/p/.local/share/corvanta"},
      {"nothing to go on", std::nullopt, {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    auto chosen = DataDirectory::Choose(c.commandLine, FakeEnvironment(c.env), c.platformDefault, &error);
    EXPECT_EQ(chosen, c.expected);
    // An error text appears exactly when no folder was found.
    EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
  }
}

TEST(DataDirectory, OpenCreatesMissingFoldersAndRefusesAFile) {
  TemporaryFolder folder;
  std::string error;
  auto dir = DataDirectory::Open(folder.Path() / "a" / "b", &error);
  ASSERT_TRUE(dir) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b"));
  EXPECT_TRUE(dir->Path().is_absolute());

  std::ofstream(folder.Path() / "plain") << "x";
  EXPECT_FALSE(DataDirectory::Open(folder.Path() / "plain", &error));
  EXPECT_NE(error.find("plain"), std::string::npos);
  // No folder can be created beneath a plain file, so this fails as well.
  EXPECT_FALSE(DataDirectory::Open(folder.Path() / "plain" / "below", &error));
}

// A file name must be a single plain component. Separators of both kinds, dot names and absolute
// paths give no path at all, instead of one that has been cleaned up.
TEST(DataDirectory, FileNamesCannotLeaveTheFolder) {
  TemporaryFolder folder;
  auto dir = DataDirectory::Open(folder.Path());
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir->File("player.data"), dir->Path() / "player.data");
  for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b"}) {
    EXPECT_FALSE(dir->File(bad)) << bad;
  }
  // The explicit length keeps the zero byte in the string; built from the literal alone it would
  // end after the a and be a valid name.
  EXPECT_FALSE(dir->File(std::string("a\0b", 3)));
}

TEST(DataDirectory, CurrentBelongsToTheRuntime) {
  TemporaryFolder folder;
  Runtime runtime;
  RuntimeScope scope(runtime);
  EXPECT_EQ(DataDirectory::Current(), nullptr);
  DataDirectory::SetCurrent(DataDirectory::Open(folder.Path()));
  ASSERT_NE(DataDirectory::Current(), nullptr);
  EXPECT_EQ(DataDirectory::Current()->Path(), std::filesystem::absolute(folder.Path()).lexically_normal());
  // The second runtime becomes current and has no folder of its own, although the first one's is
  // still set.
  Runtime other;
  RuntimeScope otherScope(other);
  EXPECT_EQ(DataDirectory::Current(), nullptr);
}

}  // namespace
}  // namespace corvanta
