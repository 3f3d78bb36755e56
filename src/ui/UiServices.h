#pragma once
// The UI manager's and the tutorial's hooks of the game's services.

namespace corvanta {

class GameServices;

void InstallUiServices(GameServices& services);

}  // namespace corvanta
