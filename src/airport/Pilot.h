#pragma once
// What one cell of the pilot grid holds.

#include <cstdint>

namespace corvanta {

struct Pilot {
  std::int32_t level = 0;  // 0 or less: the cell is empty
  std::int32_t type = 0;   // 0..3, picks the pilot's picture

  bool IsEmpty() const { return level <= 0; }
  bool operator==(const Pilot&) const = default;
};

}  // namespace corvanta
