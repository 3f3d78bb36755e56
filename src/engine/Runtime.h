#pragma once
// One Runtime per game. Everything the game keeps in static state (the player record, the location
// records, booster modifiers, Instance singletons) lives in a Runtime slot, so each test can make its
// own game and two games never share state by accident.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvanta {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime made current by the innermost live RuntimeScope (or the first Runtime created while
  // none was current). Calling Current() with none is a programming error and aborts with a message.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // The runtime's single instance of T, created on first use with T's default constructor and
  // destroyed with the runtime, in reverse order of creation. Before anything is destroyed, every
  // state that has a `void RuntimeShutdown()` member gets it called (newest first) with this
  // runtime current, so shutdown work (the engine's OnDestroy callbacks) still finds all state.
  template <typename T>
  T& State() {
    auto it = index_.find(std::type_index(typeid(T)));
    if (it != index_.end()) return *static_cast<T*>(slots_[it->second]->Get());
    auto slot = std::make_unique<Slot<T>>();
    slot->type = std::type_index(typeid(T));
    T* raw = &slot->value;
    index_.emplace(std::type_index(typeid(T)), slots_.size());
    slots_.push_back(std::move(slot));
    return *raw;
  }
  // Unique for every runtime ever made in the process (never reused, unlike an address).
  std::uint64_t Serial() const { return serial_; }

  template <typename T>
  bool HasState() const {
    return index_.count(std::type_index(typeid(T))) != 0;
  }

 private:
  friend class RuntimeScope;
  struct SlotBase {
    virtual ~SlotBase() = default;
    virtual void* Get() = 0;
    virtual void Shutdown() {}
    std::type_index type = std::type_index(typeid(void));
  };
  template <typename T>
  struct Slot final : SlotBase {
    T value{};
    void* Get() override { return &value; }
    void Shutdown() override {
      if constexpr (requires(T& t) { t.RuntimeShutdown(); }) value.RuntimeShutdown();
    }
  };
  std::vector<std::unique_ptr<SlotBase>> slots_;
  std::unordered_map<std::type_index, std::size_t> index_;
  bool madeCurrentOnCreation_ = false;
  std::uint64_t serial_;
};

// Makes a runtime current for the scope's lifetime and restores the previous one after.
class RuntimeScope {
 public:
  explicit RuntimeScope(Runtime& runtime);
  ~RuntimeScope();
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

 private:
  Runtime* previous_;
};

}  // namespace corvanta
