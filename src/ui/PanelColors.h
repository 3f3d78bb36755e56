#pragma once
// The colours every panel and dialog shares, so the windows, rows and muted texts of the game read
// as one palette.

#include "engine/Color.h"

namespace corvanta::panel_colors {

inline constexpr Color kWindow{0.16f, 0.19f, 0.28f, 1};
inline constexpr Color kRow{0.22f, 0.26f, 0.36f, 1};
inline constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
inline constexpr Color kMuted{0.72f, 0.76f, 0.86f, 1};

}  // namespace corvanta::panel_colors
