#pragma once
// One location of the map: its name, index, currency and price.

#include <string>
#include <vector>

#include "core/Cost.h"

namespace corvanta {

class LocationBase {
 public:
  std::string locationName;
  int locationIndex = 0;
  std::string produceSoftPostfix;  // soft-cash key postfix of the currency made here ("" for location 0)
  std::string produceCashIcon;
  std::vector<Cost> costs;  // empty for location 0, which is always open

  // "MainScene" for location 0, "Level_{index}" for the others.
  std::string SceneName() const;
  static std::string SceneNameOf(int locationIndex);

  bool operator==(const LocationBase&) const = default;
};

}  // namespace corvanta
