/*
 * Runs the part of an advert show that is the same for every service: Show refuses or starts it,
 * the service's DoShow puts it up, and ReportFinish closes it and tells the result. showing_ and
 * completion_ belong to the one advert on screen, so an implementation must call ReportFinish for
 * each DoShow, or later requests keep failing.
 */
#include "platform/Adverts.h"

#include "engine/Runtime.h"
#include "platform/AdvertsScripted.h"

namespace corvanta {

namespace {

struct AdvertsState {
  std::unique_ptr<Adverts> configured;
  ScriptedAdvertService fallback;
};

}  // namespace

std::string_view AdvertResultName(AdvertResult result) {
  switch (result) {
    case AdvertResult::Failed: return "failed";
    case AdvertResult::Skipped: return "skipped";
    case AdvertResult::Finished: return "finished";
  }
  // Reached only by a value outside the enum.
  return "failed";
}

void Adverts::Show(std::string_view placement, Completion completion) {
  const std::string name(placement);
  if (showing_) {
    // The advert on screen keeps its own completion; this request simply fails.
    onError.Raise("an advert is already on screen");
    onFinish.Raise(name, AdvertResult::Failed);
    if (completion) completion(AdvertResult::Failed);
    return;
  }
  if (!IsInitialized() || !IsReady(placement)) {
    onError.Raise("no advert ready for placement " + name);
    onFinish.Raise(name, AdvertResult::Failed);
    if (completion) completion(AdvertResult::Failed);
    return;
  }
  completion_ = std::move(completion);
  // Set before DoShow, because a service may finish inside that call; set afterwards, it would
  // stay true and block the next show.
  showing_ = true;
  DoShow(name);
}

void Adverts::ReportReady(const std::string& placement) { onReady.Raise(placement); }
void Adverts::ReportError(const std::string& message) { onError.Raise(message); }
void Adverts::ReportStart(const std::string& placement) { onStart.Raise(placement); }

void Adverts::ReportFinish(const std::string& placement, AdvertResult result) {
  showing_ = false;
  // Taken out first: the completion or a handler may well ask for the next advert.
  Completion completion = std::move(completion_);
  completion_ = {};
  onFinish.Raise(placement, result);
  if (completion) completion(result);
}

Adverts& CurrentAdverts() {
  auto& state = Runtime::Current().State<AdvertsState>();
  if (state.configured) return *state.configured;
  return state.fallback;
}

void SetCurrentAdverts(std::unique_ptr<Adverts> service) {
  Runtime::Current().State<AdvertsState>().configured = std::move(service);
}

void EnsureAdvertsInitialized(std::string_view gameId) {
  Adverts& adverts = CurrentAdverts();
  // A repeated call does nothing once the service is initialised, so a later game id is ignored.
  if (adverts.IsSupported() && !adverts.IsInitialized()) adverts.Initialize(gameId, false);
}

}  // namespace corvanta
