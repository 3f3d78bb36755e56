/*
 * Turns load and unload requests into built or destroyed scenes. Synchronous loads run at once or
 * wait in pendingSync_, asynchronous requests wait in requests_ until Tick reaches them, and both
 * kinds end in Perform, which calls Unload and Build. While Perform runs, working_ is set, so a
 * load asked for by a scene callback is queued instead of starting inside the first. scenes_ owns
 * the loaded scenes; active_ and building_ point into it, so RemoveScene clears them before it
 * frees their scene.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {
// Limit on the passes DestroyRoots and DestroyAll make: callbacks run by one pass may create new
// root objects for the next, possibly without end.
constexpr int kUnloadRounds = 16;
}

// The kept scene takes handle 0, which no other scene gets because nextHandle_ starts at 1. It
// stays outside scenes_, so SceneCount() and the lookups pass it by.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), kept_(std::make_unique<Scene>(0, "DontDestroyOnLoad", -1)) {
  kept_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Engine::Current().GetSceneManager(); }

// ---------------------------------------------------------------- requests

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const SceneRegistry::Entry* entry = registry_.Find(name);
  if (entry == nullptr) {
    CustomDebug::Error("Scene '" + std::string(name) +
                       "' couldn't be loaded because it has not been added to the scene registry");
    return false;
  }
  return LoadNowOrLater(Request{Request::Kind::Load, *entry, entry->name, mode, nullptr, 0});
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const SceneRegistry::Entry* entry = registry_.Find(buildIndex);
  if (entry == nullptr) {
    CustomDebug::Error("Scene with build index " + std::to_string(buildIndex) +
                       " couldn't be loaded because it has not been added to the scene registry");
    return false;
  }
  return LoadNowOrLater(Request{Request::Kind::Load, *entry, entry->name, mode, nullptr, 0});
}

// Returns true once the request is accepted, even if it only waits or its builder throws; a failed
// build shows up in the log.
bool SceneManager::LoadNowOrLater(Request request) {
  if (engine_.AtSafePoint() && !working_) {
    engine_.EnterCallback();
    Perform(request);
    engine_.ExitCallback();  // carries out whatever the new scene asked for on waking
  } else {
    pendingSync_.push_back(std::move(request));
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const SceneRegistry::Entry* entry = registry_.Find(name);
  if (entry == nullptr)
    return Failed("Scene '" + std::string(name) +
                  "' couldn't be loaded because it has not been added to the scene registry");
  return Enqueue(Request{Request::Kind::Load, *entry, entry->name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const SceneRegistry::Entry* entry = registry_.Find(buildIndex);
  if (entry == nullptr)
    return Failed("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded because it has not been added to the scene registry");
  return Enqueue(Request{Request::Kind::Load, *entry, entry->name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  if (GetSceneByName(name) == nullptr) return Failed("Scene '" + std::string(name) + "' to unload is not loaded");
  if (SceneCount() <= 1) return Failed("Unloading the last loaded scene '" + std::string(name) + "' is not supported");
  Request request;
  request.kind = Request::Kind::Unload;
  request.name = std::string(name);
  return Enqueue(std::move(request));
}

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(Request request) {
  request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  requests_.push_back(std::move(request));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::Failed(std::string message) {
  CustomDebug::Error(message);
  auto operation = std::make_shared<AsyncOperation>();
  operation->done_ = true;
  operation->error_ = std::move(message);
  return operation;
}

// ---------------------------------------------------------------- frame work

void SceneManager::Tick(bool /*endOfFrame*/) {
  // Synchronous loads go first. After them at most one asynchronous request advances per call; an
  // unload needs no waiting frames and runs on the first call that finds it in front.
  CarryOutPending();
  if (requests_.empty() || working_) return;
  Request& front = requests_.front();
  ++front.framesDone;
  if (front.kind == Request::Kind::Load) {
    // With the default 3 frames progress goes 0.3, 0.6, 0.9. While allowSceneActivation_ is false,
    // framesDone keeps growing, min() holds progress at 0.9 and the requests behind this one wait
    // too.
    const float progress = 0.9f * static_cast<float>(front.framesDone) / static_cast<float>(asyncFrames_);
    front.operation->progress_ = std::min(0.9f, progress);
    if (front.framesDone < asyncFrames_ || !front.operation->allowSceneActivation_) return;
  }
  // Taken off the queue before any scene code runs, so IsLoading() no longer counts it. The
  // reference front is invalid after the pop.
  Request request = std::move(front);
  requests_.pop_front();
  Perform(request);
  AsyncOperation& operation = *request.operation;
  operation.progress_ = 1;
  operation.done_ = true;
  operation.completed.Raise(operation);
  CarryOutPending();
}

