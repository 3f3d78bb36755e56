/*
 * Creates the scene objects that carry the outside services, each component on a new object of its
 * own, and hands a location's builder plain pointers to them. A location scene gets the full set,
 * with the updater of line names added only at index 0, while the loading scene gets just two. The
 * updater works on the design data's own entries and its event writes changed names into the line
 * labels on the floors.
 */
#include "scenes/ServiceObjects.h"

#include "core/DesignData.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "engine/EventBindings.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "remote/RSManager.h"
#include "remote/StatsSpreadSheetsUpdater.h"
#include "remote/WebRequestsManager.h"
#include "services/AppsFlyerEventManager.h"
#include "services/FacebookController.h"
#include "services/NotificationsManager.h"
#include "services/ServiceManager.h"
#include "services/ServicesInstall.h"

namespace corvanta {

namespace {

template <typename T>
T& Single(const char* name) {
  return SceneObject::Create(name).AddComponent<T>();
}

}  // namespace

LocationServiceObjects BuildLocationServices(int locationIndex, LinesManager& lines) {
  LocationServiceObjects out;
  // Each on its own object: a second copy of the first two removes its whole object.
  out.facebook = &Single<FacebookController>("FacebookController");
  out.remoteLinks = &Single<RSManager>("RSManager");
  out.attribution = &Single<AppsFlyerEventManager>("AppsFlyerEventManager");
  out.webRequests = &Single<WebRequestsManager>("WebRequestsManager");
  out.notifications = &Single<NotificationsManager>("NotificationsManager");
  out.serviceManager = &Single<ServiceManager>("ServiceManager");

  if (locationIndex == 0) {
    SceneObject& object = SceneObject::Create("StatsSpreadSheetsUpdater");
    StatsSpreadSheetsUpdater& updater = object.AddComponent<StatsSpreadSheetsUpdater>();
    // The updater is given the addresses of the design data's entries, not copies, so that list
    // must stay in place for as long as the updater lives.
    for (BaseStats& stats : DesignData::Current().Location(locationIndex).lines) updater.lineStats.push_back(&stats);
    // A new name shows on the floors at once, not at the next scene.
    object.AddComponent<EventBindings>().Keep(updater.OnLinesNamesChangedEvent.Subscribe([&lines] {
      // The lambda holds lines by reference, so the manager must outlive this subscription.
      for (LineController* line : lines.lineControllers) {
        // Empty slots, and lines without a label or stats, are passed over.
        if (line != nullptr && line->weedAliasText != nullptr && line->baseStats != nullptr) {
          line->weedAliasText->SetText(line->baseStats->weedAlias);
        }
      }
    }));
    out.lineNames = &updater;
  }
  return out;
}

void BuildLoadingServices() {
  Single<FacebookController>("FacebookController");
  Single<RSManager>("RSManager");
}

void RegisterServicesCommands() { InstallServices(); }

}  // namespace corvanta
