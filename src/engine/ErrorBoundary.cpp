/*
 * Turns a caught exception into one error line of the log. The report is built and sent inside a
 * try of its own, so a failure while reporting falls back to stderr and cannot leave the noexcept
 * function.
 */
#include "engine/ErrorBoundary.h"

#include <cstdio>

#include "engine/Component.h"
#include "engine/CustomDebug.h"
#include "engine/SceneObject.h"

namespace corvanta {

std::string DescribeException(const std::exception_ptr& error) {
  try {
    // Rethrowing is how the type is recovered; `error` must hold an exception.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void ReportCallbackError(std::string_view callback, const Component* component, std::exception_ptr error) noexcept {
  try {
    std::string where;
    if (component != nullptr) where = component->TypeName() + " on " + component->Object().Path() + ": ";
    CustomDebug::Error(where + std::string(callback) + " threw: " + DescribeException(error), LogColor::Red,
                       LogType_::General);
  } catch (...) {
    // Even the report failed (no memory): say so the plain way and go on.
    std::fputs("corvanta: a callback threw and could not be reported\n", stderr);
  }
}

}  // namespace corvanta
