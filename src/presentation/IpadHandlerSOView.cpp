/*
 * Logs the aspect in Awake and, above the threshold, replaces the local scale instead of
 * multiplying it; an aspect equal to the threshold changes nothing.
 */
#include "presentation/IpadHandlerSOView.h"

#include <string>

#include "engine/CustomDebug.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "presentation/ScreenCodes.h"

namespace corvanta {

void IpadHandlerSOView::Awake() {
  const float aspect = CurrentScreenAspect();
  CustomDebug::Log("ASPECT RATIO: " + std::to_string(aspect), LogColor::White, LogType_::Resolution);
  if (aspect > WideScreenAspect) Object().GetTransform().SetLocalScale({WideScale, WideScale, WideScale});
}

}  // namespace corvanta
