#pragma once
// The camera's hooks of the game's services.

namespace corvanta {

class GameServices;

void InstallPresentationServices(GameServices& services);

}  // namespace corvanta
