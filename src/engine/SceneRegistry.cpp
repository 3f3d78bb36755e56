/*
 * Keeps scene builders in a list sorted by build index, where no two entries share a name or an
 * index. Registering removes clashing entries before it adds the new one. The lookups hand out
 * pointers into the list, so a later successful registration can leave them dangling.
 */
#include "engine/SceneRegistry.h"

#include <algorithm>

#include "engine/CustomDebug.h"

namespace corvanta {

bool SceneRegistry::Register(std::string name, int buildIndex, SceneBuilder builder) {
  if (name.empty() || buildIndex < 0 || !builder) {
    CustomDebug::Error("Scene registration refused: a scene needs a name, a build index of 0 or more and a builder");
    return false;
  }
  // One call can drop two entries: with A at 0 and B at 1, registering A at 1 removes both.
  std::erase_if(entries_, [&](const Entry& e) {
    const bool clash = e.name == name || e.buildIndex == buildIndex;
    if (clash)
      CustomDebug::Log("Scene '" + e.name + "' (index " + std::to_string(e.buildIndex) + ") replaced by '" + name +
                           "' (index " + std::to_string(buildIndex) + ")",
                       LogColor::Grey, LogType_::Debug);
    return clash;
  });
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
  return true;
}

int SceneRegistry::Register(std::string name, SceneBuilder builder) {
  int index = 0;
  // An entry of the same name is skipped because it is about to be replaced: with A at 0 and B at
  // 5, a new C gets 6, while B again gets 1.
  for (const Entry& e : entries_)
    if (e.name != name) index = std::max(index, e.buildIndex + 1);
  return Register(std::move(name), index, std::move(builder)) ? index : -1;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
  for (const Entry& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

std::vector<const SceneRegistry::Entry*> SceneRegistry::Entries() const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries_) out.push_back(&e);
  return out;
}

}  // namespace corvanta
