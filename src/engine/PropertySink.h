#pragma once
// Where a component writes its driver-readable fields (name -> value) for getProperty/getTree:
// typed setters, so a component's code never needs the JSON library. The driver reads the values
// as JSON.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace corvanta {

class PropertySink {
 public:
  PropertySink();
  ~PropertySink();
  PropertySink(const PropertySink&) = delete;
  PropertySink& operator=(const PropertySink&) = delete;

  // A later Set of the same name replaces the earlier value.
  template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
  void Set(std::string_view name, T value) {
    if constexpr (std::is_enum_v<T>) {
      SetInteger(name, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      SetBool(name, value);
    } else if constexpr (std::is_floating_point_v<T>) {
      SetNumber(name, static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
      SetInteger(name, static_cast<std::int64_t>(value));
    } else {
      SetUnsigned(name, static_cast<std::uint64_t>(value));
    }
  }
  void Set(std::string_view name, std::string_view text);
  void Set(std::string_view name, const char* text) { Set(name, std::string_view(text)); }
  void Set(std::string_view name, const std::string& text) { Set(name, std::string_view(text)); }
  // A list of numbers (a position, a rectangle, a colour).
  void Set(std::string_view name, std::initializer_list<double> numbers);
  void Set(std::string_view name, const std::vector<double>& numbers);
  void Set(std::string_view name, const std::vector<int>& numbers);
  void Set(std::string_view name, const std::vector<std::string>& texts);
  // Named flags, as an object of true and false.
  void Set(std::string_view name, const std::vector<std::pair<std::string, bool>>& flags);
  // Any other shape (a list of objects): the caller builds it with the JSON library itself.
  void SetJson(std::string_view name, const nlohmann::json& value);

  bool Has(std::string_view name) const;
  // Every value set, as one JSON object.
  const nlohmann::json& Values() const { return *values_; }

 private:
  void SetBool(std::string_view name, bool value);
  void SetNumber(std::string_view name, double value);
  void SetInteger(std::string_view name, std::int64_t value);
  void SetUnsigned(std::string_view name, std::uint64_t value);

  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace corvanta
