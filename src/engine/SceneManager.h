#pragma once
// Loads and unloads the scenes of the registry.
//
// Single load: every loaded scene except the kept-objects one is destroyed (OnDisable, OnDestroy),
// then the new scene is built and becomes the active scene. Additive load: built on top; the active
// scene stays. A synchronous load happens at the next safe point (the end of the current frame, or
// at once from outside any frame and engine callback). An asynchronous one takes a few frames
// (see AsyncOperation); queued requests are carried out in order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/AsyncOperation.h"
#include "engine/SceneRegistry.h"

namespace corvanta {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The current engine's scene manager.
  static SceneManager& Current();

  SceneRegistry& Registry() { return registry_; }
  const SceneRegistry& Registry() const { return registry_; }

  // False (logged) for a scene not in the registry.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Removes a loaded scene (the first loaded of that name). Refused for the only loaded scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  // The scene new root objects go into; null before any scene is loaded.
  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // Loaded scenes in load order (the kept-objects scene not included).
  std::vector<Scene*> LoadedScenes() const;
  std::size_t SceneCount() const;
  // The scene that holds objects kept across loads ("DontDestroyOnLoad").
  Scene& KeptScene() { return *kept_; }
  // Frames an asynchronous load takes before its scene is built (default 3).
  void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }
  bool IsLoading() const { return !requests_.empty(); }

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;  // previous (may be null), new

  // Frame loop: advances the asynchronous requests and carries out the synchronous ones.
  void Tick(bool endOfFrame);
  void CarryOutPending();
  // Internal: where a new root object goes, and moving roots between scenes.
  Scene* SceneForNewRoot();
  void AddRoot(Scene& scene, SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void DestroyAll();

 private:
  struct Request {
    enum class Kind { Load, Unload } kind = Kind::Load;
    SceneRegistry::Entry entry;  // a copy: the registry may change while a request waits
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;  // null for synchronous loads
    int framesDone = 0;
  };
  std::shared_ptr<AsyncOperation> Enqueue(Request request);
  static std::shared_ptr<AsyncOperation> Failed(std::string message);
  void Perform(Request& request);
  // False when the builder threw: the half-built scene has been unloaded then.
  bool Build(const SceneRegistry::Entry& entry, LoadSceneMode mode);
  bool LoadNowOrLater(Request request);
  void RemoveScene(Scene& scene);
  void Unload(Scene& scene);
  void DestroyRoots(Scene& scene);
  void SetActive(Scene* scene);

  Engine& engine_;
  SceneRegistry registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::deque<Request> requests_;
  std::deque<Request> pendingSync_;
  bool working_ = false;
  std::uint64_t nextHandle_ = 1;
  int asyncFrames_ = 3;
};

}  // namespace corvanta
