#pragma once
// The driver's view of the outside services' local stand-ins:
//
//   {"commandName":"getAnalytics"}                         every event on record, oldest first
//   {"commandName":"getAnalytics","name":"Line Buy 2","service":"appEvents","max":10}
//                                                          filtered; the last `max` of them
//   {"commandName":"getNotifications"}                     channels, scheduled (soonest first),
//                                                          the tray, the notification that opened the game
//   {"commandName":"getNotifications","title":"..."}       only the notifications with that title
//   {"commandName":"tapNotification","id":3}               the player taps a notification in the tray:
//                                                          it becomes what opened the game
//   {"commandName":"getOpenedUrls"}                        every link the game asked the system to open
//   {"commandName":"sendTestNotification","minutes":0}     a reminder from the pool in `minutes` (0: now)

namespace corvanta {

class DriverCommandRegistry;

void RegisterServicesDriverCommands(DriverCommandRegistry& registry);

}  // namespace corvanta
