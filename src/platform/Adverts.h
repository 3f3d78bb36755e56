#pragma once
// The rewarded-video advertising service: initialise once, ask whether an advert is ready for a
// placement, show one. The service answers through events, all on the main thread: an advert
// became ready, an error, an advert started, an advert ended with its result. A show may also
// carry its own completion, told the result of that show only (and never of another).
//
// The game's placement of rewarded video is "rewardedVideo".

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace corvanta {

// The service's own values.
enum class AdvertResult { Failed = 0, Skipped = 1, Finished = 2 };

std::string_view AdvertResultName(AdvertResult result);  // "failed", "skipped", "finished"

class Adverts {
 public:
  static constexpr std::string_view RewardedPlacement = "rewardedVideo";

  using Completion = std::function<void(AdvertResult)>;

  virtual ~Adverts() = default;

  virtual bool IsSupported() const = 0;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  // Shows an advert; what happened is told by onFinish (and the completion, when given). Asking
  // while none is ready, or while one is on screen, ends at once as failed.
  void Show(std::string_view placement, Completion completion = {});

  Event<const std::string&> onReady;                 // placement
  Event<const std::string&> onError;                 // message
  Event<const std::string&> onStart;                 // placement
  Event<const std::string&, AdvertResult> onFinish;  // placement, result

 protected:
  virtual void DoShow(const std::string& placement) = 0;
  // For implementations: raise the events. ReportFinish also runs the completion of the show.
  void ReportReady(const std::string& placement);
  void ReportError(const std::string& message);
  void ReportStart(const std::string& placement);
  void ReportFinish(const std::string& placement, AdvertResult result);
  bool IsShowing() const { return showing_; }

 private:
  Completion completion_;
  bool showing_ = false;
};

// The current runtime's service. Without one configured it is a scripted service with no advert
// ready (the game then simply offers none).
Adverts& CurrentAdverts();
// The runtime owns `service` from then on; null goes back to the default.
void SetCurrentAdverts(std::unique_ptr<Adverts> service);

// Initialises the current service when it is supported and not yet initialised.
void EnsureAdvertsInitialized(std::string_view gameId = {});

}  // namespace corvanta
