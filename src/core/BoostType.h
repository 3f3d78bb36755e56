#pragma once

namespace corvanta {

// What a stage gains at a boost level.
enum class BoostType { CAPACITY = 0, SPEED = 1, WORKERS = 2 };

}  // namespace corvanta
