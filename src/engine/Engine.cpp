/*
 * Owns the scene objects of one game, calls the lifecycle hooks of their components and drives the
 * frame. Step fixes the order of a frame, from clock and input through updates, sequences, timers
 * and triggers to scene work. Creation and activation lead to CallAwake, CallEnable and
 * CallDisable, which keep the update list, start queue and draw order in step with the component
 * flags. Destruction has two phases: a request marks and queues, and FlushDestroyed later runs the
 * hooks and frees the memory, because code of a dying object may still be on the stack.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/ComponentAccess.h"
#include "engine/CustomDebug.h"
#include "engine/ErrorBoundary.h"
#include "engine/Graphic.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/VirtualClock.h"

namespace corvanta {

namespace {
// Game code asks for the engine many times a frame (Time, Random, Input): remember the last answer
// for the runtime it came from. Serials are never reused, so a new runtime never sees a stale one.
std::uint64_t g_cachedSerial = 0;
// Valid only together with g_cachedSerial: the two are set together and cleared together.
Engine* g_cachedEngine = nullptr;
}  // namespace

namespace {
// Gives failures in event handlers the same report as failing hooks; there is no component to
// name, hence the null.
void ReportEventHandlerFailure(std::exception_ptr error) { ReportCallbackError("an event handler", nullptr, error); }
}  // namespace

// The scheduler is built from *clock_, so clock_ must be declared before it in the class: members
// are initialised in declaration order, whatever the order written here.
Engine::Engine()
    : clock_(std::make_unique<VirtualClock>()),
      scheduler_(*clock_),
      scenes_(std::make_unique<SceneManager>(*this)),
      input_(std::make_unique<InputDispatcher>(drawOrder_, *this)) {
  SetEventFailureReporter(ReportEventHandlerFailure);
}

// Shutdown runs while the members still exist, because the OnDestroy hooks it triggers may use
// them. The cache is cleared only when it points here; it may already belong to another runtime's
// engine.
Engine::~Engine() {
  Shutdown();
  if (g_cachedEngine == this) {
    g_cachedEngine = nullptr;
    g_cachedSerial = 0;
  }
}

Engine& Engine::Current() {
  Runtime& runtime = Runtime::Current();
  // The usual path is one comparison; only the first call after a change of runtime asks the
  // runtime for its engine.
  if (runtime.Serial() == g_cachedSerial) return *g_cachedEngine;
  Engine& engine = runtime.State<Engine>();
  g_cachedSerial = runtime.Serial();
  g_cachedEngine = &engine;
  return engine;
}

Engine* Engine::CurrentOrNull() {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) return nullptr;
  if (runtime->Serial() == g_cachedSerial) return g_cachedEngine;
  // HasState is tested first so that a mere question does not go through Current when the runtime
  // has no engine.
  return runtime->HasState<Engine>() ? &Current() : nullptr;
}

// Null when SetClock has installed another kind of clock.
VirtualClock* Engine::GetVirtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

// Null is ignored. The new clock takes over the frame state before the old one is dropped, so the
// frame count carries on; the scheduler must then be pointed at the new clock, or it would go on
// using a destroyed one.
void Engine::SetClock(std::unique_ptr<Clock> clock) {
  if (!clock) return;
  clock->CopyFrameState(*clock_);
  clock_ = std::move(clock);
  scheduler_.SetClock(*clock_);
  frameCount_ = clock_->FrameCount();
  frameDelta_ = clock_->DeltaTime();
}

void Engine::SetScreenSize(int width, int height) {
  // One bad dimension rejects the pair, so width and height change together or not at all.
  if (width <= 0 || height <= 0) return;
  screenWidth_ = width;
  screenHeight_ = height;
}

std::size_t Engine::CreationOrder(const Component& component) { return component.creationOrder_; }

// ---------------------------------------------------------------- frame

void Engine::Step(double frameSeconds) {
  // A nested frame would walk the same batches and lists that the outer one is in the middle of.
  if (inFrame_ || callbackDepth_ > 0) {
    CustomDebug::Error("Engine::Step was called from inside a frame or an engine callback; ignored");
    return;
  }
  // A bad length still gives a frame, one in which no time passes.
  if (!std::isfinite(frameSeconds) || frameSeconds < 0) frameSeconds = 0;
  // Game code cannot break out of the frame (its exceptions end at the boundaries below); should
  // the engine itself fail, the next frame still runs.
  struct FrameScope {
    bool& inFrame;
    ~FrameScope() { inFrame = false; }
  } frameScope{inFrame_};
  inFrame_ = true;
  // The clock moves first, so everything below sees the time of this frame. Count and delta are
  // then copied into members for quick reading.
  clock_->BeginFrame(frameSeconds);
  frameCount_ = clock_->FrameCount();
  frameDelta_ = clock_->DeltaTime();
  FlushDestroyed();
  // Input and main-thread work come before the updates, so Update sees their effects in the same
  // frame.
  input_->ProcessQueue();
  mainThread_->Drain();
  RunStartsAndUpdates();
  scheduler_.TickSequences();
  scheduler_.TickTimers();
  CheckTriggers();
  // Objects destroyed by this frame's callbacks are gone before the scene work starts; the flush
  // after it takes what that work marked.
  FlushDestroyed();
  scenes_->Tick(true);
  FlushDestroyed();
  // Leaving the list is only noted during the frame, since erasing inside the update loop would
  // shift the cursor's entries.
  if (updateListDirty_) CompactUpdateList();
  input_->EndFrame();
}

// Splits the time into equal frames and a shorter last one: 1 second in frames of 0.3 gives three
// full frames and one of about 0.1. Returns false when the stop flag cut it short; the flag is
// looked at before each frame, so a frame is not broken off midway.
bool Engine::Advance(double seconds, double frameSeconds, const std::atomic<bool>* stop) {
  if (!std::isfinite(seconds) || seconds <= 0) return true;
  if (!std::isfinite(frameSeconds) || frameSeconds <= 0) frameSeconds = 1.0 / 60.0;
  // The small addition absorbs rounding: 0.3 / 0.1 comes out just below 3 and would otherwise lose
  // a whole frame.
  const double whole = std::floor(seconds / frameSeconds + 1e-9);
  // More frames than an integer holds cannot finish anyway; the caller bounds the count.
  const auto frames = whole < 9.0e18 ? static_cast<std::int64_t>(whole) : std::numeric_limits<std::int64_t>::max();
  auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
  for (std::int64_t i = 0; i < frames; ++i) {
    if (stopped()) return false;
    Step(frameSeconds);
  }
  // May come out slightly negative or tiny through rounding; the threshold below keeps that from
  // becoming an extra frame.
  const double rest = seconds - whole * frameSeconds;
  if (rest > 1e-9) {
    if (stopped()) return false;
    Step(rest);
  }
  return true;
}

void Engine::RunStartsAndUpdates() {
  // Each loop runs inside one try: a callback that throws is reported and the loop goes on from
  // the next component (nothing is paid per call while nothing throws).
  while (!startPending_.empty()) {
    // A Start that enables other components fills startPending_ again while this batch is walked,
    // and the outer loop takes those in the same frame.
    startBatch_.swap(startPending_);
    std::size_t i = 0;
    for (;;) {
      try {
        for (; i < startBatch_.size(); ++i) {
          Component* c = startBatch_[i];
          if (c == nullptr || c->destroyed_) continue;
          // Cleared before the checks, so a component that was switched off meanwhile can be
          // queued again by its next CallEnable.
          c->startQueued_ = false;
          if (c->started_ || !c->enabledCalled_ || c->destroyRequested_) continue;
          // Set before the call: a Start that throws is not tried again.
          c->started_ = true;
          ComponentAccess::Start(*c);
        }
        break;
      } catch (...) {
        ReportCallbackError("Start", startBatch_[i], std::current_exception());
        // Steps past the component that threw; without it the loop would call the same one
        // forever.
        ++i;
      }
    }
    startBatch_.clear();
  }
  // Components that join during the loop are placed by creation order: an older one waits for the
  // next frame, a newer one is reached (when started) as it would have been had it never left.
  updating_ = true;
  updateCursor_ = 0;
  for (;;) {
    try {
      // The size is read on each turn, because an Update may insert components into the list.
      for (; updateCursor_ < updateList_.size(); ++updateCursor_) {
        Component* c = updateList_[updateCursor_];
        // Entries that left the loop may remain until compaction, so the flags decide. A component
        // enabled during this loop has not started yet and is passed over until the next frame.
        if (!c->enabledCalled_ || !c->started_ || c->destroyRequested_ || !c->needsUpdate_) continue;
        ComponentAccess::Update(*c);
        // The base Update clears updates_, so a class without its own Update is called once and
        // then dropped from the list.
        if (!c->updates_) updateListDirty_ = true;
      }
      break;
    } catch (...) {
      ReportCallbackError("Update", updateList_[updateCursor_], std::current_exception());
      ++updateCursor_;
    }
  }
  updating_ = false;
}

void Engine::AddToUpdateList(Component& c) {
  if (c.inUpdateList_ || !c.updates_ || !c.needsUpdate_ || c.destroyed_) return;
  c.inUpdateList_ = true;
  // Keeps the list sorted by creation order, which is the order in which updates run.
  auto at = std::upper_bound(updateList_.begin(), updateList_.end(), c.creationOrder_,
                             [](std::size_t order, const Component* other) { return order < other->creationOrder_; });
  const auto index = static_cast<std::size_t>(at - updateList_.begin());
  updateList_.insert(at, &c);
  // Keeps the cursor on the running component. With orders 10, 20, 30, 40 and the cursor at index
  // 2, adding 15 moves 30 to index 3 and the cursor follows, else 30 would run twice. Adding 35
  // lands at index 3, ahead of the cursor, and is still reached.
  if (updating_ && index <= updateCursor_) ++updateCursor_;
}

// Leaving only marks the list for compaction. Coming back before that finds the old entry still in
// place, and AddToUpdateList does nothing more.
void Engine::OnNeedsUpdateChanged(Component& c) {
  if (c.needsUpdate_) {
    if (c.enabledCalled_ && !c.destroyRequested_) AddToUpdateList(c);
  } else if (c.inUpdateList_) {
    updateListDirty_ = true;
  }
}

void Engine::CompactUpdateList() {
  std::erase_if(updateList_, [](Component* c) {
    const bool keep = c->updates_ && c->needsUpdate_ && c->enabledCalled_ && !c->destroyRequested_ && !c->destroyed_;
    // Without this reset AddToUpdateList would take the component as still listed and never insert
    // it again.
    if (!keep) c->inUpdateList_ = false;
    return !keep;
  });
  updateListDirty_ = false;
}

// ---------------------------------------------------------------- application notices

void Engine::SendApplicationPause(bool paused) {
  // Set before the hooks run, so a handler that ends the game does not set off a second pause
  // notice through CloseApplication.
  paused_ = paused;
  CallbackGuard guard(*this);
  // The count is taken up front: components added by a handler do not get this notice.
  const std::size_t count = allComponents_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = allComponents_[i];
    if (c != nullptr && ComponentAccess::Live(*c))
      Guarded("OnApplicationPause", c, [&] { ComponentAccess::OnApplicationPause(*c, paused); });
  }
}

void Engine::SendApplicationQuit() {
  // Set first, so a handler that calls CloseApplication returns from it at once.
  quit_ = true;
  CallbackGuard guard(*this);
  const std::size_t count = allComponents_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = allComponents_[i];
    if (c != nullptr && ComponentAccess::Live(*c)) Guarded("OnApplicationQuit", c, [&] { ComponentAccess::OnApplicationQuit(*c); });
  }
}

// Sends the pause notice ahead of the quit, unless the game is paused already. Repeated calls
// after quitting do nothing.
void Engine::CloseApplication() {
  if (quit_) return;
  if (!paused_) SendApplicationPause(true);
  // A pause handler may have ended the game itself.
  if (!quit_) SendApplicationQuit();
}

// ---------------------------------------------------------------- lookup and draw order

SceneObject* Engine::FindObjectById(SceneObject::Id id) const {
  auto it = objects_.find(id);
  // An object that is destroyed but not yet released counts as not found; one merely marked for
  // destruction is still returned.
  return (it != objects_.end() && !it->second->destroyed_) ? it->second.get() : nullptr;
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> roots;
  // Roots of the loaded scenes come first, those of the kept scene last.
  for (Scene* scene : scenes_->LoadedScenes())
    roots.insert(roots.end(), scene->RootObjects().begin(), scene->RootObjects().end());
  const Scene& kept = scenes_->KeptScene();
  roots.insert(roots.end(), kept.RootObjects().begin(), kept.RootObjects().end());
  return roots;
}

// Visits parents before children and siblings in order, inactive objects included. The children
// are read after the visit, so ones added by the visitor are reached too.
void Engine::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  std::vector<SceneObject*> stack;
  auto roots = RootObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    visit(*o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

// ---------------------------------------------------------------- creation and lifecycle

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  // A parent from another engine or one already destroyed could not own the child properly, so the
  // object becomes a root instead of failing.
  if (parent != nullptr && (&parent->GetEngine() != this || parent->destroyed_)) {
    CustomDebug::Error("'" + name + "' was given a parent it cannot have; it is made a root object");
    parent = nullptr;
  }
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, nextId_++, std::move(name)));
  SceneObject& object = *owned;
  // The map owns the object from here on; the reference stays good because only the pointer moves.
  objects_.emplace(object.id_, std::move(owned));
  if (parent != nullptr) {
    object.parent_ = parent;
    object.scene_ = parent->scene_;
    parent->children_.push_back(&object);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
    // A child of a dying parent is marked at birth; it needs no queue entry, as it goes with the
    // parent's tree.
    object.destroyRequested_ = parent->destroyRequested_;
  } else {
    scenes_->AddRoot(*scenes_->SceneForNewRoot(), object);
    object.activeInHierarchy_ = true;
  }
  object.everActive_ = object.activeInHierarchy_;
  return object;
}

void Engine::OnComponentAdded(Component& c) {
  c.creationOrder_ = nextComponentOrder_++;
  // Components are appended with rising numbers, so this list is in creation order.
  allComponents_.push_back(&c);
  SceneObject& o = *c.object_;
  if (o.destroyRequested_) c.destroyRequested_ = true;
  // On an inactive object nothing is called yet; Activate wakes the component when the object is
  // switched on.
  if (!o.activeInHierarchy_ || o.destroyed_) return;
  if (Building()) {
    c.awakeQueued_ = true;
    awakePending_.push_back(&c);
    return;
  }
  CallbackGuard guard(*this);
  CallAwake(c);
  // Each condition is checked after Awake, which may have disabled the component, switched off its
  // object, or already caused OnEnable by toggling it.
  if (c.enabled_ && o.activeInHierarchy_ && !c.enabledCalled_ && !c.destroyed_) CallEnable(c);
}

void Engine::CallAwake(Component& c) {
  // Set before the hook, so an Awake that throws or switches its own object off and on is not run
  // a second time.
  c.awoken_ = true;
  Guarded("Awake", &c, [&] { ComponentAccess::Awake(c); });
}

// All registration comes before the hook, so OnEnable finds the component already counted as live
// and listed. The start queue takes it only if it has never started and is not waiting there
// already.
void Engine::CallEnable(Component& c) {
  c.enabledCalled_ = true;
  AddToUpdateList(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startPending_.push_back(&c);
  }
  // The tag set by the constructor tells the class, which makes the static casts valid without a
  // dynamic_cast.
  switch (c.listed_) {
    case Component::Listed::None: break;
    case Component::Listed::Collider: RegisterCollider(static_cast<Collider2D&>(c)); break;
    case Component::Listed::Camera: RegisterCamera(static_cast<Camera&>(c)); break;
    case Component::Listed::Canvas: RegisterCanvas(static_cast<Canvas&>(c)); break;
  }
  Guarded("OnEnable", &c, [&] { ComponentAccess::OnEnable(c); });
}

// Harmless when the component is not listed: the removals then find nothing.
// DestroyComponentCallbacks relies on this when it calls it after CallDisable.
void Engine::Unlist(Component& c) {
  switch (c.listed_) {
    case Component::Listed::None: break;
    case Component::Listed::Collider: UnregisterCollider(static_cast<Collider2D&>(c)); break;
    case Component::Listed::Camera: UnregisterCamera(static_cast<Camera&>(c)); break;
    case Component::Listed::Canvas: UnregisterCanvas(static_cast<Canvas&>(c)); break;
  }
}

void Engine::CallDisable(Component& c) {
  // Cleared first, so from here on the component no longer counts as live: the update loop skips
  // it, and trigger exits sent while it is unlisted do not reach it.
  c.enabledCalled_ = false;
  if (c.inUpdateList_) updateListDirty_ = true;
  Unlist(c);
  Guarded("OnDisable", &c, [&] { ComponentAccess::OnDisable(c); });
}

void Engine::EndBuild() {
  // Builds can nest; only the end of the outermost one wakes the components.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  CallbackGuard guard(*this);
  // Wake in creation order; callbacks may add more (handled at once, the build being over).
  for (std::size_t i = 0; i < awakePending_.size(); ++i) {
    Component* c = awakePending_[i];
    if (c == nullptr || c->destroyed_) continue;
    // Cleared before the hooks so that a later build can queue the component again.
    c->awakeQueued_ = false;
    SceneObject& o = *c->object_;
    if (!o.activeInHierarchy_ || o.destroyed_) continue;
    // An entry may be awake already and queued just for its OnEnable.
    if (!c->awoken_) CallAwake(*c);
    if (c->enabled_ && o.activeInHierarchy_ && !c->enabledCalled_ && !c->destroyed_) CallEnable(*c);
  }
  // A build that ended inside one of the callbacks has gone over this same list and emptied it, so
  // the outer loop stops at its size test; awoken_ and enabledCalled_ keep either hook from
  // running twice.
  awakePending_.clear();
}

// Changes the object's own switch; what counts is that switch combined with the parent's state.
// Under an inactive parent the switch is stored, and Activate finds nothing to change.
void Engine::SetObjectActive(SceneObject& o, bool active) {
  if (o.activeSelf_ == active || o.destroyed_) return;
  o.activeSelf_ = active;
  CallbackGuard guard(*this);
  Activate(o, o.parent_ == nullptr || o.parent_->activeInHierarchy_);
}

// Moving to a new parent can change the effective state without touching the object's own switch,
// so it is worked out again from the new parent.
void Engine::OnParentChanged(SceneObject& o) {
  if (o.destroyed_) return;
  CallbackGuard guard(*this);
  Activate(o, o.parent_ == nullptr || o.parent_->activeInHierarchy_);
}

void Engine::Activate(SceneObject& o, bool parentActive) {
  if (o.destroyed_) return;
  const bool now = parentActive && o.activeSelf_;
  // Stopping here also spares the subtree: the children depend on this object's effective state,
  // which has not changed.
  if (now == o.activeInHierarchy_) return;
  // Stored before the hooks, so they see the new state and may switch the object again.
  o.activeInHierarchy_ = now;
  if (now) {
    o.everActive_ = true;
    // Walked by index because a hook may add components, which would invalidate iterators.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      if (!o.activeInHierarchy_) break;  // a callback switched it off again
      Component& c = *o.components_[i];
      if (c.destroyed_) continue;
      if (Building()) {
        // During a build nothing is called; a component that still lacks Awake or OnEnable is
        // queued once for EndBuild.
        if (!c.awakeQueued_ && (!c.awoken_ || (c.enabled_ && !c.enabledCalled_))) {
          c.awakeQueued_ = true;
          awakePending_.push_back(&c);
        }
        continue;
      }
      if (!c.awoken_) CallAwake(c);
      if (c.enabled_ && o.activeInHierarchy_ && !c.enabledCalled_ && !c.destroyed_) CallEnable(c);
    }
  } else {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.destroyed_) continue;
      if (c.enabledCalled_) CallDisable(c);
      // Done for disabled components as well, since CallDisable alone leaves their sequences
      // running. Timers are not cancelled here.
      scheduler_.StopAll(&c);
    }
  }
  // Passes the current state and not `now`, as a hook above may have switched the object back.
  for (std::size_t i = 0; i < o.children_.size(); ++i) Activate(*o.children_[i], o.activeInHierarchy_);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  // Stored even when no hook can run yet; Activate and EndBuild read it when the object's turn
  // comes.
  c.enabled_ = enabled;
  if (c.destroyed_) return;
  SceneObject& o = *c.object_;
  // With the object inactive or Awake still to come, the flag is enough. During a build, switching
  // on also joins the queue that EndBuild works through.
  if (!o.activeInHierarchy_ || !c.awoken_ || Building()) {
    if (Building() && enabled && o.activeInHierarchy_ && !c.awakeQueued_) {
      c.awakeQueued_ = true;
      awakePending_.push_back(&c);
    }
    return;
  }
  CallbackGuard guard(*this);
  if (enabled && !c.enabledCalled_) CallEnable(c);
  else if (!enabled && c.enabledCalled_) CallDisable(c);
}

SceneObject& Engine::Instantiate(const Prefab& prefab, SceneObject* parent) {
  // Declared before the build scope and so closed after it: the new components wake first, and
  // only then can the guard reach a safe point.
  CallbackGuard guard(*this);
  ObjectBuildScope scope(*this);
  return prefab(parent);
}

SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent) {
  // The parent decides which engine builds; without one it is the current engine.
  Engine& engine = parent != nullptr ? parent->GetEngine() : Engine::Current();
  return engine.Instantiate(prefab, parent);
}

// ---------------------------------------------------------------- safe points

void Engine::ExitCallback() {
  if (callbackDepth_ > 0) --callbackDepth_;
  // Only the outermost callback outside a frame leads to a safe point; within a frame, Step does
  // the flushing itself.
  if (callbackDepth_ == 0 && !inFrame_) SafePoint();
}

void Engine::SafePoint() {
  // The hooks run from here open and close guards of their own, which would lead straight back in.
  if (inSafePoint_ || flushing_ || scenesWorking_) return;
  inSafePoint_ = true;
  FlushDestroyed();
  scenes_->CarryOutPending();
  // The scene work just done may have marked further objects.
  FlushDestroyed();
  inSafePoint_ = false;
}

// ---------------------------------------------------------------- destruction

void Engine::RequestDestroy(SceneObject& object) {
  if (object.destroyRequested_ && !object.destroyed_) {
    // Already marked (perhaps with its parent); make sure it is queued itself only once.
    if (std::find(destroyQueue_.begin(), destroyQueue_.end(), object.id_) == destroyQueue_.end() &&
        (object.parent_ == nullptr || !object.parent_->destroyRequested_))
      destroyQueue_.push_back(object.id_);
  } else if (!object.destroyed_) {
    // Marks the whole subtree at once, so updates and trigger messages pass it by even before the
    // flush. Only the top object is queued, as DestroyTree takes the children along.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->destroyRequested_ = true;
      for (auto& c : o->components_) c->destroyRequested_ = true;
      for (SceneObject* child : o->children_) stack.push_back(child);
    }
    destroyQueue_.push_back(object.id_);
  }
  // Outside frames and callbacks the destruction is carried out before this returns, so the
  // caller's reference may be dead afterwards.
  if (AtSafePoint()) SafePoint();
}

void Engine::RequestDestroy(Component& component) {
  if (component.destroyed_ || component.destroyRequested_) return;
  component.destroyRequested_ = true;
  // The object's id goes along so that the flush can tell whether the component still exists
  // before it follows the pointer.
  componentDestroyQueue_.push_back({component.object_->id_, &component});
  if (AtSafePoint()) SafePoint();
}

void Engine::DestroyNow(SceneObject& object) {
  if (object.destroyed_) return;
  if (!AtSafePoint() && !inSafePoint_ && !shuttingDown_ && !scenesWorking_) {
    // Game code may be running on this object's stack: the soonest safe moment is the safe point.
    RequestDestroy(object);
    return;
  }
  // The request may already have freed the object; the flush below works from the queues and does
  // not touch it again.
  RequestDestroy(object);
  FlushDestroyed();
}

// Ends the component's sequences and timers first, then runs OnDisable if it was live and
// OnDestroy if it ever woke. The memory is not freed here: FlushDestroyed does that later.
void Engine::DestroyComponentCallbacks(Component& c) {
  if (c.destroyed_) return;
  c.destroyRequested_ = true;
  scheduler_.StopAll(&c);
  scheduler_.CancelInvoke(&c);
  if (c.enabledCalled_) CallDisable(c);
  Unlist(c);
  if (c.awoken_) Guarded("OnDestroy", &c, [&] { ComponentAccess::OnDestroy(c); });
  scheduler_.StopAll(&c);  // OnDestroy may have started more; they end here too
  scheduler_.CancelInvoke(&c);
  c.destroyed_ = true;
}

void Engine::DestroyTree(SceneObject& o, bool callbacks) {
  if (o.destroyed_) return;
  // Marked before anything else, so a callback that leads back to this object returns at the top.
  o.destroyed_ = true;
  o.destroyRequested_ = true;
  // Children first; children made during these callbacks go too.
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    SceneObject* child = o.children_[i];
    if (!child->destroyed_) DestroyTree(*child, callbacks);
  }
  if (callbacks) {
    CallbackGuard guard(*this);
    // Two passes: OnDisable goes to all the object's components before the first OnDestroy, so an
    // OnDestroy finds its siblings switched off but still present.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      c.destroyRequested_ = true;
      scheduler_.StopAll(&c);
      if (c.enabledCalled_) CallDisable(c);
    }
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) DestroyComponentCallbacks(*o.components_[i]);
  } else {
    // Without callbacks the sequences and timers must still end, and a collider must still leave
    // the draw order, the trigger count and the recorded overlaps.
    for (auto& c : o.components_) {
      scheduler_.StopAll(c.get());
      scheduler_.CancelInvoke(c.get());
      if (c->listed_ == Component::Listed::Collider) UnregisterCollider(static_cast<Collider2D&>(*c));
      c->destroyed_ = true;
    }
  }
  // Children added by the callbacks above.
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    SceneObject* child = o.children_[i];
    if (!child->destroyed_) DestroyTree(*child, callbacks);
  }
  // Input must drop its references before the memory goes.
  input_->Forget(o);
  // Children have added themselves by now, so the list runs children before parents, the order
  // Release needs.
  releaseObjects_.push_back(&o);
}

void Engine::FlushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  // Hooks run by one round may request more destruction; the loop goes on until both queues are
  // empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Swapping leaves an empty queue for new requests, so the batch does not change while it is
    // walked.
    componentDestroyBatch_.swap(componentDestroyQueue_);
    for (const ComponentDestroy& entry : componentDestroyBatch_) {
      SceneObject* o = FindObjectById(entry.object);
      if (o == nullptr) continue;
      // The pointer is only compared at first: it may name a component freed earlier with its
      // object or by itself, and is followed once it is found among the living.
      const bool present = std::any_of(o->components_.begin(), o->components_.end(),
                                       [&](const auto& c) { return c.get() == entry.component; });
      if (!present || entry.component->destroyed_) continue;
      {
        CallbackGuard guard(*this);
        DestroyComponentCallbacks(*entry.component);
      }
      releaseComponents_.push_back(entry.component);
    }
    componentDestroyBatch_.clear();

    destroyBatch_.swap(destroyQueue_);
    for (SceneObject::Id id : destroyBatch_)
      if (SceneObject* o = FindObjectById(id)) DestroyTree(*o, true);
    destroyBatch_.clear();

    // The lists hold raw pointers and read destroyed_ through them, so they must be cleaned before
    // the memory is freed.
    CompactLists();
    for (Component* c : releaseComponents_) {
      SceneObject* o = c->object_;
      if (o->destroyed_) continue;  // goes with its object below
      // Erasing the owning pointer frees the component.
      std::erase_if(o->components_, [&](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
    }
    releaseComponents_.clear();
    for (SceneObject* o : releaseObjects_) Release(*o);
    releaseObjects_.clear();
  }
  flushing_ = false;
}

// Takes the object out of its parent or scene, then erases the map entry that owns it; the
// reference is dead after the last line.
void Engine::Release(SceneObject& o) {
  if (o.parent_ != nullptr) {
    std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
  } else {
    scenes_->RemoveRoot(o);
  }
  for (SceneObject* child : o.children_) child->parent_ = nullptr;  // already released (children first)
  objects_.erase(o.id_);
}

void Engine::CompactLists() {
  auto gone = [](const Component* c) { return c == nullptr || c->destroyed_; };
  CompactUpdateList();
  // Removing in place keeps the creation order of the rest.
  std::erase_if(allComponents_, gone);
  std::erase_if(startPending_, gone);
  std::erase_if(awakePending_, gone);
}

void Engine::Shutdown() {
  if (shuttingDown_) return;
  // Guards against re-entry from the hooks run below. It is reset at the end, so the destructor
  // may call this again after an explicit shutdown.
  shuttingDown_ = true;
  // Answers still on their way belong to a game that is ending.
  mainThread_->Close();
  scenes_->DestroyAll();
  FlushDestroyed();
  // Comes after the destruction, whose hooks may still have started sequences or timers.
  scheduler_.Clear();
  touching_.clear();
  shuttingDown_ = false;
}

// ---------------------------------------------------------------- physics registry and triggers

void Engine::RegisterCollider(Collider2D& collider) {
  // Counts only a collider that was really added; triggerCount_ is the number of listed triggers
  // and lets CheckTriggers skip its pair search.
  if (drawOrder_.AddCollider(collider) && collider.IsTrigger()) ++triggerCount_;
}

void Engine::UnregisterCollider(Collider2D& collider) {
  if (!drawOrder_.RemoveCollider(collider)) return;
  if (collider.IsTrigger()) --triggerCount_;
  // A collider that goes away ends its overlaps: both sides hear of it while it still exists.
  std::vector<TriggerPair> ended;
  for (const TriggerPair& p : touching_)
    if (p.a == &collider || p.b == &collider) ended.push_back(p);
  if (ended.empty()) return;
  // The pairs leave the record before the messages go out, so a handler that switches off the
  // other collider does not end the same overlap twice.
  std::erase_if(touching_, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
  for (const TriggerPair& p : ended) {
    SendTrigger(false, *p.a, *p.b);
    SendTrigger(false, *p.b, *p.a);
  }
}

// Expects the flag to hold its new value already. An unlisted collider is ignored, since
// RegisterCollider reads the flag when it joins.
void Engine::OnTriggerChanged(Collider2D& collider) {
  const auto& colliders = drawOrder_.Colliders();
  if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) return;
  if (collider.IsTrigger()) ++triggerCount_;
  else --triggerCount_;
}

void Engine::RegisterCamera(Camera& camera) { drawOrder_.AddCamera(camera); }
void Engine::UnregisterCamera(Camera& camera) { drawOrder_.RemoveCamera(camera); }
void Engine::RegisterCanvas(Canvas& canvas) { drawOrder_.AddCanvas(canvas); }
void Engine::UnregisterCanvas(Canvas& canvas) { drawOrder_.RemoveCanvas(canvas); }

void Engine::SendTrigger(bool enter, Collider2D& self, Collider2D& other) {
  SceneObject& o = self.Object();
  // Components added by a handler do not hear of this event; the second bound covers a list that
  // has shrunk.
  const std::size_t count = o.components_.size();
  for (std::size_t i = 0; i < count && i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!ComponentAccess::Live(c)) continue;
    if (enter) Guarded("OnTriggerEnter2D", &c, [&] { ComponentAccess::OnTriggerEnter2D(c, other); });
    else Guarded("OnTriggerExit2D", &c, [&] { ComponentAccess::OnTriggerExit2D(c, other); });
  }
}

// Finds the overlapping pairs of this frame and compares them with those of the last: a new pair
// gives an enter, a vanished one an exit, and a lasting one nothing.
void Engine::CheckTriggers() {
  // Without a trigger nothing can touch: only overlaps still recorded have to end.
  if (triggerCount_ == 0 && touching_.empty()) return;
  touchingNext_.clear();
  const auto& colliders = drawOrder_.Colliders();
  for (Collider2D* t : colliders) {
    if (!t->IsTrigger()) continue;
    for (Collider2D* c : colliders) {
      if (c == t || &c->Object() == &t->Object()) continue;
      // Two triggers meet once: from the older one.
      if (c->IsTrigger() && c->creationOrder_ < t->creationOrder_) continue;
      if (!t->Overlaps(*c)) continue;
      // The older collider is stored first, so a pair has one form and can be matched with the
      // last frame's.
      if (t->creationOrder_ < c->creationOrder_) touchingNext_.push_back({t, c});
      else touchingNext_.push_back({c, t});
    }
  }
  auto less = [](const TriggerPair& x, const TriggerPair& y) {
    if (x.a->creationOrder_ != y.a->creationOrder_) return x.a->creationOrder_ < y.a->creationOrder_;
    return x.b->creationOrder_ < y.b->creationOrder_;
  };
  std::sort(touchingNext_.begin(), touchingNext_.end(), less);
  enterA_.clear();
  enterB_.clear();
  exitA_.clear();
  exitB_.clear();
  // Merges two sorted lists. With (1,2), (1,5) before and (1,5), (3,4) now, (1,2) is smaller and
  // exits, (1,5) matches and both sides move on, and (3,4) enters. The old list is still sorted
  // because removals keep its order.
  std::size_t i = 0, j = 0;
  while (i < touching_.size() || j < touchingNext_.size()) {
    if (j == touchingNext_.size() || (i < touching_.size() && less(touching_[i], touchingNext_[j]))) {
      exitA_.push_back(touching_[i].a);
      exitB_.push_back(touching_[i].b);
      ++i;
    } else if (i == touching_.size() || less(touchingNext_[j], touching_[i])) {
      enterA_.push_back(touchingNext_[j].a);
      enterB_.push_back(touchingNext_[j].b);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // Done before the messages, so a collider switched off by a handler finds its current pairs in
  // touching_. The enter and exit lists are separate copies that such a change does not disturb.
  touching_.swap(touchingNext_);
  if (exitA_.empty() && enterA_.empty()) return;
  CallbackGuard guard(*this);
  // Exits go out before enters, and both sides of a pair are told, the older first.
  for (std::size_t k = 0; k < exitA_.size(); ++k) {
    SendTrigger(false, *exitA_[k], *exitB_[k]);
    SendTrigger(false, *exitB_[k], *exitA_[k]);
  }
  for (std::size_t k = 0; k < enterA_.size(); ++k) {
    Collider2D* a = enterA_[k];
    Collider2D* b = enterB_[k];
    // A callback above may have switched one of them off (its pair is gone then).
    if (!ComponentAccess::Live(*a) || !ComponentAccess::Live(*b)) continue;
    SendTrigger(true, *a, *b);
    // Checked again because the first handler may have switched off either side.
    if (ComponentAccess::Live(*a) && ComponentAccess::Live(*b)) SendTrigger(true, *b, *a);
  }
}

}  // namespace corvanta
