// Hostile driver clients against the real headless program: lines that are too long or too deep,
// requests for unbounded work, floods, silent clients and crowds. Each gets a clear error or a
// safe result, and the game goes on (or ends the normal way, with its quit save).

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "driver/HeadlessProcess.h"
#include "driver/LoopbackClient.h"
#include "driverapi/DriverRequest.h"
#include "platform/TemporaryFolder.h"

namespace corvanta::driver_test {
namespace {

using testing_support::TemporaryFolder;

DriverJson Parse(const std::string& line) {
  DriverJson j = DriverJson::parse(line, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << line.substr(0, 300);
  return j;
}

std::string DeepLine(std::size_t depth) {
  return R"({"commandName":"getClock","messageId":"deep","x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

std::string ErrorMessage(const DriverJson& reply) {
  if (!reply.contains("error")) return "<no error in " + reply.dump().substr(0, 300) + ">";
  EXPECT_EQ(reply["error"]["type"], "invalidCommand");
  return reply["error"]["message"].get<std::string>();
}

// The program on a loopback port: the port it printed.
int ListeningPort(HeadlessProcess& game) {
  std::optional<std::string> banner = game.ReadLine();
  if (!banner) return -1;
  DriverJson listening = DriverJson::parse(*banner, nullptr, false);
  return listening.is_object() ? listening["listening"].value("port", -1) : -1;
}

TEST(HostileDriverInput, LinesTooDeepOrTooLongAreRefusedNamingTheLimit) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo"});
  ASSERT_TRUE(game.Started());
  // About 200 KB nested 100 000 levels deep once overflowed the stack.
  const std::string deep = ErrorMessage(Parse(game.ReadLine(DeepLine(100000))));
  EXPECT_NE(deep.find("deeper than the limit of 64 levels"), std::string::npos) << deep;
  // Nesting inside a text is only text.
  DriverJson quoted = Parse(game.ReadLine(R"({"commandName":"getClock","x":")" + std::string(5000, '[') + "\"}"));
  EXPECT_TRUE(quoted.contains("data")) << quoted.dump().substr(0, 300);
  const std::string longLine = ErrorMessage(Parse(game.ReadLine(
      R"({"commandName":"getClock","x":")" + std::string(2 << 20, 'x') + "\"}")));
  EXPECT_NE(longLine.find("longer than the limit of 1048576 bytes"), std::string::npos) << longLine;
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"getClock"})"))["data"]["frameCount"], 0);
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_NE(game.Stderr().find("Demo: quit after 0 taps"), std::string::npos);

  // Over the port, the server survives the same line and serves the next request.
  HeadlessProcess served({"--data-dir", data.Path().string(), "--scene", "Demo", "--driver-port", "0"});
  const int port = ListeningPort(served);
  ASSERT_GT(port, 0) << served.Stderr();
  LoopbackClient client(port);
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.SendAll(DeepLine(100000) + "\n{\"commandName\":\"getClock\",\"messageId\":\"after\"}\n"));
  EXPECT_NE(ErrorMessage(Parse(client.ReadLine().value_or(""))).find("deeper than the limit"), std::string::npos);
  EXPECT_EQ(Parse(client.ReadLine().value_or(""))["messageId"], "after");
  ASSERT_TRUE(client.SendAll("{\"commandName\":\"appEvent\",\"event\":\"quit\"}\n"));
  EXPECT_EQ(Parse(client.ReadLine().value_or(""))["data"]["quit"], true);
  EXPECT_EQ(served.Wait(), 0);
}

