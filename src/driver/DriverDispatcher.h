#pragma once
// Turns one request line into one reply line: parses it, finds the command, runs it and wraps its
// data or its error. Nothing a client sends can stop the dispatcher from serving the next line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driverapi/DriverCommandRegistry.h"
#include "driverapi/DriverRequest.h"

namespace corvanta {

class DriverDispatcher {
 public:
  // Checked before a line is parsed: a longer line or a deeper nesting is answered with an
  // invalidCommand error naming the limit. Requests are short and flat; the limits only keep a
  // hostile line from exhausting the memory or the stack.
  static constexpr std::size_t MaxLineBytes = 1 << 20;
  static constexpr int MaxNestingDepth = 64;

  // Registries are searched in order; the first that knows a command runs it.
  explicit DriverDispatcher(std::vector<const DriverCommandRegistry*> registries) : registries_(std::move(registries)) {}

  std::string HandleLine(std::string_view line) const { return ToLine(Handle(line)); }
  DriverJson Handle(std::string_view line) const;

  // The request of a line, or the DriverError (invalidCommand) it deserves.
  static DriverRequest ParseLine(std::string_view line);
  // Why the line may not even be parsed (too long, nested too deep), or nothing.
  static std::optional<std::string> CheckLimits(std::string_view line);
  static DriverJson ErrorReply(const DriverJson& request, DriverErrorType type, const std::string& message);
  static std::string ToLine(const DriverJson& reply);

 private:
  std::vector<const DriverCommandRegistry*> registries_;
};

}  // namespace corvanta
