#pragma once
// How the saves of the local file went, one per game. A failed save must not show only in the log:
// the driver's pause and quit replies, the desktop's notice and the programs' exit codes read it.

#include <cstdint>
#include <optional>
#include <string>

namespace corvanta {

class SaveReport {
 public:
  // What a program returns when its last save failed.
  static constexpr int FailedExitCode = 4;

  struct Failure {
    std::uint64_t sequence = 0;  // the Count() that this failure made
    std::string message;         // for the log and the driver: what failed and why
    std::string cause;           // for the player: short, without paths
  };

  static void Succeeded();
  static void Failed(std::string message, std::string cause);

  // Saves reported so far, successes and failures.
  static std::uint64_t Count();
  // Whether the latest save reported failed.
  static bool LastFailed();
  static const std::optional<Failure>& LastFailure();
};

}  // namespace corvanta
