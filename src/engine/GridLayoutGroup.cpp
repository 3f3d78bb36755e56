/*
 * Turns a running index into cells and places the children through their RectTransform; a changed
 * setting moves nothing until the next Arrange().
 */
#include "engine/GridLayoutGroup.h"

#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace corvanta {

void GridLayoutGroup::Arrange() {
  int index = 0;
  for (SceneObject* child : Object().Children()) {
    // Skipped children do not advance the index, so they leave no gap.
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (rect == nullptr) rect = &child->AddComponent<RectTransform>();
    // With 3 columns, index 4 gives row 1, column 1.
    const int row = index / columns_;
    const int column = index % columns_;
    const Vector2 position{padding_.x + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                           padding_.y + static_cast<float>(row) * (cellSize_.y + spacing_.y)};
    rect->Place({0, 0}, position, cellSize_, {0, 0});
    ++index;
  }
}

void GridLayoutGroup::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("columns", columns_);
  sink.Set("cellSize", {cellSize_.x, cellSize_.y});
}

}  // namespace corvanta
