#pragma once
// A crafted record of a player past the tutorial and the intro comic, for tests of what comes after
// them: the flags the tutorial's end stores ("IsTutorialDone3" with "Migration_1") and the
// comic's. Without them a location opens with the comic over it and the tutorial holding the
// factory back.

#include <string>

#include "persistence/PData.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta::testing_support {

inline void MarkPastTheTutorial() {
  PData::SetBool("IsTutorialDone3", true);
  PData::SetBool("Migration_1", true);
  PData::SetBool("IsComixDone", true);
}

// The same as stored pairs, to begin a crafted save with.
inline PlayerDictionary PastTheTutorialRecord() { return {{"IsTutorialDone3", "1"}, {"Migration_1", "1"}, {"IsComixDone", "1"}}; }

}  // namespace corvanta::testing_support
