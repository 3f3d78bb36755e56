/*
 * Keeps one runtime's tally of save results, which the static methods update and read through
 * State().
 */
#include "platform/SaveReport.h"

#include "engine/Runtime.h"

namespace corvanta {

namespace {

struct SaveReportState {
  std::uint64_t count = 0;
  bool lastFailed = false;
  std::optional<SaveReport::Failure> lastFailure;
};

SaveReportState& State() { return Runtime::Current().State<SaveReportState>(); }

}  // namespace

// The last failure's details stay. After a failure and then a success, Count() is 2, LastFailed()
// is false and LastFailure() still has sequence 1.
void SaveReport::Succeeded() {
  SaveReportState& state = State();
  ++state.count;
  state.lastFailed = false;
}

void SaveReport::Failed(std::string message, std::string cause) {
  SaveReportState& state = State();
  ++state.count;
  state.lastFailed = true;
  state.lastFailure = Failure{state.count, std::move(message), std::move(cause)};
}

std::uint64_t SaveReport::Count() { return State().count; }
bool SaveReport::LastFailed() { return State().lastFailed; }
const std::optional<SaveReport::Failure>& SaveReport::LastFailure() { return State().lastFailure; }

}  // namespace corvanta
