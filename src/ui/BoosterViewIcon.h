#pragma once
// One entry of the booster strip at the top of the screen: the multiplier of one booster kind.

#include <string>

namespace corvanta {

class Image;
class Text;

struct BoosterViewIcon {
  std::string enabled;   // sprite while the multiplier is above 1
  std::string disabled;  // sprite at 1 or less
  Image* iconView = nullptr;
  Text* textValue = nullptr;
  float currentVal = 1;

  // "x2", "x1.5": at most one decimal, none for a whole value.
  void SetupView(float value);
  static std::string MultiplierText(float value);
};

}  // namespace corvanta
