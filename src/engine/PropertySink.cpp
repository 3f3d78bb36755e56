/*
 * Stores named component values in one JSON object held through a pointer. The header's template
 * picks a setter by the argument's type, and each setter assigns by key, so a repeated name
 * overwrites.
 */
#include "engine/PropertySink.h"

#include <nlohmann/json.hpp>

namespace corvanta {

// Starts as an empty object rather than null, so Values() is an object even if nothing is set.
PropertySink::PropertySink() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// forward-declares that.
PropertySink::~PropertySink() = default;

void PropertySink::Set(std::string_view name, std::string_view text) { (*values_)[std::string(name)] = std::string(text); }
void PropertySink::Set(std::string_view name, std::initializer_list<double> numbers) {
  (*values_)[std::string(name)] = nlohmann::json(std::vector<double>(numbers));
}
void PropertySink::Set(std::string_view name, const std::vector<double>& numbers) { (*values_)[std::string(name)] = numbers; }
void PropertySink::Set(std::string_view name, const std::vector<int>& numbers) { (*values_)[std::string(name)] = numbers; }
void PropertySink::Set(std::string_view name, const std::vector<std::string>& texts) { (*values_)[std::string(name)] = texts; }
// If a flag name repeats, the last value wins; an empty list gives an empty object.
void PropertySink::Set(std::string_view name, const std::vector<std::pair<std::string, bool>>& flags) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [flag, value] : flags) object[flag] = value;
  (*values_)[std::string(name)] = std::move(object);
}
void PropertySink::SetJson(std::string_view name, const nlohmann::json& value) { (*values_)[std::string(name)] = value; }
bool PropertySink::Has(std::string_view name) const { return values_->contains(std::string(name)); }
void PropertySink::SetBool(std::string_view name, bool value) { (*values_)[std::string(name)] = value; }
void PropertySink::SetNumber(std::string_view name, double value) { (*values_)[std::string(name)] = value; }
void PropertySink::SetInteger(std::string_view name, std::int64_t value) { (*values_)[std::string(name)] = value; }
// Kept apart from the signed and double setters, so large 64-bit counts neither turn negative nor
// lose digits.
void PropertySink::SetUnsigned(std::string_view name, std::uint64_t value) { (*values_)[std::string(name)] = value; }

}  // namespace corvanta
