#include "scenes/ScreenClassLayout.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "presentation/SetScaleObject.h"

namespace corvanta {

namespace {

// On a tall phone the comic's slides, captions and buttons (laid out from the top of the designed
// 1920) move down by half of a 9:20 phone's extra height, so the story stands in the middle of the
// screen rather than under its top edge.
constexpr float ComicDropOnTallPhones = 240;

bool IsComicContent(std::string_view name) {
  return name.starts_with("Slide") || name.starts_with("Caption") || name == "TapToContinue" || name == "StartButton";
}

void AdaptComic(SceneObject& comic) {
  for (SceneObject* child : comic.Children()) {
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (rect == nullptr || !IsComicContent(child->Name()) || child->GetComponent<SetScaleObject>() != nullptr) continue;
    const bool wasActive = child->ActiveSelf();
    child->SetActive(false);
    SetScaleObject& adapt = child->AddComponent<SetScaleObject>();
    const Vector2 at = rect->AnchoredPosition();
    adapt.applyToIphoneX = true;
    adapt.iPhoneX.scale = child->GetTransform().LocalScale();
    adapt.iPhoneX.position = {at.x, at.y + ComicDropOnTallPhones, 0};
    child->SetActive(wasActive);
  }
}

}  // namespace

void AdaptToScreenClasses() {
  for (SceneObject* root : Engine::Current().RootObjects()) {
    if (root->Name() != "ComixCanvas") continue;
    if (SceneObject* comic = root->Find("ComixController/Comix")) AdaptComic(*comic);
  }
}

}  // namespace corvanta
