/*
 * Turns JSON text into checked values and gathers what is wrong with them. ParseFile yields the
 * document, a Reader wraps one object of it, and the typed methods go through Get, which looks the
 * key up, marks it as known and builds the path a problem will name. The value checks sit in free
 * functions, so list entries can use them without a Reader. A failed check adds to Issues and
 * returns false or nullopt, which lets a loader go on to the next field. RejectUnknownKeys
 * compares against the keys asked for so far, so it belongs after the last read.
 */
#include "core/DesignReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"

namespace corvanta::design {

namespace {
std::string Num(double value) { return fmt::RoundTrip(value); }
}  // namespace

void Issues::Add(const std::string& path, const std::string& message) {
  std::string line = file_ + ": " + (path.empty() ? "" : path + ": ") + message;
  // The set takes a copy, so the line can still be moved out afterwards.
  if (seen_.insert(line).second) out_.push_back(std::move(line));
}

std::string Child(const std::string& path, std::string_view key) {
  // A root key gets no leading dot: Child("", "sale") is "sale", Item of that with 2 is "sale[2]",
  // and Child of that with "type" is "sale[2].type".
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    // Every kind of number goes through double, so an integer beyond 2^53 may be shown rounded.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + Num(value.get<double>());
    case Json::value_t::string:
      return "the text \"" + value.get<std::string>() + "\"";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

std::optional<Json> ParseFile(const std::filesystem::path& file, Issues& issues) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    issues.Add("", "cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // Empty text is not valid JSON either, so an empty file ends in the catch below.
    return Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    std::string message = e.what();
    // Keep the position and the reason, not the library's exception tag.
    if (auto tag = message.find("] "); message.starts_with("[json.exception") && tag != std::string::npos) {
      // The 2 skips the "] " itself: "[json.exception.parse_error.101] parse error at ..." becomes
      // "parse error at ...".
      message.erase(0, tag + 2);
    }
    issues.Add("", "not valid JSON: " + message);
    return std::nullopt;
  }
}

bool ExpectObject(Issues& issues, const Json& value, const std::string& path) {
  if (value.is_object()) return true;
  issues.Add(path, "expected an object, found " + Describe(value));
  return false;
}

bool ExpectArray(Issues& issues, const Json& value, const std::string& path) {
  if (value.is_array()) return true;
  issues.Add(path, "expected a list, found " + Describe(value));
  return false;
}

bool CheckRange(Issues& issues, const std::string& path, double value, Range range) {
  // Tested first so that NaN and infinity get their own message instead of one about a limit.
  if (!std::isfinite(value)) {
    issues.Add(path, "must be a finite number");
    return false;
  }
  // Above(0) refuses 0 and AtLeast(0) accepts it; the upper limit is inclusive in both cases.
  if (range.minExclusive ? !(value > range.min) : !(value >= range.min)) {
    issues.Add(path, std::string(range.minExclusive ? "must be above " : "must be at least ") + Num(range.min) +
                         ", found " + Num(value));
    return false;
  }
  if (value > range.max) {
    issues.Add(path, "must be at most " + Num(range.max) + ", found " + Num(value));
    return false;
  }
  return true;
}

bool ReadNumber(Issues& issues, const Json& value, const std::string& path, Range range, double& out) {
  if (!value.is_number()) {
    issues.Add(path, "expected a number, found " + Describe(value));
    return false;
  }
  const double number = value.get<double>();
  if (!CheckRange(issues, path, number, range)) return false;
  // Written only after both checks, so a default the caller put in `out` survives a failure.
  out = number;
  return true;
}

bool ReadInt(Issues& issues, const Json& value, const std::string& path, Range range, int& out) {
  if (!value.is_number()) {
    issues.Add(path, "expected a whole number, found " + Describe(value));
    return false;
  }
  const double number = value.get<double>();
  // Goes by value, not by JSON kind: 3.0 passes and 3.5 does not. The size test must come before
  // the cast, which is undefined for a double that int cannot hold. The limit is symmetric, so
  // -2147483648 is refused too.
  if (number != std::floor(number) || std::fabs(number) > 2147483647.0) {
    issues.Add(path, "expected a whole number, found " + Describe(value));
    return false;
  }
  if (!CheckRange(issues, path, number, range)) return false;
  out = static_cast<int>(number);
  return true;
}

bool ReadColor(Issues& issues, const Json& value, const std::string& path, Color& out) {
  // A value that is not text and text that is no colour both end as nullopt and share one message.
  std::optional<Color> color = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
  if (!color) {
    issues.Add(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value));
    return false;
  }
  out = *color;
  return true;
}

