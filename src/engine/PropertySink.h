#pragma once
// Where a component writes its driver-readable fields (name -> JSON value) for getProperty/getTree.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvanta {

class PropertySink {
 public:
  // A later Set of the same name replaces the earlier value.
  void Set(std::string_view name, nlohmann::json value) { values_[std::string(name)] = std::move(value); }
  bool Has(std::string_view name) const { return values_.contains(std::string(name)); }
  const nlohmann::json& Values() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace corvanta
