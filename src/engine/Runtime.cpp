#include "engine/Runtime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace corvanta {

namespace {
Runtime* g_current = nullptr;
std::atomic<std::uint64_t> g_nextSerial{1};
std::atomic<std::size_t> g_nextTypeNumber{0};
}  // namespace

Runtime::Runtime() : serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {
  if (g_current == nullptr) {
    g_current = this;
    madeCurrentOnCreation_ = true;
  }
}

Runtime::~Runtime() {
  Runtime* previous = g_current;
  g_current = this;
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
  g_current = (previous == this) ? nullptr : previous;
}

std::size_t Runtime::NextTypeNumber() { return g_nextTypeNumber.fetch_add(1, std::memory_order_relaxed); }

Runtime& Runtime::Current() {
  if (g_current == nullptr) {
    std::fputs("Runtime::Current() called with no runtime\n", stderr);
    std::abort();
  }
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

RuntimeScope::RuntimeScope(Runtime& runtime) : previous_(g_current) { g_current = &runtime; }
RuntimeScope::~RuntimeScope() { g_current = previous_; }

}  // namespace corvanta
