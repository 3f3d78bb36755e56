#pragma once

#include <string>

namespace corvanta {

// One part of a location's price on the map, paid in the soft cash of another location.
struct Cost {
  double price = 0;
  std::string costSoftPostfix;  // which location's currency pays it ("softCash" + postfix)
  std::string priceCashIcon;

  bool operator==(const Cost&) const = default;
};

}  // namespace corvanta
