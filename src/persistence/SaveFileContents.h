#pragma once
// What one local save file holds: the save date and the key-value pairs.

#include "base/DateTime.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

struct SaveFileContents {
  DateTime saveDate;
  PlayerDictionary data;
};

}  // namespace corvanta
