#pragma once
// Root of a screen-space UI. Lays its children out in reference pixels (1080 x 1920 portrait by
// default) scaled to the screen so that the whole reference area fits: scale = min(w/refW, h/refH),
// and the longer side of the screen gives the canvas the extra room (a tall phone more height, a
// tablet more width). A fixed scale factor, when set, replaces that.
// Canvases draw in sorting order (then creation order); inside one, children draw after (over)
// their parents and later siblings over earlier ones.

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace corvanta {

class Canvas : public Component {
 public:
  Canvas() : Component(Listed::Canvas) {}

  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    LayoutChanged();
  }
  // Screen pixels per canvas unit whatever the screen; 0 (the default) follows the screen.
  float FixedScaleFactor() const { return fixedScale_; }
  void SetFixedScaleFactor(float scale) {
    fixedScale_ = scale > 0 ? scale : 0;
    LayoutChanged();
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale).
  Vector2 CanvasSize() const;

  void DescribeProperties(PropertySink& sink) const override;

 private:
  void LayoutChanged();

  Vector2 referenceResolution_{1080, 1920};
  float fixedScale_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace corvanta
