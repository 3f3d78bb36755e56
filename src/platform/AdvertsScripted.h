#pragma once
// The advertising service of tests and the headless program: the script says whether the device
// supports adverts, which placements have an advert ready, and how the next advert ends
// (finished, skipped or failed). A held advert stays on screen until the script ends it.

#include <map>
#include <string>
#include <vector>

#include "platform/Adverts.h"

namespace corvanta {

class ScriptedAdvertService final : public Adverts {
 public:
  bool IsSupported() const override { return supported_; }
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override;

  void SetSupported(bool supported) { supported_ = supported; }
  // Making an advert ready reports it (onReady), as the service does once it has loaded one.
  // Ignored (false) while the service is not initialised or not supported.
  bool SetReady(const std::string& placement, bool ready);
  // How the following adverts end, until changed.
  void SetNextResult(AdvertResult result) { next_ = result; }
  AdvertResult NextResult() const { return next_; }
  // Held adverts stay on screen until CompleteShow.
  void SetHold(bool hold) { hold_ = hold; }
  bool Hold() const { return hold_; }
  // An ended advert is followed by the next one being ready at once.
  void SetReloadAfterShow(bool reload) { reloadAfterShow_ = reload; }
  bool ReloadAfterShow() const { return reloadAfterShow_; }
  // Ends the advert on screen; false when none is.
  bool CompleteShow(AdvertResult result);
  void RaiseError(const std::string& message) { ReportError(message); }

  bool Showing() const { return IsShowing(); }
  const std::string& ShowingPlacement() const { return showingPlacement_; }
  int ShowCount() const { return showCount_; }
  const std::vector<AdvertResult>& Results() const { return results_; }
  const std::string& GameId() const { return gameId_; }
  std::vector<std::string> ReadyPlacements() const;

 protected:
  void DoShow(const std::string& placement) override;

 private:
  void End(const std::string& placement, AdvertResult result);

  bool supported_ = true;
  bool initialized_ = false;
  bool hold_ = false;
  bool reloadAfterShow_ = false;
  AdvertResult next_ = AdvertResult::Finished;
  std::map<std::string, bool, std::less<>> ready_;
  std::string showingPlacement_;
  std::string gameId_;
  int showCount_ = 0;
  std::vector<AdvertResult> results_;
};

}  // namespace corvanta
