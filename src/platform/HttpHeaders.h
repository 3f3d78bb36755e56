#pragma once
// Header fields of a request or an answer, in the order they came, looked up without regard to case
// (HTTP field names are case-insensitive).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta {

class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

  void Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  // Replaces every field of that name with one.
  void Set(std::string_view name, std::string value);
  // The first field of that name.
  std::optional<std::string> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name).has_value(); }
  const std::vector<Field>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }
  void Clear() { fields_.clear(); }

  static bool SameName(std::string_view a, std::string_view b);

 private:
  std::vector<Field> fields_;
};

}  // namespace corvanta
