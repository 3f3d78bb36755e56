#pragma once
// The three screen classes the interface adapts to, by the main camera's aspect (width / height):
// below 0.5 a tall phone, above 0.73 a wide (tablet-shaped) screen, anything between (both bounds
// included) an ordinary phone.

namespace corvanta {

enum class ScreenCodes { Normal = 0, IphoneX = 1, Ipad = 2 };

inline constexpr float TallScreenAspect = 0.5f;
inline constexpr float WideScreenAspect = 0.73f;

constexpr ScreenCodes ScreenCodeFor(float aspect) {
  if (aspect < TallScreenAspect) return ScreenCodes::IphoneX;
  if (aspect > WideScreenAspect) return ScreenCodes::Ipad;
  return ScreenCodes::Normal;
}

// The aspect of the main camera (of the screen when the scene has none yet).
float CurrentScreenAspect();

}  // namespace corvanta
