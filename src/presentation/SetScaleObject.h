#pragma once
// Moves and scales its interface object for the screen class each time the object is enabled:
// for a class whose flag is set, the class's scale and anchored position; otherwise nothing.

#include "engine/Component.h"
#include "presentation/ObjectScreenDependentProperties.h"
#include "presentation/ScreenCodes.h"

namespace corvanta {

class SetScaleObject : public Component {
 public:
  bool applyToNormal = false;
  bool applyToIphoneX = false;
  bool applyToIpad = false;
  ObjectScreenDependentProperties normal;
  ObjectScreenDependentProperties iPhoneX;
  ObjectScreenDependentProperties iPad;

  static ScreenCodes GetCurrentScreenType();
  void Apply(ScreenCodes screen);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
};

}  // namespace corvanta
