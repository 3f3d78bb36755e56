#pragma once
// Base of every behaviour attached to a SceneObject.
//
// Lifecycle (each hook runs on the engine's main thread, synchronously):
//   Awake      once, when the object is first active in hierarchy (at once in AddComponent on an
//              active object; objects made inactive wait until switched on). Inside a scene build
//              or Instantiate, deferred until the builder returns, so references are wired first.
//   OnEnable   each time the component becomes active-and-enabled (right after Awake the first time)
//   Start      once, before the component's first Update (at the start of the next frame's updates)
//   Update     every frame while active-and-enabled, components in creation order
//   OnDisable  each time it stops being active-and-enabled (object off, Enabled false, destroyed)
//   OnDestroy  once, when destroyed, for a component that ever woke
// plus OnApplicationPause(bool) and OnApplicationQuit for every active-and-enabled component, taps
// on the object's collider (OnMouseDown, OnMouseUp, OnMouseUpAsButton) and trigger overlaps.
//
// A component's constructor must not touch its object (not attached yet): use Awake.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Coroutine.h"

namespace corvanta {

class Collider2D;
class Engine;
class PropertySink;
class SceneObject;
class Transform;

class Component {
 protected:
  // Engine classes whose live instances the engine lists (found without a cast when they are
  // switched on and off).
  enum class Listed : std::uint8_t { None, Collider, Camera, Canvas };
  explicit Component(Listed listed) : listed_(listed) {}

 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components come from a pool, so the ones made together lie together in memory and the
  // per-frame loop over them stays in cache.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer, std::size_t size) noexcept;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const { return *engine_; }
  // Added to an object (and so to an engine).
  bool IsAttached() const { return engine_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return destroyRequested_; }
  // A component with nothing to do until something changes leaves the per-frame loop with false
  // and comes back with true (from the next Update on, or later this frame when the loop has not
  // reached it yet). Only Update is affected; a new component needs updates.
  void SetNeedsUpdate(bool needs);
  bool NeedsUpdate() const { return needsUpdate_; }

  // Name shown by the driver: the class name without namespaces ("LineSeller"). Override only to
  // rename.
  virtual const std::string& TypeName() const;
  // Driver-readable fields; overrides call the base first. The base writes "enabled".
  virtual void DescribeProperties(PropertySink& sink) const;

  template <typename T>
  T* GetComponent() const;

  // Timed sequences of this component. Refused (null handle, logged) on an inactive object.
  CoroutineHandle StartCoroutine(Coroutine routine);
  bool StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Timers in game seconds: once after delay, or first after start then every period.
  TimerHandle Invoke(std::function<void()> action, double delay);
  TimerHandle InvokeRepeating(std::function<void()> action, double start, double period);
  void CancelInvoke();
  bool CancelInvoke(TimerHandle handle);
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Not overriding Update keeps the component out of the per-frame loop.
  virtual void Update();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Taps on a collider of this object (through the world, not through UI).
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // Released over the same collider that was pressed.
  virtual void OnMouseUpAsButton() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Scheduler;
  friend struct ComponentAccess;

  // Hot fields first: the per-frame loop reads only the first cache line of a component. The header
  // takes 48 bytes, so a subclass's first 16 bytes share that line (blocks are line aligned).
  Engine* engine_ = nullptr;  // kept here too: the per-frame code then touches only this object
  SceneObject* object_ = nullptr;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
  bool destroyRequested_ : 1 = false;
  bool destroyed_ : 1 = false;
  bool updates_ : 1 = true;  // cleared the first time the base Update runs
  bool needsUpdate_ : 1 = true;
  bool inUpdateList_ : 1 = false;  // the engine's per-frame list holds it (perhaps only until compacted)
  bool startQueued_ : 1 = false;
  bool awakeQueued_ : 1 = false;
  Listed listed_ = Listed::None;
  std::uint32_t timerCount_ = 0;
  std::size_t creationOrder_ = 0;
  // Live sequences started on this component; made on the first StartCoroutine.
  std::unique_ptr<std::vector<std::uint64_t>> sequenceIds_;
};

}  // namespace corvanta

#include "engine/SceneObject.h"

namespace corvanta {
template <typename T>
T* Component::GetComponent() const {
  return object_ != nullptr ? object_->GetComponent<T>() : nullptr;
}
}  // namespace corvanta
