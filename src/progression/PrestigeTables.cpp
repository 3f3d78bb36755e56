#include "progression/PrestigeTables.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/Runtime.h"
#include "remote/GameConstants.h"

namespace corvanta {

namespace {

using Json = nlohmann::json;

struct PrestigeTablesState {
  std::unique_ptr<PrestigeTables> tables;
};

class TableReader {
 public:
  TableReader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Fail(const std::string& path, const std::string& what) { errors_.push_back(file_ + ": " + path + ": " + what); }

  // Members nobody reads are typing mistakes; "_" members are comments.
  void RejectUnknown(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
      if (!key.empty() && key[0] == '_') continue;
      bool found = false;
      for (const char* name : known) found = found || key == name;
      if (!found) Fail(path + "." + key, "unknown field");
    }
  }

  bool Number(const Json& object, const std::string& path, const char* name, double& out) {
    auto it = object.find(name);
    if (it == object.end()) {
      Fail(path + "." + name, "missing");
      return false;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      Fail(path + "." + name, "expected a finite number");
      return false;
    }
    out = it->get<double>();
    return true;
  }

  std::vector<Prestige> Table(const Json& entry, const std::string& path) {
    std::vector<Prestige> rows;
    auto it = entry.find("prestiges");
    if (it == entry.end()) {
      Fail(path + ".prestiges", "missing");
      return rows;
    }
    if (!it->is_array()) {
      Fail(path + ".prestiges", "expected a list");
      return rows;
    }
    if (it->size() < 2 || it->size() > static_cast<std::size_t>(PrestigeTables::MaxRows)) {
      Fail(path + ".prestiges", "expected 2 to " + std::to_string(PrestigeTables::MaxRows) + " rows (levels 0 and up), found " +
                                    std::to_string(it->size()));
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& row = (*it)[i];
      const std::string rowPath = path + ".prestiges[" + std::to_string(i) + "]";
      if (!row.is_object()) {
        Fail(rowPath, "expected an object");
        continue;
      }
      Prestige prestige;
      if (Number(row, rowPath, "prestigeMultiplier", prestige.prestigeMultiplier) && prestige.prestigeMultiplier < 1) {
        Fail(rowPath + ".prestigeMultiplier", "must be at least 1 (a prestige never shrinks the factory), found " +
                                                  fmt::RoundTrip(prestige.prestigeMultiplier));
      }
      if (Number(row, rowPath, "prestigePrice", prestige.prestigePrice) && i > 0 && !(prestige.prestigePrice > 0)) {
        Fail(rowPath + ".prestigePrice", "must be above 0, found " + fmt::RoundTrip(prestige.prestigePrice));
      }
      RejectUnknown(row, rowPath, {"prestigeMultiplier", "prestigePrice"});
      if (!rows.empty()) {
        if (prestige.prestigeMultiplier < rows.back().prestigeMultiplier)
          Fail(rowPath + ".prestigeMultiplier", "must not be below the row before");
        if (i > 1 && prestige.prestigePrice <= rows.back().prestigePrice)
          Fail(rowPath + ".prestigePrice", "must be above the row before (each level costs more)");
      }
      rows.push_back(prestige);
    }
    return rows;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

}  // namespace

const std::vector<Prestige>& PrestigeTables::Of(int locationIndex) const {
  static const std::vector<Prestige> none;
  if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) return none;
  return locations[static_cast<std::size_t>(locationIndex)];
}

std::unique_ptr<PrestigeTables> PrestigeTables::Load(const std::filesystem::path& file, std::string_view displayName) {
  const std::string name(displayName);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesignDataError({name + ": cannot be read"});
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw DesignDataError({name + ": not a JSON object"});

  std::vector<std::string> errors;
  TableReader reader(name, errors);
  auto tables = std::make_unique<PrestigeTables>();
  reader.RejectUnknown(json, "", {"locations"});
  auto list = json.find("locations");
  if (list == json.end() || !list->is_array()) {
    reader.Fail("locations", list == json.end() ? "missing" : "expected a list");
  } else {
    if (list->size() != static_cast<std::size_t>(GameConstants::LocationCount)) {
      reader.Fail("locations", "expected " + std::to_string(GameConstants::LocationCount) + " tables, one per location, found " +
                                   std::to_string(list->size()));
    }
    for (std::size_t k = 0; k < list->size(); ++k) {
      const Json& entry = (*list)[k];
      const std::string path = "locations[" + std::to_string(k) + "]";
      if (!entry.is_object()) {
        reader.Fail(path, "expected an object");
        tables->locations.emplace_back();
        continue;
      }
      double index = -1;
      if (reader.Number(entry, path, "locationIndex", index) && index != static_cast<double>(k)) {
        reader.Fail(path + ".locationIndex", "expected " + std::to_string(k) + " (tables are listed in location order), found " +
                                                 fmt::RoundTrip(index));
      }
      reader.RejectUnknown(entry, path, {"locationIndex", "prestiges"});
      tables->locations.push_back(reader.Table(entry, path));
    }
  }
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return tables;
}

PrestigeTables& PrestigeTables::Current() {
  auto& state = Runtime::Current().State<PrestigeTablesState>();
  if (!state.tables) state.tables = Load(DesignData::DefaultAssetDirectory() / "prestige.json");
  return *state.tables;
}

void PrestigeTables::SetCurrent(std::unique_ptr<PrestigeTables> tables) {
  Runtime::Current().State<PrestigeTablesState>().tables = std::move(tables);
}

}  // namespace corvanta
