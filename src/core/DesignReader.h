#pragma once
// The one reader of design data (settings, locations, manager kinds, boosters and whatever design
// asset comes next). A loader is a schema written against it: each field is read as a type, as
// required or optional, with the range it must fall in; members nobody asked for are errors (a
// misspelled field must not silently become a default), and members whose name starts with "_"
// are comments. Problems are collected, never stopped at: each is "<file>: <field path>: <what>",
// so one run names every bad field of every file, e.g.
//   assets/boosters.json: sale[2].isMultiplyer: unknown field

#include <cfloat>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"

namespace corvanta::design {

using Json = nlohmann::json;

// The problems of one file, each once, in the order found.
class Issues {
 public:
  Issues(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}

  void Add(const std::string& path, const std::string& message);
  const std::string& File() const { return file_; }
  std::size_t Count() const { return seen_.size(); }

 private:
  std::string file_;
  std::vector<std::string>& out_;
  std::set<std::string> seen_;
};

struct Range {
  double min = -DBL_MAX;
  bool minExclusive = false;
  double max = DBL_MAX;
};
constexpr Range Any() { return {}; }
constexpr Range AtLeast(double min) { return {min, false, DBL_MAX}; }
constexpr Range Above(double min) { return {min, true, DBL_MAX}; }
constexpr Range Between(double min, double max) { return {min, false, max}; }

// "a.b", "a[3]": the paths the problems name.
std::string Child(const std::string& path, std::string_view key);
std::string Item(const std::string& path, std::size_t index);
// A value as a problem tells it: "the number 3", "the text \"x\"", "a list", ...
std::string Describe(const Json& value);

// The file's JSON, or nullopt with the problem added (it cannot be read, or is not JSON).
std::optional<Json> ParseFile(const std::filesystem::path& file, Issues& issues);
bool ExpectObject(Issues& issues, const Json& value, const std::string& path);
bool ExpectArray(Issues& issues, const Json& value, const std::string& path);

// Values read on their own (list entries): false with the problem added when the value is not of
// the type or outside the range; `out` is left unchanged then.
bool ReadNumber(Issues& issues, const Json& value, const std::string& path, Range range, double& out);
bool ReadInt(Issues& issues, const Json& value, const std::string& path, Range range, int& out);
bool ReadColor(Issues& issues, const Json& value, const std::string& path, Color& out);
bool CheckRange(Issues& issues, const std::string& path, double value, Range range);

// Reads the members of one JSON object. A second object may supply the members the first one
// lacks (a location's "lineDefaults" for its lines).
class Reader {
 public:
  Reader(Issues& issues, const Json& object, std::string path, const Json* fallback = nullptr,
         std::string fallbackPath = {});

  Issues& issues() { return issues_; }
  const std::string& Path() const { return path_; }

  struct Found {
    const Json* value;
    std::string path;
  };
  // The member, marked as known; a missing required one is a problem.
  std::optional<Found> Get(std::string_view key, bool required);
  // The member when it is an object (or list); a problem when it is something else.
  std::optional<Found> Object(std::string_view key, bool required);
  std::optional<Found> List(std::string_view key, bool required);

  // Each reads one member into `out` and returns true; false when it is missing (a problem only
  // when required), of another type or out of range, leaving `out` unchanged.
  bool String(std::string_view key, std::string& out, bool required = true, bool nonEmpty = false);
  bool Double(std::string_view key, double& out, Range range, bool required = true);
  bool Float(std::string_view key, float& out, Range range, bool required = true);
  bool Int(std::string_view key, int& out, Range range, bool required = true);
  bool Bool(std::string_view key, bool& out, bool required = true);
  // "#RRGGBB" or "#RRGGBBAA".
  bool Colour(std::string_view key, Color& out, bool required = true);
  // One of `names` (exactly); `index` is its position in the list.
  bool Choice(std::string_view key, const std::vector<std::string_view>& names, int& index, bool required = true);

  // Members of the object nobody asked for are typing mistakes; "_" members are comments.
  void RejectUnknownKeys();

 private:
  Issues& issues_;
  const Json& object_;
  std::string path_;
  const Json* fallback_;
  std::string fallbackPath_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace corvanta::design
