#pragma once
// One currency counter of the map: the soft cash of one location, shown once it is positive and
// then refreshed every 3 s.

#include <string>

#include "engine/Component.h"

namespace corvanta {

class Text;

class MapCurrency : public Component {
 public:
  static constexpr double RefreshSeconds = 3;

  std::string currencyPostfix;
  Text* text = nullptr;

  // "softCash" + the postfix, as stored.
  double GetValue() const;
  void RefreshCurrency();
  // Shows the counter and starts its refresh (at once, then every 3 s).
  void SetCurrency();

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
