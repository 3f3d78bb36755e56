#pragma once
// The map's currency counters: only the currencies the player holds are shown.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class GridLayoutGroup;
class MapCurrency;

class MapCurrencyController : public Component {
 public:
  std::vector<MapCurrency*> currencies;
  GridLayoutGroup* layout = nullptr;  // optional: packs the shown counters

  void ActivateExistCurrencies();

 protected:
  void Start() override { ActivateExistCurrencies(); }
};

}  // namespace corvanta
