/*
 * Keeps the preferences per runtime, preferring a configured store over an in-memory one. The two
 * share no entries: values written to the fallback do not move into a store configured later.
 */
#include "platform/Preferences.h"

#include "engine/Runtime.h"
#include "platform/InMemoryPreferences.h"

namespace corvanta {

namespace {

struct PreferencesState {
  std::unique_ptr<Preferences> configured;
  InMemoryPreferences fallback;
};

}  // namespace

Preferences& CurrentPreferences() {
  auto& state = Runtime::Current().State<PreferencesState>();
  if (state.configured) return *state.configured;
  return state.fallback;
}

void SetCurrentPreferences(std::unique_ptr<Preferences> store) {
  Runtime::Current().State<PreferencesState>().configured = std::move(store);
}

}  // namespace corvanta
