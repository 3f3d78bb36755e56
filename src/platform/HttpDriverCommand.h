#pragma once
// The driver's wait for the network. The headless program runs frames only when told, so an answer
// that is still on its way would never be delivered by a run of quick virtual frames:
//
//   {"commandName":"awaitNetwork","timeoutSeconds":5}
//     -> {"outstanding":1,"arrived":1,"timedOut":false}
//
// waits (real time) until every answer the game's HTTP client is waiting for has arrived; the
// next frame (advanceTime) delivers them. An answer may start another request (a retry): wait again.

namespace corvanta {

class DriverCommandRegistry;

void RegisterHttpDriverCommand(DriverCommandRegistry& registry);

}  // namespace corvanta
