#include "driver/DriverHost.h"

#include <algorithm>
#include <chrono>

#include "driver/Driver.h"
#include "driver/DriverDispatcher.h"
#include "engine/Engine.h"

namespace corvanta {

bool DriverHost::Stopping(const std::atomic<bool>* stop) const {
  // The game may also end itself (a quit button): then there is nothing left to drive.
  return driver_.QuitRequested() || engine_.HasQuit() || (stop != nullptr && stop->load());
}

void DriverHost::Serve(const DriverIncomingLine& line) {
  // Its client has gone (or stopped reading and was dropped): nobody waits for what it asked.
  if (line.reply && !line.reply->Connected()) return;
  std::string reply;
  if (line.overlong) {
    reply = DriverDispatcher::ToLine(DriverDispatcher::ErrorReply(
        nullptr, DriverErrorType::invalidCommand,
        "the line is longer than the limit of " + std::to_string(DriverDispatcher::MaxLineBytes) +
            " bytes and was dropped"));
  } else {
    reply = driver_.HandleLine(line.text);
  }
  if (line.reply) line.reply->WriteLine(reply);
  ++served_;
}

void DriverHost::Run(bool realtime, double frameSeconds, const std::atomic<bool>* stop) {
  try {
    RunLoop(realtime, frameSeconds, stop);
  } catch (...) {
    // A fault outside the game's callbacks: the game still gets its quit notice (and saves).
    Finish();
    throw;
  }
}

void DriverHost::RunLoop(bool realtime, double frameSeconds, const std::atomic<bool>* stop) {
  using Clock = std::chrono::steady_clock;
  // A long advanceTime looks at the stop request between its frames, not only at its end.
  driver_.SetStopFlag(stop);
  if (!realtime) {
    while (!Stopping(stop)) {
      std::optional<DriverIncomingLine> line = queue_.WaitPop(std::chrono::milliseconds(100));
      if (line) Serve(*line);
      else if (queue_.Drained()) break;
    }
    Finish();
    return;
  }

  // Fixed-length frames at their real pace: the game's results stay those of a driven run with
  // the same frames; only the wall-clock pacing is real. A host that falls behind does not race
  // to catch up.
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
  auto deadline = Clock::now();
  while (!Stopping(stop)) {
    while (std::optional<DriverIncomingLine> line = queue_.TryPop()) {
      Serve(*line);
      if (Stopping(stop)) break;
    }
    if (Stopping(stop) || queue_.Drained()) break;
    engine_.Step(frameSeconds);
    deadline += frame;
    const auto now = Clock::now();
    if (deadline < now - 4 * frame) deadline = now;
    // Until the next frame: requests are served as they come, and a stop request is seen within a
    // tenth of a second however long the frames are.
    while (!Stopping(stop) && Clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (std::optional<DriverIncomingLine> line =
              queue_.WaitPop(std::clamp(left, std::chrono::milliseconds(1), std::chrono::milliseconds(100)))) {
        Serve(*line);
      } else if (queue_.Drained()) {
        break;
      }
    }
  }
  Finish();
}

void DriverHost::Finish() {
  // appEvent quit has already closed the game; every other way out (end of input, a stop signal)
  // closes it here, so the game pauses and saves as it does when the player closes it.
  engine_.CloseApplication();
}

}  // namespace corvanta
