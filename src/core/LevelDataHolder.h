#pragma once
// The twelve location records, kept for the whole run and written back into the player record.

#include <map>

#include "core/LevelData.h"

namespace corvanta {

class LevelDataHolder {
 public:
  static constexpr int LocationCount = 12;

  static void Init();
  static void ResetLevels();
  // Throws std::out_of_range("Has not member with this key: {index}") for an unknown index.
  static LevelData& GetLevelData(int index);
  static void SaveLevels();
  static int PlayerScores();
  static bool IsInited();

  // The key of a location's record in the player record.
  static std::string SaveKey(int index);
};

}  // namespace corvanta
