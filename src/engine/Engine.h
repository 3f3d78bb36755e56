#pragma once
// One game's engine: clock, scheduler, scenes, input, random source and every scene object, in a
// slot of the game's Runtime (Engine::Current()). A frame (Step) runs, in this order:
//   1. the clock advances; objects destroyed outside a frame are removed
//   2. input: queued pointer events are dispatched; then work posted from other threads (network
//      answers) runs, in the order it was posted
//   3. Start of components not yet started, then Update of components in creation order
//   4. timed sequences in start order
//   5. repeating timers in due order
//   6. trigger overlaps
//   7. scene loads (asynchronous progress, synchronous requests)
//   8. destruction of objects destroyed during the frame
// Everything runs on the calling thread; nothing here reads the system clock except RealClock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/CallbackBracket.h"
#include "engine/Clock.h"
#include "engine/DrawOrder.h"
#include "engine/InputDispatcher.h"
#include "engine/MainThreadQueue.h"
#include "engine/RandomSource.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"

namespace corvanta {

class Camera;
class Canvas;
class Collider2D;
class Component;
class Graphic;
class SpriteRenderer;
class VirtualClock;

// Builds a group of objects (a prefab) under parent and returns its root.
using Prefab = std::function<SceneObject&(SceneObject* parent)>;

class Engine final : public CallbackBracket {
 public:
  // Starts with a virtual clock, seed 0x5eed and a 1080 x 1920 screen.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current runtime's engine (created on first use).
  static Engine& Current();
  static Engine* CurrentOrNull();

  Clock& GetClock() { return *clock_; }
  const Clock& GetClock() const { return *clock_; }
  // The virtual clock, or null when a real one is in use.
  VirtualClock* GetVirtualClock();
  // Replaces the clock, keeping the frame times (game time, frame count, time scale).
  void SetClock(std::unique_ptr<Clock> clock);
  Scheduler& GetScheduler() { return scheduler_; }
  SceneManager& GetSceneManager() { return *scenes_; }
  InputDispatcher& GetInput() { return *input_; }
  // Where other threads hand work to the frame loop; shared so a poster may outlive the engine.
  const std::shared_ptr<MainThreadQueue>& GetMainThreadQueue() const { return mainThread_; }
  RandomSource& GetRandom() { return random_; }
  void Seed(std::uint64_t seed) { random_.Seed(seed); }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // Ignored unless both are positive.
  void SetScreenSize(int width, int height);

  // Runs one frame of the given real length (seconds; negative or non-finite counts as 0).
  void Step(double frameSeconds);
  // Runs frames of frameSeconds until `seconds` have passed (the last one shorter if need be).
  // `stop` (may be null) is read before every frame; once raised, no further frame runs and the
  // call returns false.
  bool Advance(double seconds, double frameSeconds = 1.0 / 60.0, const std::atomic<bool>* stop = nullptr);
  bool InFrame() const { return inFrame_; }
  std::int64_t FrameCount() const { return frameCount_; }
  // The clock's DeltaTime, read by every worker each frame (kept here: one object fewer to reach).
  float FrameDeltaTime() const { return frameDelta_; }

  // Application notices to every active-and-enabled component, in creation order.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // The game is closed (the window, a stop signal, the end of the driver's input). A phone always
  // sends a game to the background before it ends it, so the pause notice goes first (unless the
  // game is paused already), then the quit notice. Nothing happens once the game has quit.
  void CloseApplication();
  bool IsPaused() const { return paused_; }
  bool HasQuit() const { return quit_; }

  // Lookup for the driver and the front-end.
  SceneObject* FindObjectById(SceneObject::Id id) const;
  std::size_t ObjectCount() const { return objects_.size(); }
  // Every scene's root objects: the loaded scenes in load order, then the kept-objects scene.
  std::vector<SceneObject*> RootObjects() const;
  // Depth first from every root, parents before children (inactive ones included).
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachObject([&](SceneObject& o) {
      if (!includeInactive && !o.ActiveInHierarchy()) return;
      for (T* t : o.GetComponents<T>())
        if (includeInactive || t->Enabled()) found.push_back(t);
    });
    return found;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Draw order for the front-end (and the same order the hit tests use, reversed):
  // world sprites of active, enabled renderers, back to front;
  void CollectSprites(std::vector<SpriteRenderer*>& out) const { DrawOrder::CollectSprites(RootObjects(), out); }
  // canvases back to front, and for each its active, enabled graphics back to front.
  void CollectCanvases(std::vector<Canvas*>& out) const { drawOrder_.CollectCanvases(out); }
  void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const {
    DrawOrder::CollectGraphics(canvas, out);
  }
  const DrawOrder& GetDrawOrder() const { return drawOrder_; }
  // Active, enabled colliders, cameras and canvases (in the order they were switched on).
  const std::vector<Collider2D*>& ActiveColliders() const { return drawOrder_.Colliders(); }
  const std::vector<Camera*>& ActiveCameras() const { return drawOrder_.Cameras(); }
  const std::vector<Canvas*>& ActiveCanvases() const { return drawOrder_.Canvases(); }
  // Sorts colliders topmost first (sorting order of the object's SpriteRenderer, nearer z, newer).
  void SortTopmostFirst(std::vector<Collider2D*>& colliders) const { DrawOrder::SortTopmostFirst(colliders); }
  // Creation order of a component (smaller is older).
  static std::size_t CreationOrder(const Component& component);

