#include "engine/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace corvanta {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
  if (g_current == nullptr) {
    g_current = this;
    madeCurrentOnCreation_ = true;
  }
}

Runtime::~Runtime() {
  // Destroy in reverse order of creation: later state may refer to earlier state.
  while (!slots_.empty()) slots_.pop_back();
  index_.clear();
  if (g_current == this) g_current = nullptr;
}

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
