/*
 * Picks a screen class from the current aspect and applies that class's scale and position to the
 * object. This happens at each enabling, so a changed aspect takes effect the next time the object
 * is enabled, not while it is showing.
 */
#include "presentation/SetScaleObject.h"

#include <string>

#include "engine/Camera.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace corvanta {

float CurrentScreenAspect() {
  if (const Camera* main = Camera::Main()) return main->Aspect();
  const int height = Screen::Height();
  // A height of 0 gives aspect 0, which ScreenCodeFor classes as IphoneX.
  return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 0;
}

ScreenCodes SetScaleObject::GetCurrentScreenType() { return ScreenCodeFor(CurrentScreenAspect()); }

void SetScaleObject::OnEnable() { Apply(GetCurrentScreenType()); }

void SetScaleObject::Apply(ScreenCodes screen) {
  const ObjectScreenDependentProperties* properties = nullptr;
  const char* name = "";
  switch (screen) {
    case ScreenCodes::Normal:
      // The properties stay null when the class is switched off, while the name is set regardless.
      if (applyToNormal) properties = &normal;
      name = "Normal";
      break;
    case ScreenCodes::IphoneX:
      if (applyToIphoneX) properties = &iPhoneX;
      name = "IphoneX";
      break;
    case ScreenCodes::Ipad:
      if (applyToIpad) properties = &iPad;
      name = "Ipad";
      break;
  }
  // A class that is switched off does not reset the object: it keeps the scale and position it
  // has.
  if (properties == nullptr) return;
  Object().GetTransform().SetLocalScale(properties->scale);
  // The scale applies to any object, the position only to one with a RectTransform; the record's z
  // is not used.
  if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition({properties->position.x, properties->position.y});
  CustomDebug::Log(std::string("Applying ") + name + " " + Object().Name(), LogColor::Yellow, LogType_::Resolution);
}

void SetScaleObject::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const ScreenCodes screen = GetCurrentScreenType();
  sink.Set("screenType", screen == ScreenCodes::IphoneX ? "IphoneX" : screen == ScreenCodes::Ipad ? "Ipad" : "Normal");
  sink.Set("applyToNormal", applyToNormal);
  sink.Set("applyToIphoneX", applyToIphoneX);
  sink.Set("applyToIpad", applyToIpad);
}

}  // namespace corvanta
