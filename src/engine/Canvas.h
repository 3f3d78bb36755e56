#pragma once
// Root of a screen-space UI. Lays its children out in reference pixels (1080 x 1920 portrait by
// default) scaled to the screen: scale = 2^lerp(log2(w/refW), log2(h/refH), matchWidthOrHeight).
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
  // 0 matches the width, 1 the height.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) {
    match_ = match < 0 ? 0 : (match > 1 ? 1 : match);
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
  float match_ = 0.5f;
  int sortingOrder_ = 0;
};

}  // namespace corvanta
