/*
 * Holds the picture's settings as plain values; apart from the clamped fill amount, the setters
 * store what they are given.
 */
#pragma once
// A UI picture: a sprite id stretched over its rectangle; "filled" images show only `FillAmount`
// of it (progress bars).

#include <string>

#include "engine/Graphic.h"

namespace corvanta {

// DescribeProperties writes the type as its number, so renumbering these changes what it reports.
enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0..1 (clamped).
  float FillAmount() const { return fillAmount_; }
  // -0.5 becomes 0 and 1.5 becomes 1, while 0.25 is kept.
  void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  void DescribeProperties(PropertySink& sink) const override;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  // Starts full, so an image switched to Filled is whole until an amount is set.
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace corvanta
