#pragma once
// The driver's control of the scripted advertising service:
//
//   {"commandName":"setAdvert","ready":true}                     an advert is ready ("rewardedVideo")
//   {"commandName":"setAdvert","next":"skipped"}                 following adverts end skipped
//   {"commandName":"setAdvert","hold":true}                      adverts stay on screen ...
//   {"commandName":"setAdvert","complete":"finished"}            ... until the script ends one
//   {"commandName":"setAdvert","supported":false}                a device without adverts
//   {"commandName":"setAdvert","error":"no fill"}                the service reports an error
//   {"commandName":"getAdverts"}                                 the state, without changing it
//
// Optional members: "placement", "reloadAfterShow". Every reply is the service's state.

namespace corvanta {

class DriverCommandRegistry;

void RegisterAdvertsDriverCommand(DriverCommandRegistry& registry);

}  // namespace corvanta
