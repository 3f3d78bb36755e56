#pragma once
// Every scene of the game in build order: the loading scene (0), "MainScene" (1), "Level_1" to
// "Level_11" (2 to 12), "Map" (13). Registering them also installs the game's services on the
// current runtime, which the scenes' objects reach each other's folders through.

namespace corvanta {

class SceneRegistry;

void RegisterGameScenes(SceneRegistry& registry);
void InstallGameServices();

}  // namespace corvanta
