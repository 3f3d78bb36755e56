/*
 * Runs the headless program as a real child process and checks what can be seen from outside:
 * reply lines, standard error, exit codes and files left in a temporary data folder. Requests are
 * single lines of JSON, sent through the child's standard input or over a TCP connection, and the
 * replies come back the same way. Most tests start the program, exchange a few requests, bring
 * about its end by closed input, a quit request or a signal, and then wait for the exit code.
 * Start-up failures are tested by waiting at once and searching standard error. The last test
 * calls the option parser directly, without a child.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "driver/HeadlessOptions.h"
#include "driver/HeadlessProcess.h"
#include "driverapi/DriverRequest.h"
#include "platform/TemporaryFolder.h"

namespace corvanta::driver_test {
namespace {

using testing_support::TemporaryFolder;

// Parsing runs with exceptions off, so bad text gives a discarded value. That is recorded as a
// failure with the line shown, and the calling test carries on.
DriverJson Parse(const std::string& line) {
  DriverJson j = DriverJson::parse(line, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << line;
  return j;
}

// Construction does not report a failed connect by itself; the result is kept for Connected(),
// which a test asserts before it sends.
class Loopback {
 public:
  explicit Loopback(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Loopback() { close(fd_); }
  bool Connected() const { return connected_; }
  // MSG_NOSIGNAL makes a closed peer an error result instead of a SIGPIPE. There is no loop, so a
  // partial send fails too. The assertion returns from Send only, not from the test that called
  // it.
  void Send(const std::string& bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size()); }
  std::optional<std::string> ReadLine() {
    while (true) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        // Bytes after the newline stay buffered. When two replies arrive in one chunk, the second
        // call returns the second one without touching the socket.
        buffer_.erase(0, nl + 1);
        return line;
      }
      pollfd p{fd_, POLLIN, 0};
      // The 20 seconds apply to each wait for more bytes, so a line arriving in pieces can take
      // longer in all.
      if (poll(&p, 1, 20000) <= 0) return std::nullopt;
      char chunk[4096];
      ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
};

TEST(HeadlessProgram, PlaysOverStandardInputAndEndsCleanlyAtEndOfInput) {
  // Declared before the process, so it is destroyed after it and the folder outlives the program
  // using it.
  TemporaryFolder data;
  {
    HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo"});
    ASSERT_TRUE(game.Started());
    DriverJson found = Parse(game.ReadLine(R"({"commandName":"findObject","messageId":"1","path":"//TapButton"})"));
    EXPECT_EQ(found["messageId"], "1");
    EXPECT_EQ(found["data"]["path"], "/Demo/Canvas/TapButton");
    // The id goes back into the next request without quotes, as a JSON number, so the tap
    // addresses the very object that the search found.
    const std::string id = std::to_string(found["data"]["id"].get<std::int64_t>());
    EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"tapElement","messageId":"2","id":)" + id + "}"))["data"]["reached"],
              true);
    // Rubbish in between gets its error and the game goes on.
    EXPECT_EQ(Parse(game.ReadLine("this is not json"))["error"]["type"], "invalidCommand");
    EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"getText","messageId":"3","path":"//Counter"})"))["data"],
              "Taps: 1");
    // The child's own copy of this pipe end closed at exec through O_CLOEXEC, so closing ours is
    // what lets the program read end of input.
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
    // The game got its quit notice, as when a player closes it.
    EXPECT_NE(game.Stderr().find("Demo: quit after 1 taps"), std::string::npos) << game.Stderr();
  }
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.json"));
  // The next start finds the preferences the first one kept.
  HeadlessProcess again({"--data-dir", data.Path().string(), "--scene", "Demo"});
  EXPECT_EQ(Parse(again.ReadLine(R"({"commandName":"getText","path":"//Counter"})"))["data"], "Taps: 1");
  again.CloseInput();
  EXPECT_EQ(again.Wait(), 0);
}

TEST(HeadlessProgram, ServesOneClientAtATimeOnALoopbackPort) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo", "--driver-port", "0"});
  ASSERT_TRUE(game.Started());
  // Port 0 leaves the choice to the system, so the real number is known only from this first
  // output line, which must be read before connecting.
  std::optional<std::string> banner = game.ReadLine();
  ASSERT_TRUE(banner) << game.Stderr();
  DriverJson listening = Parse(*banner)["listening"];
  EXPECT_EQ(listening["host"], "127.0.0.1");
  const int port = listening["port"];
  {
    Loopback client(port);
    ASSERT_TRUE(client.Connected());
    // Two requests in one packet, the second cut in half across two sends.
    client.Send("{\"commandName\":\"tapElement\",\"messageId\":\"a\",\"path\":\"//RedBox\"}\n{\"commandName\":\"get");
    // The halves join into one getText request. It ends in a carriage return and newline, so that
    // line ending must be accepted as well. The tap before it has already counted, hence "Taps:
    // 1".
    client.Send("Text\",\"messageId\":\"b\",\"path\":\"//Counter\"}\r\n");
    EXPECT_EQ(Parse(client.ReadLine().value_or(""))["messageId"], "a");
    DriverJson text = Parse(client.ReadLine().value_or(""));
    EXPECT_EQ(text["messageId"], "b");
    EXPECT_EQ(text["data"], "Taps: 1");
  }
  // The next client is served once the first has gone; quitting ends the program after the reply.
  Loopback second(port);
  ASSERT_TRUE(second.Connected());
  // Standard input is still open here, so the end comes from this request and not from end of
  // input.
  second.Send("{\"commandName\":\"appEvent\",\"messageId\":\"q\",\"event\":\"quit\"}\n");
  EXPECT_EQ(Parse(second.ReadLine().value_or(""))["data"]["quit"], true);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_NE(game.Stderr().find("Demo: quit after 1 taps"), std::string::npos);
}

TEST(HeadlessProgram, StopSignalEndsTheGameWithItsQuitNotice) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo"});
  // The reply proves the program is up and serving before the signal goes out. A SIGTERM during
  // start-up could end it by the default action, and Wait would then give -1 instead of 0.
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"getClock"})"))["data"]["frameCount"], 0);
  kill(game.Pid(), SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_NE(game.Stderr().find("Demo: quit after 0 taps"), std::string::npos);
}

TEST(HeadlessProgram, StartsInTheGamesFirstSceneByDefault) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string()});
  DriverJson tree = Parse(game.ReadLine(R"({"commandName":"getTree","depth":0})"))["data"];
  ASSERT_FALSE(tree["scenes"].empty()) << tree.dump();
  EXPECT_EQ(tree["scenes"][0]["buildIndex"], 0);
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HeadlessProgram, RealtimeStepsFramesOfItsOwn) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo", "--realtime", "--frame", "0.01"});
  const std::int64_t first = Parse(game.ReadLine(R"({"commandName":"getClock"})"))["data"]["frameCount"];
  // 0.3 seconds at 0.01 seconds a frame is about 30 frames, but the check asks only for an
  // increase, so a slow machine still passes.
  usleep(300000);
  const std::int64_t later = Parse(game.ReadLine(R"({"commandName":"getClock"})"))["data"]["frameCount"];
  EXPECT_GT(later, first);
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HeadlessProgram, BadCommandLinesAreRefusedWithTheReason) {
  TemporaryFolder data;
  const std::string dir = data.Path().string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "argument was not expected: --bogus"},
      {{"stray"}, "argument was not expected: stray"},
      {{"--seed"}, "--seed: 1 required N missing"},
      {{"--seed", "-3"}, "--seed: needs a whole number 0 or more, not '-3'"},
      {{"--driver-port", "70000"}, "--driver-port: needs a port 0 to 65535, not '70000'"},
      {{"--frame", "0"}, "--frame: needs seconds more than 0"},
      {{"--realtime=yes"}, "realtime was given a disallowed flag override"},
      {{"--data-dir", dir, "--scene", "Nowhere"}, "unknown scene 'Nowhere' (scenes: "},
  };
  for (const auto& [args, message] : cases) {
    HeadlessProcess game(args);
    // Wait drains standard error once more after the exit, so the complete message is there for
    // the search below. The failure label takes the first argument, so each case needs at least
    // one.
    EXPECT_EQ(game.Wait(), 2) << args[0];
    EXPECT_NE(game.Stderr().find(message), std::string::npos) << game.Stderr();
  }
  HeadlessProcess help({"--help"});
  std::string text;
  for (int line = 0; line < 3; ++line) text += help.ReadLine().value_or("") + "\n";
  EXPECT_NE(text.find("Usage: corvanta_headless [OPTIONS]"), std::string::npos) << text;
  EXPECT_EQ(help.Wait(), 0);
}

// Every design file is checked before the first scene; a bad one stops the start with exit code 1
// and each problem named by file and field. Several bad files are told in one run.
TEST(HeadlessProgram, BadDesignDataStopsTheStartNamingTheFileAndField) {
  using Edit = std::function<void(DriverJson&)>;
  struct FileEdit {
    std::string file;
    Edit edit;
  };
  // One rename should give two findings: the new name is unknown and the old one is missing. That
  // is why these cases expect a pair of messages.
  auto renameField = [](DriverJson& object, const std::string& from, const std::string& to) {
    object[to] = object[from];
    object.erase(from);
  };
  const FileEdit linePrice{"locations/location_3.json", [](DriverJson& d) { d["lines"][0]["linePrice"] = -5; }};
  const FileEdit multiplier{"boosters.json", [&](DriverJson& d) { renameField(d["sale"][0], "isMultiplier", "isMultiplyer"); }};
  const FileEdit price{"boosters.json", [&](DriverJson& d) { renameField(d["sale"][1], "hardPrice", "hardPrise"); }};
  const FileEdit manager{"managers/speed.json", [](DriverJson& d) { d["baseBoost"] = "fast"; }};
  const FileEdit package{"shop.json", [&](DriverJson& d) { renameField(d["packages"][0], "days", "dayz"); }};
  // All edits go into the same copy of the assets, and each text in `named` must appear somewhere
  // in standard error, in no set order.
  struct Case {
    std::vector<FileEdit> edits;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {{linePrice}, {"location_3.json: lines[0].linePrice: must be at least 0, found -5"}},
      {{multiplier}, {"boosters.json: sale[0].isMultiplyer: unknown field", "boosters.json: sale[0].isMultiplier: missing"}},
      {{price}, {"boosters.json: sale[1].hardPrise: unknown field", "boosters.json: sale[1].hardPrice: missing"}},
      {{manager}, {"managers/speed.json: baseBoost: expected a number, found the text \"fast\""}},
      {{package}, {"shop.json: packages[0].dayz: unknown field", "shop.json: packages[0].days: missing"}},
      {{linePrice, multiplier, manager}, {"location_3.json: lines[0].linePrice", "sale[0].isMultiplyer", "speed.json: baseBoost"}},
  };
  for (const Case& c : cases) {
    TemporaryFolder data;
    TemporaryFolder assets;
    // Each case gets a fresh copy, so an edit neither touches the source assets nor carries over
    // to the next case.
    std::filesystem::copy(CORVANTA_ASSET_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    for (const FileEdit& edit : c.edits) {
      const auto file = assets.Path() / edit.file;
      std::ifstream in(file);
      DriverJson design = DriverJson::parse(in);
      in.close();
      edit.edit(design);
      // The temporary stream is closed at the end of this statement, so the file is complete
      // before another edit or the program reads it.
      std::ofstream(file, std::ios::trunc) << design.dump(2);
    }
    // The child receives the environment as it stands when the constructor starts it, so this must
    // come first. Removing the variable afterwards does not affect the running child.
    setenv("CORVANTA_ASSET_DIR", assets.Path().c_str(), 1);
    HeadlessProcess game({"--data-dir", data.Path().string()});
    unsetenv("CORVANTA_ASSET_DIR");
    EXPECT_EQ(game.Wait(), 1) << c.named.front();
    for (const std::string& named : c.named) EXPECT_NE(game.Stderr().find(named), std::string::npos) << game.Stderr();
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "player.data")) << "nothing is played or saved on bad data";
  }
}

TEST(HeadlessOptions, ReadsEveryOptionInBothSpellings) {
  std::string error;
  auto options = HeadlessOptions::Parse({"--scene=Demo", "--data-dir", "/tmp/x", "--driver-port=0", "--seed", "42",
                                         "--frame=0.5", "--realtime"},
                                        &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->scene, "Demo");
  EXPECT_EQ(options->dataDir, "/tmp/x");
  EXPECT_EQ(options->driverPort, 0);
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->frameSeconds, 0.5);
  EXPECT_TRUE(options->realtime);
  auto defaults = HeadlessOptions::Parse({}, &error);
  ASSERT_TRUE(defaults);
  // An unset port differs from port 0, which was parsed above as a real value.
  EXPECT_FALSE(defaults->driverPort);
  // 1/60 has no exact binary form, so this comparison allows a tiny rounding difference, while 0.5
  // above is exact.
  EXPECT_DOUBLE_EQ(defaults->frameSeconds, 1.0 / 60.0);
}

}  // namespace
}  // namespace corvanta::driver_test