void SceneManager::CarryOutPending() {
  if (working_) return;
  // A performed load may queue another one, so the queue is read afresh on each turn and loads
  // chained this way all run in this call.
  while (!pendingSync_.empty()) {
    Request request = std::move(pendingSync_.front());
    pendingSync_.pop_front();
    Perform(request);
  }
}

void SceneManager::Perform(Request& request) {
  working_ = true;
  engine_.SetScenesWorking(true);
  if (request.kind == Request::Kind::Load) {
    if (request.mode == LoadSceneMode::Single) {
      // A copy, because Unload erases from scenes_. With A (active) and B loaded, unloading A
      // makes B active, unloading B leaves none, and Build then makes the new scene active, so
      // activeSceneChanged is raised three times.
      std::vector<Scene*> old = LoadedScenes();
      for (Scene* scene : old) Unload(*scene);
    }
    if (!Build(request.entry, request.mode) && request.operation)
      request.operation->error_ = "Building scene '" + request.entry.name + "' failed";
  } else if (Scene* scene = GetSceneByName(request.name); scene != nullptr && SceneCount() > 1) {
    // Checked again because the loaded scenes may have changed since UnloadSceneAsync. With A and
    // B loaded, requests to unload both pass there; the first leaves one scene, so the second ends
    // in the error branch below.
    Unload(*scene);
  } else if (request.operation) {
    request.operation->error_ = "Scene '" + request.name + "' was no longer loaded (or was the last one)";
    CustomDebug::Error(request.operation->error_);
  }
  engine_.SetScenesWorking(false);
  working_ = false;
}

bool SceneManager::Build(const SceneRegistry::Entry& entry, LoadSceneMode mode) {
  auto owned = std::make_unique<Scene>(nextHandle_++, entry.name, entry.buildIndex);
  Scene& scene = *owned;
  scene.loaded_ = true;
  scenes_.push_back(std::move(owned));
  if (mode == LoadSceneMode::Single || active_ == nullptr) SetActive(&scene);
  Scene* previousBuilding = building_;
  std::exception_ptr failure;
  {
    ObjectBuildScope scope(engine_);
    building_ = &scene;
    try {
      entry.builder(scene);
    } catch (...) {
      failure = std::current_exception();
    }
    // Reset before the build scope ends, so root objects made while the new objects wake go to the
    // active scene, which after an additive load is usually another one.
    building_ = previousBuilding;
    // A half-built scene never wakes: its objects go before the build scope would wake them, and
    // nobody hears of it as loaded.
    if (failure) {
      DestroyRoots(scene);
      scene.loaded_ = false;
      RemoveScene(scene);
    }
  }  // the scene's objects wake here
  if (failure) {
    CustomDebug::Error("Building scene '" + entry.name + "' failed: " + DescribeException(failure) +
                       "; the scene was unloaded");
    return false;
  }
  sceneLoaded.Raise(scene, mode);
  return true;
}

void SceneManager::Unload(Scene& scene) {
  // Order matters: objects are destroyed while their scene still exists, sceneUnloaded handlers
  // get a valid Scene with IsLoaded() false, and RemoveScene then frees it.
  DestroyRoots(scene);
  scene.loaded_ = false;
  sceneUnloaded.Raise(scene);
  RemoveScene(scene);
}

