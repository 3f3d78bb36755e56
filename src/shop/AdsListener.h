#pragma once
// The one bridge between the rewarded-video advertising service and the game: made once per run
// (by the first advert manager that is enabled, or the first advert request) and kept across
// scene changes. Made on a device whose service is supported, it initialises the service with the
// game identifier (test mode off); each notice of the service is raised again as its event.

#include <string>
#include <string_view>

#include "base/Event.h"
#include "platform/Adverts.h"

namespace corvanta {

class AdsListener {
 public:
  // The run's listener, made on first use with `gameId`.
  static AdsListener& Current(std::string_view gameId = {});
  static bool Exists();

  Event<const std::string&> OnAdsReadyEvent;                       // placement
  Event<const std::string&> OnAdsDidStartEvent;                    // placement
  Event<const std::string&, AdvertResult> OnAdsDidFinishEvent;     // placement, result
  Event<const std::string&> OnAdsDidErrorEvent;                    // message

  // The service it listens to (the program may put another in place: it then follows that one).
  Adverts& Service();

  explicit AdsListener(std::string gameId);

 private:
  void Bind();
  std::string gameId_;
  Adverts* bound_ = nullptr;
  Connection ready_, start_, finish_, error_;
};

}  // namespace corvanta
