/*
 * Keeps the pile's view in step with a line's stock. Start, PutResources and GetResources each
 * hand a total to SetResources, which cleans it, updates the counter text, raises the tutorial
 * event, writes the line's record and picks the pile picture. Awake has to find the line first:
 * without one, reads give 0 and writes do nothing.
 */
#include "core/ResourcesSilo.h"

#include <algorithm>
#include <cmath>

#include "core/GameServices.h"
#include "core/Line.h"
#include "core/LineController.h"
#include "core/MyMath.h"
#include "engine/PropertySink.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace corvanta {

void ResourcesSilo::Awake() {
  if (auto* lineController = dynamic_cast<LineController*>(controller)) {
    line = lineController->Line();
    isLine = line != nullptr;
  }
}

void ResourcesSilo::Start() { SetResources(Resources()); }

double ResourcesSilo::Resources() const {
  if (!isLine || line == nullptr) return 0;
  return std::max(0.0, line->currentResources);
}

void ResourcesSilo::SetResources(double value) {
  if (!isLine || line == nullptr) return;
  // NaN would poison the stock for good; it counts as empty like a negative amount.
  if (!(value >= 0)) value = 0;
  if (counterText != nullptr) {
    std::string text = MyMath::ToMyString(value);
    counterText->SetText(text.empty() ? std::string("0") : std::move(text));
  }
  if (contentSizeFitter != nullptr) {
    contentSizeFitter->SetEnabled(false);
    contentSizeFitter->SetEnabled(true);
  }
  // Compares with the old stock, so it must run before the record is overwritten on the next line.
  if (GameServices::Current().isTutorial() && value > 0 && line->currentResources == 0) OnFirstResourcesLoadEvent.Raise();
  line->currentResources = value;
  const bool shown = value > 0.1;
  if (boxSpriteRenderer != nullptr) {
    if (!boxLevelSpriteArr.empty()) {
      const int last = static_cast<int>(boxLevelSpriteArr.size()) - 1;
      boxSpriteRenderer->SetSprite(boxLevelSpriteArr[static_cast<std::size_t>(std::clamp(counter, 0, last))]);
    }
    if (boxSpriteRenderer->Enabled() != shown) boxSpriteRenderer->SetEnabled(shown);
  }
  // The picture above used the counter from before this step. With three pictures, successive
  // calls above 0.1 show 0, 1, 2, 2; a value of 0.1 or less hides the box and restarts at 0.
  const int last = std::max(0, static_cast<int>(boxLevelSpriteArr.size()) - 1);
  counter = shown ? std::min(counter + 1, last) : 0;
}

double ResourcesSilo::GetResources(double amount) {
  const double available = Resources();
  const double taken = amount > 0 ? std::min(amount, available) : 0;
  SetResources(available - taken);
  return taken;
}

void ResourcesSilo::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("resources", Resources());
  sink.Set("isLine", isLine);
  sink.Set("pile", counter);
  if (auto* lineController = dynamic_cast<const LineController*>(controller)) sink.Set("line", lineController->LineIndex());
}

}  // namespace corvanta
