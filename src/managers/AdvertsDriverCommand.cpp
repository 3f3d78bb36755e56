/*
 * Lets a driver script steer and inspect the scripted advertising service through two registered
 * commands. Each call looks up the current service, fails with a driver error when it is not the
 * scripted one, and answers with a snapshot built by State. setAdvert applies the members present
 * in the request in a fixed order, so one request can prepare the service and also end an advert.
 */
#include "managers/AdvertsDriverCommand.h"

#include "driverapi/DriverCommandRegistry.h"
#include "platform/Adverts.h"
#include "platform/AdvertsScripted.h"

namespace corvanta {

namespace {

// Looked up anew for each command, so nothing here holds on to a service that may since have been
// replaced.
ScriptedAdvertService& Scripted() {
  auto* scripted = dynamic_cast<ScriptedAdvertService*>(&CurrentAdverts());
  if (scripted == nullptr) {
    throw DriverError(DriverErrorType::couldNotPerformOperation, "the advertising service of this program is not scripted");
  }
  return *scripted;
}

// An unknown word ends in DriverRequest::Fail, which must not return, since no value follows it.
AdvertResult ParseResult(const DriverRequest& request, std::string_view field) {
  const std::string text = request.RequireString(field);
  if (text == "finished") return AdvertResult::Finished;
  if (text == "skipped") return AdvertResult::Skipped;
  if (text == "failed") return AdvertResult::Failed;
  DriverRequest::Fail(field, "must be \"finished\", \"skipped\" or \"failed\"");
}

DriverJson State(const ScriptedAdvertService& service) {
  DriverJson out = DriverJson::object();
  out["supported"] = service.IsSupported();
  out["initialized"] = service.IsInitialized();
  out["ready"] = service.ReadyPlacements();
  out["next"] = AdvertResultName(service.NextResult());
  out["hold"] = service.Hold();
  out["reloadAfterShow"] = service.ReloadAfterShow();
  out["showing"] = service.Showing();
  out["shows"] = service.ShowCount();
  DriverJson results = DriverJson::array();
  for (AdvertResult result : service.Results()) results.push_back(AdvertResultName(result));
  out["results"] = results;
  return out;
}

}  // namespace

void RegisterAdvertsDriverCommand(DriverCommandRegistry& registry) {
  registry.Register("setAdvert", [](const DriverRequest& request) {
    ScriptedAdvertService& service = Scripted();
    // The placement matters only to "ready"; without one the rewarded placement is meant.
    const std::string placement = request.OptionalString("placement").value_or(std::string(Adverts::RewardedPlacement));
    // Absent members leave their setting as it is. Support is set before readiness, so "supported"
    // and "ready" work together in one request.
    if (auto supported = request.OptionalBool("supported")) service.SetSupported(*supported);
    if (request.Has("next")) service.SetNextResult(ParseResult(request, "next"));
    if (auto hold = request.OptionalBool("hold")) service.SetHold(*hold);
    if (auto reload = request.OptionalBool("reloadAfterShow")) service.SetReloadAfterShow(*reload);
    if (auto ready = request.OptionalBool("ready")) {
      // A ready advert means the service is up, as it would be once the game has started it.
      EnsureAdvertsInitialized();
      // A refusal is an error only when an advert was asked for; withdrawing one where none can be
      // ready already has the wanted result.
      if (!service.SetReady(placement, *ready) && *ready) {
        throw DriverError(DriverErrorType::couldNotPerformOperation, "adverts are not supported on this device");
      }
    }
    if (auto message = request.OptionalString("error")) service.RaiseError(*message);
    // Comes last, so "hold", "next" and "reloadAfterShow" from the same request are already in
    // force when the advert ends. If this fails, those earlier changes stay.
    if (request.Has("complete") && !service.CompleteShow(ParseResult(request, "complete"))) {
      throw DriverError(DriverErrorType::couldNotPerformOperation, "no advert is on screen");
    }
    return State(service);
  });
  registry.Register("getAdverts", [](const DriverRequest&) { return State(Scripted()); });
}

}  // namespace corvanta
