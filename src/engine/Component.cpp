/*
 * Connects a component to its object and engine. Enabling, coroutines and timers are forwarded to
 * the engine or its scheduler with the component as owner, which is what lets StopAllCoroutines
 * and CancelInvoke find its work again. A component may exist without an object, so most calls
 * check for that first and then do nothing or return an empty handle.
 */
#include "engine/Component.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/ComponentPool.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

namespace {
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so it must be released with free rather than
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Keep the last name: "corvanta::Airport::MergePilot" -> "MergePilot" (template arguments aside).
  int depth = 0;
  // Start moves past each "::" found outside angle brackets, so "corvanta::Box<a::B>" becomes
  // "Box<a::B>" and not "B>".
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    if (ch == '<') ++depth;
    else if (ch == '>') --depth;
    else if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}
}  // namespace

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
// The virtual destructor makes the size passed here that of the complete object, matching the one
// given to Allocate.
void Component::operator delete(void* pointer, std::size_t size) noexcept { ComponentPool::Free(pointer, size); }

// Needs an attached component; object_ is not checked here.
Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  // Without an object there is no engine to carry out the change, so only the flag is stored.
  if (object_ == nullptr) {
    enabled_ = enabled;
    return;
  }
  object_->GetEngine().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
  // Names are worked out once per concrete type. The returned reference stays valid because
  // entries are never erased and the map does not move them when it grows.
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_index key(typeid(*this));
  auto it = names.find(key);
  if (it == names.end()) it = names.emplace(key, ShortTypeName(typeid(*this))).first;
  return it->second;
}

void Component::DescribeProperties(PropertySink& sink) const { sink.Set("enabled", enabled_); }

// Reached only when a class has no Update of its own or calls this one, and clears updates_ to
// record that.
void Component::Update() { updates_ = false; }

void Component::SetNeedsUpdate(bool needs) {
  // The engine is told of real changes only.
  if (needsUpdate_ == needs) return;
  needsUpdate_ = needs;
  if (engine_ != nullptr) engine_->OnNeedsUpdateChanged(*this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  if (object_ == nullptr || destroyed_) return {};
  // An inactive object is reported as an error, while a missing object or destroyed component is
  // refused silently.
  if (!object_->ActiveInHierarchy()) {
    CustomDebug::Error("Coroutine couldn't be started because the game object '" + object_->Name() +
                       "' is inactive!");
    return {};
  }
  Engine& engine = object_->GetEngine();
  // The bracket makes destruction and scene loads requested during Start wait, so they cannot pull
  // the component away in the middle of it.
  engine.EnterCallback();
  const CoroutineHandle handle = engine.GetScheduler().Start(this, std::move(routine));
  engine.ExitCallback();
  return handle;
}

bool Component::StopCoroutine(CoroutineHandle handle) {
  if (object_ == nullptr) return false;
  return object_->GetEngine().GetScheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (object_ != nullptr) object_->GetEngine().GetScheduler().StopAll(this);
}

TimerHandle Component::Invoke(std::function<void()> action, double delay) {
  // Once destruction has been requested, no new timer is accepted, even though the component still
  // exists.
  if (object_ == nullptr || destroyed_ || destroyRequested_) return {};
  return object_->GetEngine().GetScheduler().Invoke(this, std::move(action), delay);
}

TimerHandle Component::InvokeRepeating(std::function<void()> action, double start, double period) {
  if (object_ == nullptr || destroyed_ || destroyRequested_) return {};
  return object_->GetEngine().GetScheduler().InvokeRepeating(this, std::move(action), start, period);
}

void Component::CancelInvoke() {
  // Cancels by owner, so all of this component's timers are meant, while the overload below
  // cancels a single one by its handle.
  if (object_ != nullptr) object_->GetEngine().GetScheduler().CancelInvoke(this);
}

bool Component::CancelInvoke(TimerHandle handle) {
  return object_ != nullptr && object_->GetEngine().GetScheduler().CancelInvoke(handle);
}

bool Component::IsInvoking() const {
  return object_ != nullptr && object_->GetEngine().GetScheduler().IsInvoking(this);
}

}  // namespace corvanta
