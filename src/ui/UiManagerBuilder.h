#pragma once
// Builds the main scene's overlay under a canvas: the counters, the booster strip, the location
// name, the upgrade panel and the settings panel, with the UiManager that runs them. Call it while
// the scene is being built; add further panels (the manager panel, popups) to the returned
// manager's `panels` or under `panelsRoot` before the build ends.

namespace corvanta {

class SceneObject;
class UiManager;

struct UiOverlay {
  UiManager* ui = nullptr;
  SceneObject* panelsRoot = nullptr;  // direct children are panels (AllPanelParent)
  SceneObject* upgradePanel = nullptr;
  SceneObject* settingsPanel = nullptr;
};

UiOverlay BuildUiOverlay(SceneObject& canvas);

}  // namespace corvanta
