#pragma once
// Main rewards can be an expedition's offered reward; secondary ones only come as extras.

namespace corvanta {

enum class RewardType : int { MAIN = 0, SECONDARY = 1 };

}  // namespace corvanta
