#pragma once
// Sprite sets of a location's floors, indexed by prestige level: the floor lines, the floor number
// plates, and the lift shaft's frame and back. Plus the per-line product sprites.

#include <cstddef>
#include <string>
#include <vector>

#include "core/LineSprites.h"

namespace corvanta {

struct LineView {
  LineSprites lineSprites;
  std::vector<std::string> floorLines;
  std::vector<std::string> floorNum;
  std::vector<std::string> liftFrame;
  std::vector<std::string> liftBack;

  // The entry for prestige level `level`; the last entry past the end, "" for an empty list.
  static const std::string& ForLevel(const std::vector<std::string>& sprites, int level);

  bool operator==(const LineView&) const = default;
};

}  // namespace corvanta