TEST(HostileDriverInput, AdvanceTimeRefusesUnboundedWork) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo"});
  struct Case {
    std::string request;
    std::string says;
  };
  const std::vector<Case> cases = {
      // Ten frames of 1e7 s once took seconds; 1e12 s in frames of 1e11 s would take hours.
      {R"({"commandName":"advanceTime","seconds":1e8,"frame":1e7})", "at most 2678400 (31 days)"},
      {R"({"commandName":"advanceTime","seconds":1e12,"frame":1e11})", "at most 2678400 (31 days)"},
      {R"({"commandName":"advanceTime","seconds":7200,"frame":7200})", "\"frame\" must be at most 3600 seconds"},
      // Once cast infinity to an integer in its message.
      {R"({"commandName":"advanceTime","seconds":1e308})", "at most 2678400"},
      {R"({"commandName":"advanceTime","seconds":1,"frame":1e-300})", "more than 1000000 frames"},
      {R"({"commandName":"advanceTime","seconds":100000,"frame":0.01})", "more than 1000000 frames"},
      {R"({"commandName":"advanceTime","seconds":-1})", "0 or more"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorMessage(Parse(game.ReadLine(c.request)));
    EXPECT_NE(message.find(c.says), std::string::npos) << c.request << " -> " << message;
    EXPECT_EQ(message.find("-9223372036854775808"), std::string::npos) << message;
  }
  // Game time counts: at a time scale of 1000, an hour of clock is 41 days of game.
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"setTimeScale","timeScale":1000})"))["data"], 1000.0);
  const std::string scaled = ErrorMessage(Parse(game.ReadLine(R"({"commandName":"advanceTime","seconds":3600,"frame":1})")));
  EXPECT_NE(scaled.find("times the time scale 1000"), std::string::npos) << scaled;
  // Nothing ran.
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"getClock"})"))["data"]["frameCount"], 0);
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"advanceTime","seconds":2,"frame":1})"))["data"]["frames"], 2);
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileDriverInput, AStopSignalEndsALongAdvanceBetweenFramesWithTheQuitSave) {
  TemporaryFolder data;
  HeadlessProcess game({"--data-dir", data.Path().string()});
  ASSERT_TRUE(game.Started());
  // Into the first location; its record is saved on quit.
  EXPECT_EQ(Parse(game.ReadLine(R"({"commandName":"advanceTime","seconds":3,"frame":0.05})"))["data"]["frames"], 60);
  const auto saved = data.Path() / "player.data";
  std::filesystem::remove(saved);
  // The longest advance there is: a month in frames of an hour (seconds of work).
  ASSERT_TRUE(game.WriteLine(R"({"commandName":"advanceTime","messageId":"long","seconds":2678400,"frame":3600})"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(game.Pid(), SIGTERM);
  const auto signalled = std::chrono::steady_clock::now();
  DriverJson reply = Parse(game.ReadLine().value_or(""));
  EXPECT_EQ(reply["messageId"], "long");
  EXPECT_EQ(reply["data"].value("interrupted", false), true) << reply.dump();
  EXPECT_LT(reply["data"].value("frames", 744), 744);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(5));
  EXPECT_TRUE(std::filesystem::exists(saved)) << "the game ended with its quit save";

  // Stepping frames of its own, long ones: the signal does not wait for the next frame either.
  HeadlessProcess paced({"--data-dir", data.Path().string(), "--scene", "Demo", "--realtime", "--frame", "30"});
  EXPECT_TRUE(Parse(paced.ReadLine(R"({"commandName":"getClock"})")).contains("data"));
  kill(paced.Pid(), SIGTERM);
  EXPECT_EQ(paced.Wait(std::chrono::seconds(5)), 0);
  EXPECT_NE(paced.Stderr().find("Demo: quit after 0 taps"), std::string::npos);
}

TEST(HostileDriverInput, AFloodingClientIsHeldBackAndDroppedWhenItStopsReading) {
  TemporaryFolder data;
  ScopedEnvironment idle("CORVANTA_DRIVER_IDLE_SECONDS", "1");
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo", "--driver-port", "0"});
  const int port = ListeningPort(game);
  ASSERT_GT(port, 0) << game.Stderr();

  // Sends and never reads: once took the program from 11 MB to 1.2 GB in 3 s.
  std::size_t sent = 0;
  {
    LoopbackClient flood(port);
    ASSERT_TRUE(flood.Connected());
    std::string chunk;
    while (chunk.size() < (64 << 10)) chunk += R"({"commandName":"getClock","messageId":"flood"})" "\n";
    constexpr std::size_t Budget = 256u << 20;
    while (sent < Budget) {
      pollfd p{flood.Fd(), POLLOUT, 0};
      if (poll(&p, 1, 3000) <= 0 || (p.revents & (POLLERR | POLLHUP)) != 0) break;  // held back, or dropped
      ssize_t n = send(flood.Fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EAGAIN) continue;
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
  }
  EXPECT_LT(sent, std::size_t{64} << 20) << "the program kept reading what it could not serve";

  // The game is still there for the next client.
  LoopbackClient next(port);
  ASSERT_TRUE(next.Connected());
  std::optional<std::string> line;
  ASSERT_TRUE(next.SendAll("{\"commandName\":\"getClock\",\"messageId\":\"next\"}\n"));
  line = next.ReadLine(std::chrono::seconds(20));
  ASSERT_TRUE(line) << game.Stderr();
  EXPECT_EQ(Parse(*line)["messageId"], "next");
  ASSERT_TRUE(next.SendAll("{\"commandName\":\"appEvent\",\"event\":\"quit\"}\n"));
  EXPECT_EQ(Parse(next.ReadLine().value_or(""))["data"]["quit"], true);
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileDriverInput, ASecondClientHearsTheDriverIsBusyAndASilentOneIsClosed) {
  TemporaryFolder data;
  ScopedEnvironment idle("CORVANTA_DRIVER_IDLE_SECONDS", "1");
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo", "--driver-port", "0"});
  const int port = ListeningPort(game);
  ASSERT_GT(port, 0) << game.Stderr();

  LoopbackClient first(port);
  ASSERT_TRUE(first.SendAll("{\"commandName\":\"getClock\",\"messageId\":\"1\"}\n"));
  EXPECT_EQ(Parse(first.ReadLine().value_or(""))["messageId"], "1");
  {
    // Answered at once, not left waiting behind the first.
    LoopbackClient second(port);
    ASSERT_TRUE(second.Connected());
    DriverJson busy = Parse(second.ReadLine(std::chrono::seconds(5)).value_or(""));
    EXPECT_EQ(busy["error"]["type"], "couldNotPerformOperation");
    EXPECT_NE(busy["error"]["message"].get<std::string>().find("busy"), std::string::npos);
    EXPECT_TRUE(second.ClosedByPeer(std::chrono::seconds(5)));
  }
  // A client waiting for a reply is not idle, however long the command runs.
  ASSERT_TRUE(first.SendAll(R"({"commandName":"advanceTime","messageId":"2","seconds":1,"frame":1})" "\n"));
  EXPECT_EQ(Parse(first.ReadLine().value_or(""))["messageId"], "2");
  // Silent for longer than the idle time-out: told why, then closed, and the port is free again.
  DriverJson idleNotice = Parse(first.ReadLine(std::chrono::seconds(10)).value_or(""));
  EXPECT_NE(idleNotice["error"]["message"].get<std::string>().find("idle for 1 s"), std::string::npos);
  EXPECT_TRUE(first.ClosedByPeer(std::chrono::seconds(5)));

  LoopbackClient third(port);
  ASSERT_TRUE(third.SendAll("{\"commandName\":\"appEvent\",\"event\":\"quit\"}\n"));
  EXPECT_EQ(Parse(third.ReadLine().value_or(""))["data"]["quit"], true);
  EXPECT_EQ(game.Wait(), 0);
}

TEST(HostileDriverInput, SetPrefsWritesThePreferencesFileOncePerRequest) {
  TemporaryFolder data;
  // The demo scene asks nothing of the device's preferences; the file holds only what is set here.
  HeadlessProcess game({"--data-dir", data.Path().string(), "--scene", "Demo"}, std::nullopt, true);
  EXPECT_TRUE(Parse(game.ReadLine(R"({"commandName":"getClock"})")).contains("data"));
  // Every write of the file starts with a temporary file of its own name.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, data.Path().c_str(), IN_CREATE), 0);
  auto writesOfPrefs = [&] {
    int count = 0;
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
      const ssize_t n = read(watch, buffer, sizeof buffer);
      if (n <= 0) return count;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::string(event->name).starts_with("prefs.json.tmp-")) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  };

  DriverJson values = DriverJson::object();
  DriverJson keys = DriverJson::array();
  for (int i = 0; i < 2000; ++i) {
    values["key" + std::to_string(i)] = i % 2 ? DriverJson(i) : DriverJson("text" + std::to_string(i));
    keys.push_back("key" + std::to_string(i));
  }
  DriverJson set = Parse(game.ReadLine(DriverJson{{"commandName", "setPrefs"}, {"values", values}}.dump()));
  EXPECT_EQ(set["data"].size(), 2000u);
  EXPECT_EQ(writesOfPrefs(), 1);
  DriverJson deleted = Parse(game.ReadLine(DriverJson{{"commandName", "deletePrefs"}, {"keys", keys}}.dump()));
  EXPECT_TRUE(deleted["data"].empty());
  EXPECT_EQ(writesOfPrefs(), 1);
  close(watch);
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace corvanta::driver_test
