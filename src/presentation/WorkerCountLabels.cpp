#include "presentation/WorkerCountLabels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/BaseController.h"
#include "core/BaseWorker.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace corvanta {

void WorkerCountLabels::Update() {
  struct Shown {
    float x;
    float halfWidth;
    Text* text;
  };
  std::array<Shown, 16> shown{};
  float nearFrom = -HUGE_VALF, nearTo = HUGE_VALF;
  if (camera != nullptr && camera->IsActiveAndEnabled()) {
    const float middle = camera->GetTransform().Position().y;
    const float reach = 2 * camera->OrthographicSize();  // the half it shows, and half a screen beyond
    nearFrom = middle - reach;
    nearTo = middle + reach;
  }
  // The stages share a parent too (the column).
  const SceneObject* column = nullptr;
  float columnY = 0, columnScaleY = 1;
  for (BaseController* stage : stages) {
    if (stage == nullptr || !stage->Object().ActiveInHierarchy()) continue;
    float y = stage->GetTransform().LocalPosition().y;
    if (const SceneObject* own = stage->Object().Parent()) {
      if (own != column) {
        column = own;
        columnY = own->GetTransform().Position().y;
        columnScaleY = own->GetTransform().LossyScale().y;
      }
      y = columnY + columnScaleY * y;
    }
    if (y < nearFrom || y > nearTo) continue;
    std::size_t count = 0;
    // A stage's workers share a parent: its place and scale are read once, and each worker's world
    // x is worked out from them as Transform::Position does.
    const SceneObject* parent = nullptr;
    float parentX = 0, parentScaleX = 1;
    for (BaseWorker* worker : stage->workerElements) {
      if (worker == nullptr || worker->resourcesCountText == nullptr || count == shown.size()) continue;
      Text* text = worker->resourcesCountText;
      if (!text->Object().ActiveInHierarchy()) continue;
      const float width = characterWidth * static_cast<float>(text->FontSize() * text->GetText().size());
      const Transform& place = worker->GetTransform();
      float x = place.LocalPosition().x;
      if (const SceneObject* own = worker->Object().Parent()) {
        if (own != parent) {
          parent = own;
          parentX = own->GetTransform().Position().x;
          parentScaleX = own->GetTransform().LossyScale().x;
        }
        x = parentX + parentScaleX * x;
      }
      shown[count++] = {x, width / 2, text};
    }
    std::sort(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Shown& a, const Shown& b) { return a.x < b.x; });
    float keptRight = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const bool keep = i == 0 || shown[i].x - shown[i].halfWidth >= keptRight + margin;
      if (keep) keptRight = shown[i].x + shown[i].halfWidth;
      Color color = shown[i].text->GetColor();
      const float alpha = keep ? 1.0f : 0.0f;
      if (color.a != alpha) {
        color.a = alpha;
        shown[i].text->SetColor(color);
      }
    }
  }
}

}  // namespace corvanta
