#pragma once
// The headless program run as a child process with pipes on its standard streams.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "AcceptedPolicy.h"

extern char** environ;

namespace corvanta::driver_test {

class HeadlessProcess {
 public:
  // `runAs` starts the program as that user (and its group), for a test run as root that needs a
  // process the file permissions apply to.
  // The data folder holds an accepted privacy policy unless `freshDevice` (see AcceptedPolicy.h).
  explicit HeadlessProcess(const std::vector<std::string>& args, std::optional<uid_t> runAs = std::nullopt,
                           bool freshDevice = false) {
    if (!freshDevice) testing_support::SeedAcceptedPolicy(args);
    // A child that has already ended must fail the test, not kill the test program.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> all{CORVANTA_HEADLESS_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (runAs) {
      const passwd* user = getpwuid(*runAs);
      const gid_t group = user != nullptr ? user->pw_gid : static_cast<gid_t>(*runAs);
      pid_ = fork();
      if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(*runAs) != 0) _exit(126);
        execve(CORVANTA_HEADLESS_EXE, argv.data(), environ);
        _exit(127);
      }
    } else if (posix_spawn(&pid_, CORVANTA_HEADLESS_EXE, &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~HeadlessProcess() {
    CloseInput();
    if (pid_ > 0 && !exitCode_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
    if (stderr_ >= 0) close(stderr_);
  }
  HeadlessProcess(const HeadlessProcess&) = delete;
  HeadlessProcess& operator=(const HeadlessProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  bool WriteLine(const std::string& line) {
    std::string bytes = line + "\n";
    return write(stdin_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  void CloseInput() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }
  // The next line of standard output, or nullopt at its end or after the timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return ReadLineFrom(stdout_, outBuffer_, timeout);
  }
  std::string ReadLine(const std::string& request) {
    WriteLine(request);
    return ReadLine().value_or("<no reply>");
  }
  // Exit code once it ended (-1 on a timeout or a signal).
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    if (exitCode_) return *exitCode_;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      DrainStderr();
      int status = 0;
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        DrainStderr();
        return *exitCode_;
      }
      usleep(10000);
    }
    return -1;
  }
  // Everything on standard error so far.
  const std::string& Stderr() {
    DrainStderr();
    return errText_;
  }

 private:
  static std::optional<std::string> ReadLineFrom(int fd, std::string& buffer, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
      if (auto nl = buffer.find('\n'); nl != std::string::npos) {
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[4096];
      ssize_t n = read(fd, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }
  void DrainStderr() {
    if (stderr_ < 0) return;
    while (true) {
      pollfd p{stderr_, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0) return;
      char chunk[4096];
      ssize_t n = read(stderr_, chunk, sizeof chunk);
      if (n <= 0) {
        close(stderr_);
        stderr_ = -1;
        return;
      }
      errText_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
  std::string outBuffer_;
  std::string errText_;
  std::optional<int> exitCode_;
};

}  // namespace corvanta::driver_test
