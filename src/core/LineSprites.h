#pragma once
// Sprite set of the production lines, indexed by line (0 = line 1): the product pictures, the
// line's icon and the animator controller of its flow animation. Sprites and controllers are ids
// the front-end knows how to draw.

#include <string>
#include <vector>

namespace corvanta {

struct LineSprites {
  std::vector<std::string> cupboardSprites;
  std::vector<std::string> growCupboardSprites;
  std::vector<std::string> cupboardUiIcons;
  std::vector<std::string> controllers;

  bool operator==(const LineSprites&) const = default;
};

}  // namespace corvanta
