/*
 * Reads the prestige tables from JSON, checks them and keeps one set per running game. Load
 * gathers problems from the whole document into one list and throws only at the end, so a single
 * run reports them together. ReadTable does the same work for one location and checks each row
 * against the one kept before it. Current loads the set on first use, and SetCurrent replaces it.
 */
#include "progression/PrestigeTables.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/DesignReader.h"
#include "engine/Runtime.h"
#include "remote/GameConstants.h"

namespace corvanta {

namespace {

using namespace design;

struct PrestigeTablesState {
  std::unique_ptr<PrestigeTables> tables;
};

std::vector<Prestige> ReadTable(Issues& issues, Reader& entry) {
  std::vector<Prestige> rows;
  auto found = entry.List("prestiges", true);
  if (!found) return rows;
  const Json& list = *found->value;
  // A wrong row count is noted but does not stop the reading, so faults inside the rows are
  // reported as well.
  if (list.size() < 2 || list.size() > static_cast<std::size_t>(PrestigeTables::MaxRows)) {
    issues.Add(found->path, "expected 2 to " + std::to_string(PrestigeTables::MaxRows) + " rows (levels 0 and up), found " +
                                std::to_string(list.size()));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string rowPath = Item(found->path, i);
    // A row that is not an object is left out, so later rows are compared with the last one kept.
    if (!ExpectObject(issues, list[i], rowPath)) continue;
    Reader r(issues, list[i], rowPath);
    Prestige prestige;
    // A prestige never shrinks the factory; every level after the first has a price.
    const bool multiplierOk = r.Double("prestigeMultiplier", prestige.prestigeMultiplier, AtLeast(1));
    const bool priceOk = r.Double("prestigePrice", prestige.prestigePrice, i > 0 ? Above(0) : Any());
    r.RejectUnknownKeys();
    if (!rows.empty()) {
      // Equal multipliers are accepted: 1, 2, 2 passes, while 1, 2, 1.5 is reported at the third
      // row. A value that failed its own check is not compared, which avoids a second message
      // about it.
      if (multiplierOk && prestige.prestigeMultiplier < rows.back().prestigeMultiplier)
        issues.Add(Child(rowPath, "prestigeMultiplier"), "must not be below the row before");
      // Comparison starts at the third row because the first row's price is unrestricted. Prices
      // must strictly rise, so 0, 100, 100 is reported at the last row.
      if (priceOk && i > 1 && prestige.prestigePrice <= rows.back().prestigePrice)
        issues.Add(Child(rowPath, "prestigePrice"), "must be above the row before (each level costs more)");
    }
    rows.push_back(prestige);
  }
  return rows;
}

}  // namespace

const std::vector<Prestige>& PrestigeTables::Of(int locationIndex) const {
  // The function returns a reference, so the empty table has to outlive the call.
  static const std::vector<Prestige> none;
  if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) return none;
  return locations[static_cast<std::size_t>(locationIndex)];
}

std::unique_ptr<PrestigeTables> PrestigeTables::Load(const std::filesystem::path& file, std::string_view displayName) {
  std::vector<std::string> errors;
  Issues issues(std::string(displayName), errors);
  auto tables = std::make_unique<PrestigeTables>();
  std::optional<Json> doc = ParseFile(file, issues);
  if (doc && ExpectObject(issues, *doc, "")) {
    Reader top(issues, *doc, "");
    if (auto found = top.List("locations", true)) {
      const Json& list = *found->value;
      if (list.size() != static_cast<std::size_t>(GameConstants::LocationCount)) {
        issues.Add(found->path, "expected " + std::to_string(GameConstants::LocationCount) +
                                    " tables, one per location, found " + std::to_string(list.size()));
      }
      for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string path = Item(found->path, k);
        if (!ExpectObject(issues, list[k], path)) {
          // An empty table holds the place, so the following tables keep the index they have in
          // the list.
          tables->locations.emplace_back();
          continue;
        }
        Reader entry(issues, list[k], path);
        int index = -1;
        // The position is compared only when the number could be read; otherwise the -1
        // placeholder would cause a misleading second message.
        if (entry.Int("locationIndex", index, Any()) && index != static_cast<int>(k)) {
          issues.Add(Child(path, "locationIndex"), "expected " + std::to_string(k) +
                                                       " (tables are listed in location order), found " + std::to_string(index));
        }
        tables->locations.push_back(ReadTable(issues, entry));
        entry.RejectUnknownKeys();
      }
    }
    top.RejectUnknownKeys();
  }
  // Tables built from a faulty document are discarded here, so callers receive either a set with
  // no recorded problem or an exception.
  if (!errors.empty()) throw DesignDataError(std::move(errors));
  return tables;
}

PrestigeTables& PrestigeTables::Current() {
  auto& state = Runtime::Current().State<PrestigeTablesState>();
  // If Load throws, nothing is stored, and the next call tries the file again.
  if (!state.tables) state.tables = Load(DesignData::DefaultAssetDirectory() / "prestige.json");
  return *state.tables;
}

void PrestigeTables::SetCurrent(std::unique_ptr<PrestigeTables> tables) {
  // The previous set is destroyed, so references obtained earlier from Current or Of must not be
  // kept across this call. Passing null makes the next Current load the default file.
  Runtime::Current().State<PrestigeTablesState>().tables = std::move(tables);
}

}  // namespace corvanta
