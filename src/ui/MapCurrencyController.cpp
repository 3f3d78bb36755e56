/*
 * Shows the counters with a positive balance and hides the others, judging once per call, so a
 * later gain needs another call.
 */
#include "ui/MapCurrencyController.h"

#include "base/NumberFormat.h"
#include "engine/CustomDebug.h"
#include "engine/GridLayoutGroup.h"
#include "engine/SceneObject.h"
#include "ui/MapCurrency.h"

namespace corvanta {

void MapCurrencyController::ActivateExistCurrencies() {
  for (MapCurrency* currency : currencies) {
    if (currency == nullptr) continue;
    const double value = currency->GetValue();
    if (value > 0) {
      CustomDebug::Log("Currency value: " + fmt::RoundTrip(value), LogColor::Grey, LogType_::General);
      currency->SetCurrency();
    } else {
      currency->Object().SetActive(false);
    }
  }
  // Runs last, once it is settled which counters are active.
  if (layout != nullptr) layout->Arrange();
}

}  // namespace corvanta
