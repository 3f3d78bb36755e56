// The desktop program as a process: screenshots through the driver port under SDL's dummy video
// driver, and a clear way out when there is no display at all.
#ifdef CORVANTA_HAS_FRONTEND

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <thread>

#include "AcceptedPolicy.h"
#include "DesktopTestSupport.h"
#include "base/AtomicFile.h"
#include "base/DateTime.h"
#include "frontend/Base64.h"
#include "persistence/SaveFileCodec.h"

// Runs the desktop program as a child process and judges it from outside, by its exit code, its
// output pipes, a loopback connection and the save it leaves. When a driver port is asked for, the
// child's first line on stdout is JSON naming the port, so a test has to read that line before it
// can connect. Pipes and socket share one line reader, whose buffer belongs to the caller and
// carries surplus bytes to the next call. Each test declares its temporary directory before the
// process, so the child is gone before the directory is removed.
extern char** environ;

namespace corvanta::frontend_test {
namespace {

using Json = nlohmann::json;

// Returns the next line without its newline, or nothing on timeout, error or end of stream; an
// unfinished line then stays in the buffer. The timeout covers the whole call, not each read. With
// "ab\ncd" in the buffer the result is "ab", and "cd" waits for the next call.
std::optional<std::string> ReadLine(int fd, std::string& buffer, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Looked at before the clock, so a line that has already arrived is returned even when the
    // time is up.
    if (auto nl = buffer.find('\n'); nl != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[65536];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// The desktop program with its own environment (others inherited unless overridden or removed).
class DesktopProcess {
 public:
  DesktopProcess(const std::vector<std::string>& args, const std::map<std::string, std::optional<std::string>>& env) {
    testing_support::SeedAcceptedPolicy(args);
    int out[2], err[2];
    // Close-on-exec keeps these four descriptors out of the child; it gets just the copies that
    // dup2 makes as 1 and 2, which do not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      // A name listed in env drops the inherited entry, whether it has a new value or not. With
      // DISPLAY mapped to nullopt, an inherited "DISPLAY=:0" is skipped here and the next loop
      // adds nothing in its place.
      if (env.count(entry.substr(0, entry.find('='))) == 0) environment.push_back(entry);
    }
    for (const auto& [name, value] : env)
      if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    // Pointers are taken once the vector is complete, because growing it could move the strings
    // and leave them dangling. The argument list below is built in the same order.
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{CORVANTA_DESKTOP_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (posix_spawn(&pid_, CORVANTA_DESKTOP_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the pipes would never report end of stream after
    // the child exits.
    close(out[1]);
    close(err[1]);
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~DesktopProcess() {
    // Once exit_ is set the child has been reaped and its pid may belong to another process, so it
    // must not be signalled.
    if (pid_ > 0 && !exit_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
    if (stderr_ >= 0) close(stderr_);
  }
  DesktopProcess(const DesktopProcess&) = delete;
  DesktopProcess& operator=(const DesktopProcess&) = delete;

  pid_t Pid() const { return pid_; }
  std::optional<std::string> ReadStdout() { return ReadLine(stdout_, outBuffer_, std::chrono::seconds(20)); }
  // Collects lines until the stream ends or 200 ms pass without a complete one, then adds whatever
  // unfinished text is left. It also works after the child has exited, since the pipe keeps what
  // was written.
  std::string ReadStderr() {
    std::string text, buffer;
    while (auto line = ReadLine(stderr_, buffer, std::chrono::milliseconds(200))) text += *line + "\n";
    return text + buffer;
  }
  // Polls 2000 times at 10 ms, about 20 s, instead of blocking on a child that hangs. Both a
  // timeout and death by a signal give -1, but a timeout leaves exit_ empty, so the destructor
  // still kills the child.
  int Wait() {
    if (exit_) return *exit_;
    for (int i = 0; i < 2000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return *exit_;
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
  std::string outBuffer_;
  std::optional<int> exit_;
};

class DriverClient {
 public:
  explicit DriverClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~DriverClient() { close(fd_); }
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;
  bool Connected() const { return connected_; }
  // Sends one request as one line and takes the next line as its reply, without comparing message
  // ids. A failed send or a missing reply gives a null value and malformed JSON a discarded one;
  // contains() is false for both, which is what the tests check.
  Json Ask(const Json& request) {
    const std::string line = request.dump() + "\n";
    // Without MSG_NOSIGNAL, writing to a connection the program has closed would raise SIGPIPE and
    // end the test run.
    if (send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return {};
    auto reply = ReadLine(fd_, buffer_, std::chrono::seconds(20));
    return reply ? Json::parse(*reply, nullptr, false) : Json();
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
};

// Most significant byte first; the caller makes sure that four bytes exist from at. The bytes 00
// 00 01 40 give 1 * 256 + 64 = 320.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(DesktopProgram, ServesScreenshotsOnTheDriverPortWithoutADisplay) {
  TempDir data;
  DesktopProcess program({"--scene", "Demo", "--driver-port", "0", "--mute", "--window", "320x560", "--data-dir",
                          data.Path().string()},
                         {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt}});
  const auto first = program.ReadStdout();
  ASSERT_TRUE(first.has_value()) << program.ReadStderr();
  const Json listening = Json::parse(*first, nullptr, false);
  ASSERT_TRUE(listening.contains("listening")) << *first;
  EXPECT_EQ(listening["listening"]["host"], "127.0.0.1");
  DriverClient client(listening["listening"]["port"].get<int>());
  ASSERT_TRUE(client.Connected());

  const Json shot = client.Ask({{"commandName", "getPNGScreenshot"}, {"messageId", "1"}});
  ASSERT_TRUE(shot.contains("data")) << shot.dump().substr(0, 400);
  EXPECT_EQ(shot["messageId"], "1");
  EXPECT_EQ(shot["data"]["width"], 320);
  EXPECT_EQ(shot["data"]["height"], 560);
  const auto png = Base64Decode(shot["data"]["png"].get<std::string>());
  // The 8 signature bytes and the 25-byte IHDR chunk make 33, so the reads at 16 and 20 below stay
  // inside the data.
  ASSERT_TRUE(png.has_value() && png->size() > 33);
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png->begin()));
  EXPECT_EQ(BigEndian32(*png, 16), 320u);  // IHDR width and height
  EXPECT_EQ(BigEndian32(*png, 20), 560u);

  // The rest of the driver is there too, and quitting ends the program cleanly.
  const Json tree = client.Ask({{"commandName", "findObject"}, {"messageId", "2"}, {"path", "//RedBox"}});
  EXPECT_EQ(tree["data"]["name"], "RedBox") << tree.dump();
  const Json quit = client.Ask({{"commandName", "appEvent"}, {"messageId", "3"}, {"event", "quit"}});
  EXPECT_EQ(quit["data"]["quit"], true);
  EXPECT_EQ(program.Wait(), 0);
}

// A stop signal ends the window's game as closing it does: the pause first, so the save takes the
// moment the player left (when the session was last seen) as the start of the time away.
TEST(DesktopProgram, AStopSignalPausesTheGameBeforeItEnds) {
  TempDir data;
  DesktopProcess program({"--driver-port", "0", "--mute", "--window", "320x560", "--data-dir", data.Path().string()},
                         {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt}});
  const auto first = program.ReadStdout();
  ASSERT_TRUE(first.has_value()) << program.ReadStderr();
  const Json listening = Json::parse(*first, nullptr, false);
  ASSERT_TRUE(listening.contains("listening")) << *first;
  DriverClient client(listening["listening"]["port"].get<int>());
  ASSERT_TRUE(client.Connected());
  bool inLocation = false;
  // The location takes time to load, so the seller is asked for up to 100 times with 100 ms
  // between tries.
  for (int i = 0; i < 100 && !inLocation; ++i) {
    inLocation = client.Ask({{"commandName", "findObject"}, {"path", "//Lines/Line1/Seller"}}).contains("data");
    if (!inLocation) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(inLocation) << "the first location never came";
  // Longer than the 1 s allowed at the end: if one time were stamped when the location came up and
  // the other at the stop, they would be over 2 s apart and the test would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));  // played a while
  kill(program.Pid(), SIGTERM);
  // The save is read only after the child has ended, so it is not caught halfway through being
  // written.
  EXPECT_EQ(program.Wait(), 0);

  const std::optional<std::string> bytes = ReadWholeFile(data.Path() / "player.data");
  ASSERT_TRUE(bytes.has_value());
  const SaveFileCodec::DecodeResult save = SaveFileCodec::Decode(*bytes);
  ASSERT_TRUE(save.contents.has_value()) << save.error;
  // The save holds each record as JSON text inside a string, so it needs a parse of its own after
  // decoding.
  const Json record = Json::parse(save.contents->data.at("LocationLevelJson_0"), nullptr, false);
  const auto away = DateTime::TryParseIso(record.value("lastGameTimeOfflineCash", std::string()));
  const auto left = DateTime::TryParseIso(record.value("lastSessionTime", std::string()));
  ASSERT_TRUE(away && left) << record.dump();
  EXPECT_LT(std::abs((*left - *away).TotalSeconds()), 1.0) << "the time away starts when the game was left";
}

TEST(DesktopProgram, WithoutADisplayExplainsHowToPlayHeadless) {
  TempDir data;
  // The x11 driver is forced while both display variables are removed, so the result does not
  // depend on the desktop the tests run on.
  DesktopProcess program({"--scene", "Demo", "--mute", "--data-dir", data.Path().string()},
                         {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_EQ(program.Wait(), 3);
  const std::string message = program.ReadStderr();
  EXPECT_NE(message.find("corvanta_headless"), std::string::npos) << message;
  EXPECT_NE(message.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << message;
}

}  // namespace
}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
