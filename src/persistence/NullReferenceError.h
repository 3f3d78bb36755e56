#pragma once
// Programming errors of the data store (a null key, no current record) fail with this error and a
// fixed message, so a caller bug surfaces at once instead of silently reading defaults.

#include <stdexcept>
#include <string>
#include <string_view>

namespace corvanta {

class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(const std::string& message) : std::logic_error(message) {}
};

namespace detail {
inline constexpr const char* KeyCannotBeNull = "Key can't be null";

// A key is "null" when the view has no data at all (a default-constructed std::string_view);
// an empty text "" is a valid key.
inline void RequireKey(std::string_view key) {
  if (key.data() == nullptr) throw NullReferenceError(KeyCannotBeNull);
}
}  // namespace detail

}  // namespace corvanta
