#pragma once
// The failure a driver command reports instead of data. Thrown by command handlers and turned into
// an error reply by the driver; never escapes into game code.

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvanta {

enum class DriverErrorType {
  objectNotFound,
  propertyNotFound,
  componentNotFound,
  invalidCommand,
  invalidPath,
  couldNotPerformOperation,
};

inline std::string_view DriverErrorTypeName(DriverErrorType type) {
  switch (type) {
    case DriverErrorType::objectNotFound: return "objectNotFound";
    case DriverErrorType::propertyNotFound: return "propertyNotFound";
    case DriverErrorType::componentNotFound: return "componentNotFound";
    case DriverErrorType::invalidCommand: return "invalidCommand";
    case DriverErrorType::invalidPath: return "invalidPath";
    case DriverErrorType::couldNotPerformOperation: return "couldNotPerformOperation";
  }
  return "couldNotPerformOperation";
}

class DriverError : public std::runtime_error {
 public:
  DriverError(DriverErrorType type, const std::string& message) : std::runtime_error(message), type_(type) {}
  DriverErrorType Type() const { return type_; }

 private:
  DriverErrorType type_;
};

}  // namespace corvanta
