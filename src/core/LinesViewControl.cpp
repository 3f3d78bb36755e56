/*
 * Restacks the lines every frame, so moving startTransform up or down carries the whole column.
 */
#include "core/LinesViewControl.h"

#include "engine/Transform.h"

namespace corvanta {

void LinesViewControl::Update() {
  if (startTransform == nullptr || lines.empty() || lines.front() == nullptr) return;
  const Vector3 first = lines.front()->Position();
  const float startY = startTransform->Position().y;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A null entry keeps its place: with startY 2 and delta 3, index 2 lands at 8.
    if (lines[i] == nullptr) continue;
    lines[i]->SetPosition(Vector3(first.x, startY + delta * static_cast<float>(i), first.z));
  }
}

}  // namespace corvanta
