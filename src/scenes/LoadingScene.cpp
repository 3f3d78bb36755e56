/*
 * Builds the loading scene in code: the camera, the service objects, the save manager, the account
 * and consent dialogs, then a canvas with the title and progress bar. The loading script is
 * created last because it is given the bar's fill image, which must exist by then. The consent
 * dialogs' own builder is wrapped, so their windows are adapted when that builder runs.
 */
#include "scenes/LoadingScene.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/VaroGDPR.h"
#include "presentation/GdprCanvasScaler.h"
#include "presentation/IpadHandlerSOView.h"
#include "ui/AccountDialogsBuilder.h"
#include "ui/ConsentDialogsBuilder.h"
#include "scenes/ServiceObjects.h"
#include "ui/LoadingScript.h"

namespace corvanta {

void BuildLoadingScene(Scene& /*scene*/) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(Color(0.11f, 0.13f, 0.2f));

  BuildLoadingServices();
  SceneObject::Create("SaveLoadManager").AddComponent<SaveLoadManager>();
  BuildAccountDialogs();
  // The consent dialogs' canvas follows the screen's width; on a wide screen their windows shrink
  // to stand whole in its lower height.
  VaroGDPR& consent = BuildConsent();
  consent.Object().AddComponent<GdprCanvasScaler>();
  // The capture copies the earlier builder before the assignment replaces it; calling through the
  // member instead would make the new builder call itself without end. Dialogs without a "Window"
  // child are left as they are.
  consent.dialogs = [build = consent.dialogs](SceneObject* parent) -> SceneObject& {
    SceneObject& root = build(parent);
    for (SceneObject* dialog : root.Children())
      if (SceneObject* window = dialog->FindChild("Window")) window->AddComponent<IpadHandlerSOView>();
    return root;
  };

  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();

  SceneObject& title = SceneObject::Create("Title", &canvasObject);
  title.AddComponent<RectTransform>().Place({0.5f, 0.4f}, {0, 0}, {900, 160});
  Text& titleText = title.AddComponent<Text>();
  titleText.SetText("Corvanta");
  titleText.SetFontSize(110);
  titleText.SetBold(true);
  titleText.SetColor(Color(1, 0.86f, 0.35f));

  SceneObject& barBack = SceneObject::Create("ProgressBack", &canvasObject);
  barBack.AddComponent<RectTransform>().Place({0.5f, 0.75f}, {0, 0}, {760, 48});
  Image& back = barBack.AddComponent<Image>();
  back.SetSprite("ui/bar_back");
  back.SetColor(Color(0.05f, 0.06f, 0.1f));

  SceneObject& barFill = SceneObject::Create("ProgressFill", &barBack);
  // A margin of 6 on each side leaves a fill of 748 by 36 inside the 760 by 48 back.
  barFill.AddComponent<RectTransform>().Stretch(6, 6, 6, 6);
  Image& fill = barFill.AddComponent<Image>();
  fill.SetSprite("ui/bar_fill");
  fill.SetColor(Color(0.36f, 0.85f, 0.45f));
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Horizontal);
  // The bar starts empty; the amount is the share of the width shown, so 0.25 would show a
  // quarter.
  fill.SetFillAmount(0);

  SceneObject& loading = SceneObject::Create("LoadingScript");
  // The script keeps a plain pointer, so the fill image has to exist for as long as the script
  // uses it.
  loading.AddComponent<LoadingScript>().progressLoadingSlider = &fill;
}

}  // namespace corvanta
