#pragma once
// One soft-cash package of the shop panel: `saveCount` days of the current income for
// `hardPrice` hard cash, with its texts and buy buttons.

#include <string>
#include <vector>

#include "base/Event.h"

namespace corvanta {

class Button;
class Image;
class RefusalFeedback;
class Text;

struct DaysItem {
  int saveCount = 1;
  int hardPrice = 0;
  std::string tempPrice;             // the price label on the buttons
  Text* cashCountText = nullptr;     // the soft cash the package gives
  std::vector<Button*> buttons;
  std::vector<Text*> buttonTexts;
  Image* buttonImage = nullptr;      // tinted by whether the package can be bought now
  RefusalFeedback* refusal = nullptr;

  // Priced at the last opening of the shop.
  double cash = 0;
  std::vector<Connection> bound;     // the buttons' listeners of the last opening
};

}  // namespace corvanta
