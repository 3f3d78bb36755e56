#pragma once
// The manager panel's hooks of the game's services.

namespace corvanta {

class GameServices;

void InstallManagerServices(GameServices& services);

}  // namespace corvanta
