/*
 * For each active stage, collects the visible counts of its workers, sorts them from left to right
 * and hides those that would touch the last one kept. Hiding is done through the text's alpha
 * alone, so a hidden count stays active and is measured again the next frame.
 */
#include "presentation/WorkerCountLabels.h"

#include <algorithm>
#include <array>

#include "core/BaseController.h"
#include "core/BaseWorker.h"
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
  for (BaseController* stage : stages) {
    if (stage == nullptr || !stage->Object().ActiveInHierarchy()) continue;
    std::size_t count = 0;
    for (BaseWorker* worker : stage->workerElements) {
      // A stage's counts beyond the sixteenth are not collected and keep the alpha they have.
      if (worker == nullptr || worker->resourcesCountText == nullptr || count == shown.size()) continue;
      Text* text = worker->resourcesCountText;
      if (!text->Object().ActiveInHierarchy()) continue;
      const float width = characterWidth * static_cast<float>(text->FontSize() * text->GetText().size());
      shown[count++] = {worker->GetTransform().Position().x, width / 2, text};
    }
    std::sort(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Shown& a, const Shown& b) { return a.x < b.x; });
    float keptRight = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Measured from the last kept count, not from a hidden one. With half widths of 0.4 and
      // counts at 0, 1 and 1.5, the second starts at 0.6, short of 0.4 + 0.4, and is hidden; the
      // third starts at 1.1 and shows.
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
