#pragma once
// One Runtime per game. Everything the game keeps in static state (the player record, the location
// records, booster modifiers, Instance singletons) lives in a Runtime slot, so each test can make its
// own game and two games never share state by accident.

#include <cstdint>
#include <memory>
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
  static Runtime& Current() {
    if (current_ == nullptr) [[unlikely]] NoneCurrent();
    return *current_;
  }
  static Runtime* CurrentOrNull() { return current_; }

  // The runtime's single instance of T, created on first use with T's default constructor and
  // destroyed with the runtime, in reverse order of creation. Before anything is destroyed, every
  // state that has a `void RuntimeShutdown()` member gets it called (newest first) with this
  // runtime current, so shutdown work (the engine's OnDestroy callbacks) still finds all state.
  template <typename T>
  T& State() {
    const std::size_t type = TypeNumber<T>();
    if (type < byType_.size()) [[likely]] {
      if (void* state = byType_[type]) [[likely]] return *static_cast<T*>(state);
    }
    return MakeState<T>(type);
  }
  // Unique for every runtime ever made in the process (never reused, unlike an address).
  std::uint64_t Serial() const { return serial_; }

  template <typename T>
  bool HasState() const {
    const std::size_t type = TypeNumber<T>();
    return type < byType_.size() && byType_[type] != nullptr;
  }

 private:
  friend class RuntimeScope;
  [[noreturn]] static void NoneCurrent();
  // Asked for many times a frame (every static of the game goes through it): read inline.
  static inline Runtime* current_ = nullptr;
  struct SlotBase {
    virtual ~SlotBase() = default;
    virtual void Shutdown() {}
    std::size_t type = 0;
  };
  template <typename T>
  struct Slot final : SlotBase {
    T value{};
    void Shutdown() override {
      if constexpr (requires(T& t) { t.RuntimeShutdown(); }) value.RuntimeShutdown();
    }
  };
  // State is asked for many times a frame (booster modifiers, formats): a per-type number indexes a
  // table instead of hashing the type. Numbers are shared by every runtime of the process.
  static std::size_t NextTypeNumber();
  template <typename T>
  static std::size_t TypeNumber() {
    static const std::size_t number = NextTypeNumber();
    return number;
  }
  template <typename T>
  [[gnu::noinline]] T& MakeState(std::size_t type) {
    auto slot = std::make_unique<Slot<T>>();
    slot->type = type;
    T* raw = &slot->value;
    if (type >= byType_.size()) byType_.resize(type + 1, nullptr);
    byType_[type] = raw;
    slots_.push_back(std::move(slot));
    return *raw;
  }
  std::vector<std::unique_ptr<SlotBase>> slots_;  // creation order
  std::vector<void*> byType_;                     // by type number; null where none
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
