#pragma once
// The design data of one location: its map entry and the balance assets of its stages.

#include <vector>

#include "core/BaseStats.h"
#include "core/LocationBase.h"

namespace corvanta {

struct LocationDesign {
  LocationBase location;
  std::vector<BaseStats> lines;  // line 1 first; lines 6, 11, 16, 21 and 26 are blocked lines
  BaseStats lift;
  BaseStats shop;

  bool operator==(const LocationDesign&) const = default;
};

}  // namespace corvanta
