#pragma once
// The screen the game draws on, in pixels: 1080 x 1920 portrait unless the front-end says otherwise.
// Screen coordinates have their origin at the top-left corner and y growing downward.

namespace corvanta {

enum class ScreenOrientation { Portrait = 0, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  // How the device is held (the desktop's game area is always portrait).
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace corvanta
