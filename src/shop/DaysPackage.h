#pragma once
// A soft-cash package of the shop as design data: days of the current income for hard cash.

namespace corvanta {

struct DaysPackage {
  int saveCount = 1;  // days of income
  int hardPrice = 0;
};

}  // namespace corvanta
