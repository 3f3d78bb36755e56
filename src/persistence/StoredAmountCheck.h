#pragma once
// Amounts in a chosen player record that the game cannot use: Infinity or NaN, text that is not a
// number, or a negative count. Each is logged with its key and its text as stored and replaced by the
// key's default (0), so it neither buys everything nor travels on into the next save.
//
// A negative soft cash is the exception: the game defines how it reads (0 in play, as stored on the
// map) and older saves hold such values, so it is noted in the log and kept.

#include <cstddef>

namespace corvanta {

class PlayerDataContainer;

class StoredAmountCheck {
 public:
  // Returns how many values were replaced.
  static std::size_t Apply(PlayerDataContainer& record);
};

}  // namespace corvanta
