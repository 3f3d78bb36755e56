/*
 * Reads one location's stored soft cash, or 0 before PData is ready, and writes it to the label on
 * a repeating timer.
 */
#include "ui/MapCurrency.h"

#include "core/MyMath.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/PData.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

double MapCurrency::GetValue() const { return PData::IsInited() ? PData::GetDouble(keys::SoftCash(currencyPostfix)) : 0.0; }

void MapCurrency::RefreshCurrency() {
  if (text != nullptr) text->SetText(MyMath::ToMyString(GetValue()));
}

void MapCurrency::SetCurrency() {
  Object().SetActive(true);
  // Drops the earlier timer first; otherwise a second call would leave two refreshes running.
  CancelInvoke();
  InvokeRepeating([this] { RefreshCurrency(); }, 0, RefreshSeconds);
}

void MapCurrency::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("currencyPostfix", currencyPostfix);
  sink.Set("value", GetValue());
}

}  // namespace corvanta
