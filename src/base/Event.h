#pragma once
// Multicast events with RAII connections. Handlers run synchronously in subscription order.
// Subscribing during a raise does not call the new handler in that raise; unsubscribing during a
// raise stops the handler from being called later in that raise. A handler that throws ends its
// own call only: the exception goes to the failure reporter and the others are still called.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace corvanta {

// Where the exceptions of event handlers go (the engine logs them); by default, standard error.
using EventFailureReporter = void (*)(std::exception_ptr error);
void SetEventFailureReporter(EventFailureReporter reporter);

namespace detail {
void ReportEventFailure(std::exception_ptr error) noexcept;

struct EventCore {
  virtual ~EventCore() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes on destruction. Safe to outlive the event it came from.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (id_ != 0) {
      if (auto core = core_.lock()) core->Disconnect(id_);
      id_ = 0;
      core_.reset();
    }
  }
  bool Connected() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCore> core_;
  std::uint64_t id_ = 0;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Subscribe(Handler handler) {
    auto id = ++core_->nextId;
    core_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
    return Connection(core_, id);
  }

  void Raise(Args... args) {
    // Keep the core alive even if a handler destroys the event's owner.
    std::shared_ptr<Core> core = core_;
    const std::size_t count = core->slots.size();
    ++core->raising;
    for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
      std::shared_ptr<Slot> slot = core->slots[i];
      if (!slot->alive) continue;
      try {
        slot->handler(args...);
      } catch (...) {
        detail::ReportEventFailure(std::current_exception());
      }
    }
    if (--core->raising == 0 && core->dirty) core->Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& s : core_->slots) n += s->alive ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& s : core_->slots) s->alive = false;
    core_->dirty = true;
    if (core_->raising == 0) core_->Compact();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct Core final : detail::EventCore {
    std::vector<std::shared_ptr<Slot>> slots;
    std::uint64_t nextId = 0;
    int raising = 0;
    bool dirty = false;
    void Disconnect(std::uint64_t id) override {
      for (auto& s : slots) {
        if (s->id == id) {
          s->alive = false;
          dirty = true;
        }
      }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
      dirty = false;
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace corvanta
