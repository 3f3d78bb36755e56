#pragma once
// The main-thread loop of a driven game. Driven (the default): the game stands still between
// requests and moves only through advanceTime. Realtime: it steps frames of its own at their real
// pace and serves requests between them. Either way it ends on end of input, on appEvent quit or
// when the stop flag is raised, and the game then gets its application-quit notice.

#include <atomic>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class Driver;
class Engine;

class DriverHost {
 public:
  DriverHost(Engine& engine, Driver& driver, DriverLineQueue& queue) : engine_(engine), driver_(driver), queue_(queue) {}

  // `frameSeconds` is the length of a realtime frame. `stop` (may be null) is polled between
  // requests and frames; a signal handler can raise it. Whatever way the loop ends (a fault
  // included, which then goes on to the caller), the game gets its quit notice and saves.
  void Run(bool realtime, double frameSeconds, const std::atomic<bool>* stop);

  // One request: its reply goes where the line came from.
  void Serve(const DriverIncomingLine& line);
  std::size_t Served() const { return served_; }

 private:
  bool Stopping(const std::atomic<bool>* stop) const;
  void RunLoop(bool realtime, double frameSeconds, const std::atomic<bool>* stop);
  void Finish();

  Engine& engine_;
  Driver& driver_;
  DriverLineQueue& queue_;
  std::size_t served_ = 0;
};

}  // namespace corvanta
