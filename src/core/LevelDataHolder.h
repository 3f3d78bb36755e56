#pragma once
// The twelve location records, kept for the whole run and written back into the player record.

#include <cstdint>
#include <map>
#include <string>

#include "core/LevelData.h"

namespace corvanta {

class LevelDataHolder {
 public:
  static constexpr int LocationCount = 12;

  static void Init();
  static void ResetLevels();
  // Throws std::out_of_range("Has not member with this key: {index}") for an unknown index.
  static LevelData& GetLevelData(int index);
  // Writes every record's JSON into the player record. A record is turned into JSON only when it
  // changed since it last was; the others write the text they already have.
  static void SaveLevels();
  static int PlayerScores();
  static bool IsInited();

  // The key of a location's record in the player record.
  static std::string SaveKey(int index);
  // How many times a record has been turned into JSON so far.
  static std::uint64_t RecordsEncoded();
};

}  // namespace corvanta
