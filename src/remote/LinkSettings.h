#pragma once
// The settings component's copies of the privacy and terms links, as the link buttons reach them:
// the settings component (which lives with the economy's settings, above this folder) registers
// itself here while it is the scene's settings holder.

#include <string>

namespace corvanta {

class LinkSettings {
 public:
  // The current settings holder, or null when the scene has none.
  static LinkSettings* Instance();

  std::string privacyUrl;
  std::string termsUrl;

 protected:
  LinkSettings() = default;
  ~LinkSettings();
  void MakeInstance();
  void ClearInstance();
};

}  // namespace corvanta
