#pragma once
// Game code that the engine calls (a component's callback, a timed sequence, a repeating timer, a
// tap, an event handler) may throw. The exception ends that call only: it is logged with the
// callback, the component's type and its object's path, and the engine goes on with the next
// call, so one faulty component cannot stop the frame, the other components or the saves.

#include <exception>
#include <string>
#include <string_view>

namespace corvanta {

class Component;

// "<type> on <object path>: <callback> threw: <what>", as an error of the log. `component` may be
// null (a timer or sequence without an owner).
void ReportCallbackError(std::string_view callback, const Component* component, std::exception_ptr error) noexcept;
// The exception's text ("unknown exception" for one that is not a std::exception).
std::string DescribeException(const std::exception_ptr& error);

// Runs `call`; an exception from it is reported and ends it.
template <typename Call>
void Guarded(std::string_view callback, const Component* component, Call&& call) noexcept {
  try {
    call();
  } catch (...) {
    ReportCallbackError(callback, component, std::current_exception());
  }
}

}  // namespace corvanta
