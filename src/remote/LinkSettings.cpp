/*
 * Keeps one LinkSettings pointer per Runtime, set by MakeInstance and cleared by ClearInstance or
 * the destructor; without a current runtime Instance gives null.
 */
#include "remote/LinkSettings.h"

#include "engine/Runtime.h"

namespace corvanta {

namespace {
struct LinkSettingsStatics {
  LinkSettings* instance = nullptr;
};
LinkSettingsStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<LinkSettingsStatics>() : nullptr;
}
}  // namespace

LinkSettings* LinkSettings::Instance() {
  LinkSettingsStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

LinkSettings::~LinkSettings() { ClearInstance(); }

void LinkSettings::MakeInstance() {
  if (LinkSettingsStatics* statics = Statics()) statics->instance = this;
}

// Clears the slot only if it still holds this object, so an old holder going away cannot
// unregister its successor.
void LinkSettings::ClearInstance() {
  LinkSettingsStatics* statics = Statics();
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

}  // namespace corvanta
