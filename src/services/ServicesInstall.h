#pragma once
// Puts the services' side of the game in place on the current runtime, once: the driver's commands
// for the local stand-ins, and what the airport tells (an expedition started, its rewards claimed)
// to analytics and to the notifications.

namespace corvanta {

void InstallServices();

class GameServices;
// The analytics', attribution's and notifications' hooks of the game's services.
void InstallServiceHooks(GameServices& services);

}  // namespace corvanta
