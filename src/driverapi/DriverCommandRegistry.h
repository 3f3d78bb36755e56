#pragma once
// The driver's command table. The driver core fills it with the engine commands; any system adds
// its own (getPlayerData, advert control, ...) from its own folder, typically while it is set up:
//
//   auto handle = DriverCommandRegistry::Current().RegisterScoped("getPlayerData",
//       [](const DriverRequest& request) { ...; return DriverJson(...); });
//
// A handler returns the reply's "data" member or throws DriverError. Header-only, so registering
// needs no link dependency on the driver library.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driverapi/DriverError.h"
#include "driverapi/DriverRequest.h"
#include "engine/Runtime.h"

namespace corvanta {

class DriverCommandRegistry;

// Unregisters its command when destroyed, unless the name was registered anew since.
class DriverCommandHandle {
 public:
  DriverCommandHandle() = default;
  DriverCommandHandle(const DriverCommandHandle&) = delete;
  DriverCommandHandle& operator=(const DriverCommandHandle&) = delete;
  DriverCommandHandle(DriverCommandHandle&& o) noexcept { *this = std::move(o); }
  DriverCommandHandle& operator=(DriverCommandHandle&& o) noexcept;
  ~DriverCommandHandle() { Release(); }
  void Release();

 private:
  friend class DriverCommandRegistry;
  DriverCommandHandle(std::weak_ptr<void> alive, DriverCommandRegistry* registry, std::string name,
                      std::uint64_t generation)
      : alive_(std::move(alive)), registry_(registry), name_(std::move(name)), generation_(generation) {}
  std::weak_ptr<void> alive_;
  DriverCommandRegistry* registry_ = nullptr;
  std::string name_;
  std::uint64_t generation_ = 0;
};

class DriverCommandRegistry {
 public:
  using Handler = std::function<DriverJson(const DriverRequest&)>;

  DriverCommandRegistry() = default;
  DriverCommandRegistry(const DriverCommandRegistry&) = delete;
  DriverCommandRegistry& operator=(const DriverCommandRegistry&) = delete;

  // The registry of the current runtime's game.
  static DriverCommandRegistry& Current() { return Runtime::Current().State<DriverCommandRegistry>(); }

  // Adds or replaces a command.
  void Register(std::string name, Handler handler) {
    Entry& entry = entries_[std::move(name)];
    entry.handler = std::move(handler);
    entry.generation = ++nextGeneration_;
  }
  // As Register, for a handler that must not outlive its owner.
  [[nodiscard]] DriverCommandHandle RegisterScoped(std::string name, Handler handler) {
    std::string key = name;
    Register(std::move(name), std::move(handler));
    return DriverCommandHandle(alive_, this, std::move(key), nextGeneration_);
  }
  bool Unregister(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  const Handler* Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.handler;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
  }

 private:
  friend class DriverCommandHandle;
  struct Entry {
    Handler handler;
    std::uint64_t generation = 0;
  };
  void UnregisterIfGeneration(const std::string& name, std::uint64_t generation) {
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.generation == generation) entries_.erase(it);
  }

  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t nextGeneration_ = 0;
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

inline DriverCommandHandle& DriverCommandHandle::operator=(DriverCommandHandle&& o) noexcept {
  if (this != &o) {
    Release();
    alive_ = std::move(o.alive_);
    registry_ = std::exchange(o.registry_, nullptr);
    name_ = std::move(o.name_);
    generation_ = std::exchange(o.generation_, 0);
  }
  return *this;
}

inline void DriverCommandHandle::Release() {
  if (registry_ != nullptr && !alive_.expired()) registry_->UnregisterIfGeneration(name_, generation_);
  registry_ = nullptr;
  alive_.reset();
}

}  // namespace corvanta
