#pragma once

namespace corvanta {

// Where the factory camera is gliding on its own.
enum class ECameraMoveDirection { None = 0, Top = 1, Bottom = 2 };

}  // namespace corvanta
