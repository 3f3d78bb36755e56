/*
 * Wraps a JSON body and converts its members only when a handler asks for them. Each
 * Require/Optional pair shares one private reader for its type, and these readers look the member
 * up through Find. Find settles whether an absent member is an error, then the reader checks the
 * type, and both report through Fail, which throws. The body is not changed by any method here, so
 * reads can come in any order and be repeated.
 */
#pragma once
// One parsed request line with typed access to its fields. A missing or mistyped field is an
// invalidCommand error naming the field, so a handler never reads a value it did not check.
// Header-only, so a game folder can register commands without linking the driver.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "driverapi/DriverError.h"

namespace corvanta {

// Ordered, so replies keep their members in the order they were written.
using DriverJson = nlohmann::ordered_json;

class DriverRequest {
 public:
  DriverRequest() = default;
  explicit DriverRequest(DriverJson body) : body_(std::move(body)) {}

  const DriverJson& Body() const { return body_; }
  // Does not go through Find: a missing name gives an empty string. The body must be an object,
  // because value() otherwise throws the JSON library's own type error instead of a DriverError.
  std::string CommandName() const { return body_.value("commandName", std::string()); }
  // True for a member that is null, although the Optional readers treat that as absent.
  bool Has(std::string_view field) const { return body_.is_object() && body_.contains(field); }

  // value() cannot meet an empty optional: with required set, Find throws before the reader could
  // return nullopt.
  std::string RequireString(std::string_view field) const { return String(field, true).value(); }
  std::optional<std::string> OptionalString(std::string_view field) const { return String(field, false); }

  std::int64_t RequireInt(std::string_view field) const { return Int(field, true).value(); }
  std::optional<std::int64_t> OptionalInt(std::string_view field) const { return Int(field, false); }

  double RequireNumber(std::string_view field) const { return Number(field, true).value(); }
  std::optional<double> OptionalNumber(std::string_view field) const { return Number(field, false); }

  bool RequireBool(std::string_view field) const { return Bool(field, true).value(); }
  std::optional<bool> OptionalBool(std::string_view field) const { return Bool(field, false); }

  [[noreturn]] static void Fail(std::string_view field, std::string_view expected) {
    throw DriverError(DriverErrorType::invalidCommand,
                      "field \"" + std::string(field) + "\" " + std::string(expected));
  }

 private:
  const DriverJson* Find(std::string_view field, bool required) const {
    // A body that is not an object fails even for an optional field.
    if (!body_.is_object()) Fail(field, "is missing");
    auto it = body_.find(field);
    if (it == body_.end() || it->is_null()) {
      if (required) Fail(field, "is missing");
      return nullptr;
    }
    return &*it;
  }
  std::optional<std::string> String(std::string_view field, bool required) const {
    const DriverJson* v = Find(field, required);
    if (v == nullptr) return std::nullopt;
    if (!v->is_string()) Fail(field, "must be a string");
    return v->get<std::string>();
  }
  std::optional<std::int64_t> Int(std::string_view field, bool required) const {
    const DriverJson* v = Find(field, required);
    if (v == nullptr) return std::nullopt;
    // Tested first because is_number_integer is also true for unsigned values.
    // 9223372036854775808, one above the int64 maximum, is refused here instead of wrapping to a
    // negative number.
    if (v->is_number_unsigned()) {
      if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Fail(field, "is out of range");
      }
      return static_cast<std::int64_t>(v->get<std::uint64_t>());
    }
    if (v->is_number_integer()) return v->get<std::int64_t>();
    // A whole number written as 3.0 is still a whole number.
    if (v->is_number_float()) {
      double d = v->get<double>();
      // Below 9.0e15 a double still holds every whole number exactly, and the cast cannot
      // overflow. So 3.0 gives 3, while 3.5 and 1e16 end in the error below.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    }
    Fail(field, "must be an integer");
  }
  std::optional<double> Number(std::string_view field, bool required) const {
    const DriverJson* v = Find(field, required);
    if (v == nullptr) return std::nullopt;
    if (!v->is_number()) Fail(field, "must be a number");
    return v->get<double>();
  }
  std::optional<bool> Bool(std::string_view field, bool required) const {
    const DriverJson* v = Find(field, required);
    if (v == nullptr) return std::nullopt;
    if (!v->is_boolean()) Fail(field, "must be true or false");
    return v->get<bool>();
  }

  // An empty object, not null, so on a default-constructed request the Optional readers return
  // nullopt instead of failing.
  DriverJson body_ = DriverJson::object();
};

}  // namespace corvanta
