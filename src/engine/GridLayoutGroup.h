#pragma once
// Places the active children of a UI object in a grid of equal cells, row by row from the top-left
// corner (canvas units, inside the padding), `ColumnCount` cells per row. It arranges when enabled
// and whenever Arrange() is called (after children are added or switched on and off).

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace corvanta {

class GridLayoutGroup : public Component {
 public:
  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int columns) { columns_ = columns < 1 ? 1 : columns; }
  // Left and top inset of the first cell.
  Vector2 Padding() const { return padding_; }
  void SetPadding(Vector2 padding) { padding_ = padding; }

  // Gives every active child a RectTransform (if it has none) and puts it in its cell.
  void Arrange();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override { Arrange(); }

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  Vector2 padding_{};
  int columns_ = 1;
};

}  // namespace corvanta
