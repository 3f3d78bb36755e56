/*
 * Plays an advertising service from a script: readiness is set by hand, and a show ends at once
 * with the preset result or, when held, waits for CompleteShow. Both ways meet in End, which
 * records the result before reporting it.
 */
#include "platform/AdvertsScripted.h"

namespace corvanta {

void ScriptedAdvertService::Initialize(std::string_view gameId, bool /*testMode*/) {
  if (!supported_) return;
  gameId_ = std::string(gameId);
  initialized_ = true;
}

bool ScriptedAdvertService::IsReady(std::string_view placement) const {
  if (!supported_ || !initialized_) return false;
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

bool ScriptedAdvertService::SetReady(const std::string& placement, bool ready) {
  if (!supported_ || !initialized_) return false;
  ready_[placement] = ready;
  if (ready) ReportReady(placement);
  return true;
}

std::vector<std::string> ScriptedAdvertService::ReadyPlacements() const {
  std::vector<std::string> names;
  for (const auto& [name, ready] : ready_)
    if (ready) names.push_back(name);
  return names;
}

void ScriptedAdvertService::DoShow(const std::string& placement) {
  // The advert on screen is spent; the next one has to load.
  ready_[placement] = false;
  // The placement and the count are updated before ReportStart, so a start listener already sees
  // them.
  showingPlacement_ = placement;
  ++showCount_;
  ReportStart(placement);
  if (!hold_) End(placement, next_);
}

bool ScriptedAdvertService::CompleteShow(AdvertResult result) {
  if (!IsShowing()) return false;
  const std::string placement = showingPlacement_;  // End clears it
  End(placement, result);
  return true;
}

void ScriptedAdvertService::End(const std::string& placement, AdvertResult result) {
  results_.push_back(result);
  showingPlacement_.clear();
  ReportFinish(placement, result);
  // A listener or completion may have started another show during ReportFinish; in that case this
  // end makes nothing ready.
  if (reloadAfterShow_ && !IsShowing()) SetReady(placement, true);
}

}  // namespace corvanta
