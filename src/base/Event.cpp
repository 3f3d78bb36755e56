/*
 * Hands exceptions caught from event handlers to one process-wide, atomically replaceable
 * reporter; storing null brings back the standard error output.
 */
#include "base/Event.h"

#include <atomic>
#include <cstdio>

namespace corvanta {

namespace {
std::atomic<EventFailureReporter> g_reporter{nullptr};
}  // namespace

void SetEventFailureReporter(EventFailureReporter reporter) { g_reporter.store(reporter); }

namespace detail {
void ReportEventFailure(std::exception_ptr error) noexcept {
  if (EventFailureReporter reporter = g_reporter.load()) {
    // The reporter must not throw: an exception leaving this noexcept function terminates the
    // program.
    reporter(error);
    return;
  }
  // Rethrowing is the way to reach what() through an exception_ptr.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvanta: an event handler threw: %s\n", e.what());
  } catch (...) {
    std::fputs("corvanta: an event handler threw\n", stderr);
  }
}
}  // namespace detail

}  // namespace corvanta
