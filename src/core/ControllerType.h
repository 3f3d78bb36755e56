#pragma once

namespace corvanta {

// The stage a controller runs.
enum class ControllerType { LINE = 0, LIFT = 1, TOWER = 2 };

}  // namespace corvanta