  // Builds a prefab with the lifecycle held back until it returns (like a scene build).
  SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

  // Ends the game: destroys every object with its callbacks and stops all sequences and timers.
  // Runs by itself when the runtime is destroyed (while the runtime's other state still exists).
  void Shutdown();
  void RuntimeShutdown() { Shutdown(); }

  // ---- Internal to the engine layer ----
  SceneObject& CreateObject(std::string name, SceneObject* parent);
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  // Destroys now when no game code can be on the stack (safe point, scene work, shutdown), else at
  // the next safe point.
  void DestroyNow(SceneObject& object);
  // Scene loads and unloads run at end-of-frame or safe points: objects they remove go at once.
  void SetScenesWorking(bool working) { scenesWorking_ = working; }
  void OnComponentAdded(Component& component);
  void OnNeedsUpdateChanged(Component& component);
  void OnTriggerChanged(Collider2D& collider);
  void SetObjectActive(SceneObject& object, bool active);
  void SetComponentEnabled(Component& component, bool enabled);
  void OnParentChanged(SceneObject& object);
  void RegisterCollider(Collider2D& collider);
  void UnregisterCollider(Collider2D& collider);
  void RegisterCamera(Camera& camera);
  void UnregisterCamera(Camera& camera);
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Callbacks into game code from outside a frame are bracketed so that destruction and scene
  // loads they request wait until the outermost one returns.
  void EnterCallback() override { ++callbackDepth_; }
  void ExitCallback() override;
  bool AtSafePoint() const { return !inFrame_ && callbackDepth_ == 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

 private:
  void Activate(SceneObject& object, bool parentActive);
  void RunStartsAndUpdates();
  void CheckTriggers();
  void FlushDestroyed();
  void DestroyTree(SceneObject& object, bool callbacks);
  void CallAwake(Component& component);
  void CallEnable(Component& component);
  void CallDisable(Component& component);
  void Unlist(Component& component);
  void DestroyComponentCallbacks(Component& component);
  void CompactLists();
  void AddToUpdateList(Component& component);
  void CompactUpdateList();
  void SendTrigger(bool enter, Collider2D& self, Collider2D& other);
  void Release(SceneObject& object);
  void SafePoint();

  // The clock's frame count and frame length, copied after each change (the frame loop and SetClock
  // are the only places that move them), first in the object next to the clock itself.
  std::int64_t frameCount_ = 0;
  float frameDelta_ = 0;
  std::unique_ptr<Clock> clock_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  DrawOrder drawOrder_;
  std::unique_ptr<InputDispatcher> input_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  RandomSource random_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;

  std::unordered_map<SceneObject::Id, std::unique_ptr<SceneObject>> objects_;
  SceneObject::Id nextId_ = 1;
  std::size_t nextComponentOrder_ = 1;
  // Components that may update this frame, in creation order: every live one that overrides
  // Update and needs it, plus ones that stopped since the last compaction (skipped until then).
  std::vector<Component*> updateList_;
  std::size_t updateCursor_ = 0;  // the loop's place, moved when an older component joins meanwhile
  bool updating_ = false;
  std::vector<Component*> startPending_;    // enabled, not started yet
  std::vector<Component*> startBatch_;
  std::vector<Component*> awakePending_;    // added during a build
  std::vector<SceneObject::Id> destroyQueue_;
  struct ComponentDestroy {
    SceneObject::Id object;
    Component* component;
  };
  std::vector<ComponentDestroy> componentDestroyQueue_;
  std::size_t triggerCount_ = 0;  // triggers among the draw order's colliders
  std::vector<Component*> allComponents_;  // creation order
  std::vector<SceneObject::Id> destroyBatch_;
  std::vector<ComponentDestroy> componentDestroyBatch_;
  std::vector<SceneObject*> releaseObjects_;
  std::vector<Component*> releaseComponents_;
  std::vector<Collider2D*> enterA_, enterB_, exitA_, exitB_;
  bool flushing_ = false;
  bool inSafePoint_ = false;
  bool scenesWorking_ = false;
  struct TriggerPair {
    Collider2D* a;
    Collider2D* b;
    bool operator==(const TriggerPair&) const = default;
  };
  std::vector<TriggerPair> touching_;
  std::vector<TriggerPair> touchingNext_;
  bool updateListDirty_ = false;
  bool inFrame_ = false;
  int callbackDepth_ = 0;
  int buildDepth_ = 0;
  bool paused_ = false;
  bool quit_ = false;
  bool shuttingDown_ = false;
};

// Holds back Awake/OnEnable of everything created in its lifetime until it ends (then they run in
// creation order), so a builder can wire references before any component wakes.
class ObjectBuildScope {
 public:
  explicit ObjectBuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
  ~ObjectBuildScope() { engine_.EndBuild(); }
  ObjectBuildScope(const ObjectBuildScope&) = delete;
  ObjectBuildScope& operator=(const ObjectBuildScope&) = delete;

 private:
  Engine& engine_;
};

// Instantiate in the current engine.
SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

}  // namespace corvanta
