#pragma once
// Layout of a UI object inside its parent's rectangle (the canvas's for a top-level one), in canvas
// units (reference pixels; the canvas scales them to the screen). Screen convention: (0,0) is the
// parent's top-left corner and y grows downward, so anchor (0,0) is top-left and (1,1) bottom-right.
//
//   anchor box = parent rect spanned by anchorMin..anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point= anchor box min + anchor box size * pivot + anchoredPosition
//   rect       = placed so the pivot point sits at `pivot` inside it
//
// A UI object without a RectTransform fills its parent's rectangle. Its transform's local scale
// shrinks or grows the rectangle about its pivot, with everything inside it (children lay out in
// the unscaled rectangle and are scaled with it; a scale that is not the same on both axes scales
// the children by its x).

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace corvanta {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v) { Change(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Change(anchorMax_, v); }
  void SetAnchors(Vector2 min, Vector2 max) {
    Change(anchorMin_, min);
    Change(anchorMax_, max);
  }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { Change(pivot_, v); }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { Change(anchoredPosition_, v); }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { Change(sizeDelta_, v); }

  // Convenience: fixed size at a point of the parent (anchors together at `anchor`).
  void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
  // Fill the parent, inset by the given margins (canvas units).
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // Rectangle in the parent's canvas units, relative to the parent's top-left corner.
  Rect LocalRect(Vector2 parentSize) const;
  // Rectangle on the screen in pixels.
  Rect ScreenRect() const;
  // Size in canvas units.
  Vector2 RectSize() const;

  void DescribeProperties(PropertySink& sink) const override;

  // Screen rectangle of any object under a canvas (a plain object fills its parent); the screen for
  // an object under no canvas.
  static Rect ScreenRectOf(const SceneObject& object);
  // Screen pixels per canvas unit inside the object: the canvas's scale with every local scale on
  // the way down (what its texts are sized by).
  static float ScreenScaleOf(const SceneObject& object);
  // The canvas the object is drawn in (nearest on the way up), or null.
  static Canvas* CanvasOf(const SceneObject& object);

 private:
  // Every rectangle worked out before a change may be stale: the engine's layout revision moves.
  void Change(Vector2& field, Vector2 value) {
    if (field == value) return;
    field = value;
    LayoutChanged();
  }
  void LayoutChanged();
  static Rect ScreenRectWithScale(const SceneObject& object, float& scale);
  static Rect WorkOutScreenRect(const SceneObject& object, float& scale);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace corvanta