// Keeps references to the issues and the object and a pointer to the fallback, so all of them must
// outlive the Reader.
Reader::Reader(Issues& issues, const Json& object, std::string path, const Json* fallback, std::string fallbackPath)
    : issues_(issues), object_(object), path_(std::move(path)), fallback_(fallback), fallbackPath_(std::move(fallbackPath)) {}

std::optional<Reader::Found> Reader::Get(std::string_view key, bool required) {
  // Marked even when the member is absent or turns out to be of the wrong type, so
  // RejectUnknownKeys does not report it a second time.
  seen_.insert(std::string(key));
  if (object_.is_object()) {
    // The object's own member wins whatever its type: a null or misfit here is reported by the
    // caller, not replaced by the fallback. The returned pointer leads into the document and lasts
    // as long as it does.
    if (auto it = object_.find(key); it != object_.end()) return Found{&*it, Child(path_, key)};
  }
  if (fallback_ != nullptr && fallback_->is_object()) {
    // The path is the fallback's, so a problem points to the place where the value is written.
    if (auto it = fallback_->find(key); it != fallback_->end()) return Found{&*it, Child(fallbackPath_, key)};
  }
  if (required) issues_.Add(Child(path_, key), "missing");
  return std::nullopt;
}

std::optional<Reader::Found> Reader::Object(std::string_view key, bool required) {
  auto found = Get(key, required);
  if (found && !ExpectObject(issues_, *found->value, found->path)) return std::nullopt;
  return found;
}

std::optional<Reader::Found> Reader::List(std::string_view key, bool required) {
  auto found = Get(key, required);
  if (found && !ExpectArray(issues_, *found->value, found->path)) return std::nullopt;
  return found;
}

bool Reader::String(std::string_view key, std::string& out, bool required, bool nonEmpty) {
  auto found = Get(key, required);
  if (!found) return false;
  if (!found->value->is_string()) {
    issues_.Add(found->path, "expected text, found " + Describe(*found->value));
    return false;
  }
  std::string text = found->value->get<std::string>();
  if (nonEmpty && text.empty()) {
    issues_.Add(found->path, "must not be empty");
    return false;
  }
  out = std::move(text);
  return true;
}

bool Reader::Double(std::string_view key, double& out, Range range, bool required) {
  auto found = Get(key, required);
  if (!found) return false;
  return ReadNumber(issues_, *found->value, found->path, range, out);
}

bool Reader::Float(std::string_view key, float& out, Range range, bool required) {
  // Narrows the range to what float can hold. With Any(), 1e39 is then reported as too large
  // instead of reaching the cast below.
  if (range.max > FLT_MAX) range.max = FLT_MAX;
  if (range.min < -FLT_MAX) range.min = -FLT_MAX;
  double value = 0;
  if (!Double(key, value, range, required)) return false;
  out = static_cast<float>(value);
  return true;
}

bool Reader::Int(std::string_view key, int& out, Range range, bool required) {
  auto found = Get(key, required);
  if (!found) return false;
  return ReadInt(issues_, *found->value, found->path, range, out);
}

bool Reader::Bool(std::string_view key, bool& out, bool required) {
  auto found = Get(key, required);
  if (!found) return false;
  if (!found->value->is_boolean()) {
    issues_.Add(found->path, "expected true or false, found " + Describe(*found->value));
    return false;
  }
  out = found->value->get<bool>();
  return true;
}

bool Reader::Colour(std::string_view key, Color& out, bool required) {
  auto found = Get(key, required);
  if (!found) return false;
  return ReadColor(issues_, *found->value, found->path, out);
}

bool Reader::Choice(std::string_view key, const std::vector<std::string_view>& names, int& index, bool required) {
  auto found = Get(key, required);
  if (!found) return false;
  if (found->value->is_string()) {
    const std::string text = found->value->get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (text == names[i]) {
        index = static_cast<int>(i);
        return true;
      }
    }
  }
  std::string list;
  // Joins the names as "a", "a or b" or "a, b or c".
  for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
  issues_.Add(found->path, "expected " + list + ", found " + Describe(*found->value));
  return false;
}

void Reader::RejectUnknownKeys() {
  // items() would walk a list by its indexes and report each as a field.
  if (!object_.is_object()) return;
  // Walks only the object itself; surplus members of the fallback are not reported here.
  for (const auto& [key, value] : object_.items()) {
    if (!key.empty() && key[0] == '_') continue;
    if (!seen_.count(key)) issues_.Add(Child(path_, key), "unknown field");
  }
}

}  // namespace corvanta::design
