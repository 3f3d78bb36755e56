#pragma once
// The objects of the outside services in a scene: the social network and attribution reporters,
// the remote links, the web links, the notifications with the play timer, the line names from the
// published sheet (the first location's lines).

namespace corvanta {

class AppsFlyerEventManager;
class FacebookController;
class LinesManager;
class NotificationsManager;
class RSManager;
class ServiceManager;
class StatsSpreadSheetsUpdater;
class WebRequestsManager;

struct LocationServiceObjects {
  FacebookController* facebook = nullptr;
  AppsFlyerEventManager* attribution = nullptr;
  RSManager* remoteLinks = nullptr;
  WebRequestsManager* webRequests = nullptr;
  NotificationsManager* notifications = nullptr;
  ServiceManager* serviceManager = nullptr;
  StatsSpreadSheetsUpdater* lineNames = nullptr;  // location 0 only
};

LocationServiceObjects BuildLocationServices(int locationIndex, LinesManager& lines);

// The loading scene's: the social network's SDK starts there, and the remote links are read once.
void BuildLoadingServices();

// Installs the services on the current game: their driver commands and what the airport tells them.
void RegisterServicesCommands();

}  // namespace corvanta
