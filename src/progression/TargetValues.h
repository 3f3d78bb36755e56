#pragma once
// One grade's target of an achievement: how many times (`count`) a value (`value`) must be met.

#include <cstdint>

namespace corvanta {

struct TargetValues {
  std::int32_t count = 1;
  double value = 0;

  std::int32_t Count() const { return count; }
  double Value() const { return value; }

  bool operator==(const TargetValues&) const = default;
};

}  // namespace corvanta
