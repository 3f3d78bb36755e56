#pragma once
// The settings panel of a location scene and the control on the main screen that opens it: the
// music and sound effect switches (with the settings component that stores and applies them), the
// privacy policy and terms of use, the feedback mail, the store review, sign-in and sign-out, the
// (hidden) new game, the game's version and the time played.

namespace corvanta {

class GameManager;
class SceneObject;
class ServiceManager;
class Settings;
class UiManager;
class WebRequestsManager;

struct SettingsPanelParts {
  SceneObject* panel = nullptr;
  SceneObject* openButton = nullptr;  // the gear on the main screen
  Settings* settings = nullptr;
};

// `root` is the overlay's root (the open button and the settings holder go there), `panelsRoot`
// the parent of its panels. Every reference may be null (a scene without that service).
SettingsPanelParts BuildSettingsPanel(UiManager& ui, SceneObject& root, SceneObject& panelsRoot, GameManager* session,
                                      WebRequestsManager* webRequests, ServiceManager* serviceManager);

}  // namespace corvanta
