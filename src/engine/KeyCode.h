#pragma once

namespace corvanta {

// Keys the game reacts to. Escape is also the phone's back button; Backspace and Return edit and
// submit the text field that has the focus.
enum class KeyCode { Escape = 0, Backspace = 1, Return = 2 };

}  // namespace corvanta
