#pragma once
// The progress record of one production line, stored inside its location's record.

#include <optional>
#include <string>

#include "base/DateTime.h"

namespace corvanta {

class Line {
 public:
  int level = 0;  // 0: not bought
  DateTime unlockTime = DateTime::MinValue();
  bool isUnlocked = false;
  bool isLineWaiting = false;
  std::optional<std::string> managerJson;
  double currentResources = 0;

  void SetManagerStringJson(std::string managerString) { managerJson = std::move(managerString); }

  bool operator==(const Line&) const = default;
};

}  // namespace corvanta
