#pragma once

namespace corvanta {

// Which services' consent controls the data settings show (the dialog reads the second and the
// third: the social network's analytics switch and the cloud data requests).
struct GDPR_Settings {
  bool FlurryAnalytics = false;
  bool FacebookAnalytics = true;
  bool PlayfabAnalytics = true;
  bool AppsflyerAnalytics = true;
};

}  // namespace corvanta
