/*
 * Keeps one design-data object in the current Runtime and hands it out by reference. Current()
 * fills an empty slot from the process-wide cache, but installs a copy, since the cached object is
 * shared and const while a game may change its own data. Each non-null install goes through
 * SetCurrent(), which passes on the number suffixes first.
 */
#include "core/DesignData.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/DesignDataLoader.h"
#include "engine/Runtime.h"
#include "core/Settings.h"

#ifndef CORVANTA_ASSET_DIR
#define CORVANTA_ASSET_DIR "assets"
#endif

namespace corvanta {
namespace {

struct DesignDataState {
  std::shared_ptr<DesignData> data;
};

}  // namespace

const LocationDesign& DesignData::Location(int index) const {
  if (index < 0 || index >= static_cast<int>(locations.size())) {
    throw std::out_of_range("no design data for location " + std::to_string(index));
  }
  return locations[static_cast<std::size_t>(index)];
}

LocationDesign& DesignData::Location(int index) {
  return const_cast<LocationDesign&>(static_cast<const DesignData&>(*this).Location(index));
}

DesignData& DesignData::Current() {
  auto& state = Runtime::Current().State<DesignDataState>();
  if (!state.data) {
    auto pristine = DesignDataLoader::LoadDirectoryCached(DefaultAssetDirectory());
    SetCurrent(std::make_shared<DesignData>(*pristine));
  }
  return *state.data;
}

void DesignData::SetCurrent(std::shared_ptr<DesignData> data) {
  // Null clears the slot without touching the suffixes; the next Current() call then loads again.
  if (data) Settings::CopyPostfixesOnce(data->settings);
  Runtime::Current().State<DesignDataState>().data = std::move(data);
}

bool DesignData::HasCurrent() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime && runtime->HasState<DesignDataState>() && runtime->State<DesignDataState>().data != nullptr;
}

std::filesystem::path DesignData::DefaultAssetDirectory() {
  // A variable set to empty text counts as unset.
  if (const char* dir = std::getenv("CORVANTA_ASSET_DIR"); dir && *dir) return dir;
  return CORVANTA_ASSET_DIR;
}

}  // namespace corvanta