void SceneManager::DestroyRoots(Scene& scene) {
  for (int round = 0; round < kUnloadRounds && !scene.roots_.empty(); ++round) {
    std::vector<SceneObject*> roots = scene.roots_;
    for (SceneObject* root : roots) {
      if (engine_.FindObjectById(root->GetId()) == root) engine_.DestroyNow(*root);
    }
  }
  if (!scene.roots_.empty()) {
    // Objects that keep being made while the scene goes must not be lost with it.
    CustomDebug::Error("Scene '" + scene.name_ + "' kept making objects while unloading; they were kept");
    std::vector<SceneObject*> roots = scene.roots_;
    for (SceneObject* root : roots) {
      // RemoveRoot finds the list through scene_, which AddRoot overwrites, so the removal comes
      // first.
      RemoveRoot(*root);
      AddRoot(*kept_, *root);
    }
  }
}

void SceneManager::RemoveScene(Scene& scene) {
  // Noted first because the scene reference dangles after erase_if. The oldest remaining scene
  // takes over, and the event gives null as the previous one since that scene is gone.
  const bool wasActive = active_ == &scene;
  if (wasActive) active_ = nullptr;
  if (building_ == &scene) building_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (wasActive) {
    Scene* next = scenes_.empty() ? nullptr : scenes_.front().get();
    active_ = next;
    activeSceneChanged.Raise(nullptr, next);
  }
}

void SceneManager::DestroyAll() {
  working_ = true;
  engine_.SetScenesWorking(true);
  for (int round = 0; round < kUnloadRounds; ++round) {
    std::vector<SceneObject*> roots = engine_.RootObjects();
    if (roots.empty()) break;
    for (SceneObject* root : roots)
      if (engine_.FindObjectById(root->GetId()) == root) engine_.DestroyNow(*root);
  }
  scenes_.clear();
  active_ = nullptr;
  building_ = nullptr;
  // Whoever still holds a waiting operation sees it done with an error rather than pending for
  // good.
  for (Request& r : requests_) {
    if (r.operation && !r.operation->done_) {
      r.operation->done_ = true;
      r.operation->error_ = "The engine shut down before the scene was loaded";
    }
  }
  requests_.clear();
  pendingSync_.clear();
  engine_.SetScenesWorking(false);
  working_ = false;
}

// ---------------------------------------------------------------- scenes and roots

void SceneManager::SetActive(Scene* scene) {
  if (active_ == scene) return;
  Scene* previous = active_;
  // Set before the event, so a handler that reads GetActiveScene() gets the new scene.
  active_ = scene;
  activeSceneChanged.Raise(previous, scene);
}

bool SceneManager::SetActiveScene(Scene& scene) {
  const bool known = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (!known || !scene.loaded_) return false;
  SetActive(&scene);
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

// Index -1 can find the untitled scene made by SceneForNewRoot, never the kept scene, which has
// the same index.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s->buildIndex_ == buildIndex) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::size_t SceneManager::SceneCount() const { return scenes_.size(); }

Scene* SceneManager::SceneForNewRoot() {
  // The scene being built comes first, so its builder's root objects land in it even when an
  // additive load leaves another scene active.
  if (building_ != nullptr) return building_;
  if (active_ != nullptr) return active_;
  // Objects made before any scene load live in an untitled scene, as on a fresh start.
  auto owned = std::make_unique<Scene>(nextHandle_++, "Untitled", -1);
  owned->loaded_ = true;
  Scene* scene = owned.get();
  scenes_.push_back(std::move(owned));
  SetActive(scene);
  return scene;
}

// Does not take the object off its former list; callers that move a root run RemoveRoot first. The
// walk sets scene_ on the whole subtree, since children hold their own pointer.
void SceneManager::AddRoot(Scene& scene, SceneObject& object) {
  scene.roots_.push_back(&object);
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->scene_ = &scene;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

void SceneManager::RemoveRoot(SceneObject& object) {
  if (object.scene_ != nullptr && object.parent_ == nullptr) std::erase(object.scene_->roots_, &object);
}

}  // namespace corvanta
