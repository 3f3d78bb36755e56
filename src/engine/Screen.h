#pragma once
// The screen the game draws on, in pixels: 1080 x 1920 portrait unless the front-end says otherwise.
// Screen coordinates have their origin at the top-left corner and y growing downward.

namespace corvanta {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace corvanta
