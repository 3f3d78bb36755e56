#pragma once
// The pilot grid as stored: "pilotsInGrid" holds each cell's level and "pilotsInGridTypes" each
// cell's type, as JSON arrays of whole numbers in cell order (0 for an empty cell).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airport/Pilot.h"

namespace corvanta {

class PilotGridRecord {
 public:
  static std::string Format(const std::vector<int>& values);

  struct ParseResult {
    std::vector<int> values;  // entries that are not whole numbers read as 0
    std::string error;        // the text as a whole could not be read (values are then empty)
  };
  static ParseResult Parse(std::string_view text);

  // `cells` pilots from the two arrays: entries beyond either array stay 0, levels of 0 or less
  // are empty cells (type 0).
  static std::vector<Pilot> Combine(const std::vector<int>& levels, const std::vector<int>& types, std::size_t cells);
};

}  // namespace corvanta
