#include "engine/Runtime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace corvanta {

namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
std::atomic<std::size_t> g_nextTypeNumber{0};
}  // namespace

Runtime::Runtime() : serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {
  if (current_ == nullptr) {
    current_ = this;
    madeCurrentOnCreation_ = true;
  }
}

Runtime::~Runtime() {
  Runtime* previous = current_;
  current_ = this;
  // Shutdown work first, while every state still exists; states made during it are shut down too.
  for (std::size_t i = slots_.size(); i > 0; --i) {
    const std::size_t before = slots_.size();
    slots_[i - 1]->Shutdown();
    if (slots_.size() > before) i = slots_.size() + 1;  // new states appeared: start again from the newest
  }
  // Destroy in reverse order of creation: later state may refer to earlier state. A slot leaves the
  // table before its destructor runs, so a destructor that reaches for state gets a fresh one rather
  // than a destroyed one.
  while (!slots_.empty()) {
    std::unique_ptr<SlotBase> slot = std::move(slots_.back());
    slots_.pop_back();
    byType_[slot->type] = nullptr;
    slot.reset();
  }
  current_ = (previous == this) ? nullptr : previous;
}

std::size_t Runtime::NextTypeNumber() { return g_nextTypeNumber.fetch_add(1, std::memory_order_relaxed); }

void Runtime::NoneCurrent() {
  std::fputs("Runtime::Current() called with no runtime\n", stderr);
  std::abort();
}

RuntimeScope::RuntimeScope(Runtime& runtime) : previous_(Runtime::current_) { Runtime::current_ = &runtime; }
RuntimeScope::~RuntimeScope() { Runtime::current_ = previous_; }

}  // namespace corvanta
