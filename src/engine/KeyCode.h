#pragma once

namespace corvanta {

// Keys the game reacts to. Escape is also the phone's back button.
enum class KeyCode { Escape = 0 };

}  // namespace corvanta
