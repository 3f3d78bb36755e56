/*
 * Opens and closes one additive scene through a single call. The scene manager's loaded event, not
 * the request, records the name and sets isLevelLoaded, which decides what the next LoadScene
 * does.
 */
#include "ui/ScenesHandler.h"

#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace corvanta {

namespace {
struct ScenesHandlerStatics {
  ScenesHandler* instance = nullptr;
};
ScenesHandlerStatics& Statics() { return Runtime::Current().State<ScenesHandlerStatics>(); }
}  // namespace

ScenesHandler* ScenesHandler::Instance() { return Statics().instance; }

void ScenesHandler::Awake() { Statics().instance = this; }

void ScenesHandler::Start() {
  sceneLoaded_ = GetEngine().GetSceneManager().sceneLoaded.Subscribe([this](Scene& scene, LoadSceneMode mode) {
    // Ordinary scene changes are ignored; any additive load counts, whoever asked for it.
    if (mode != LoadSceneMode::Additive) return;
    currentLevelScene_ = scene.Name();
    isLevelLoaded = true;
  });
}

void ScenesHandler::OnDestroy() {
  sceneLoaded_.Disconnect();
  // A newer handler may have taken the slot in its Awake, and it must keep it.
  if (Statics().instance == this) Statics().instance = nullptr;
}

// With a scene on top the name is ignored, even if it differs.
void ScenesHandler::LoadScene(std::string name) {
  if (isLevelLoaded) {
    UnloadLevelScene();
    return;
  }
  StartCoroutine(LoadLater(std::move(name)));
}

// Taken by value, so the coroutine owns the name across the wait.
Coroutine ScenesHandler::LoadLater(std::string name) {
  co_await WaitSeconds(LoadDelaySeconds);
  GetEngine().GetSceneManager().LoadSceneAsync(name, LoadSceneMode::Additive);
}

void ScenesHandler::UnloadLevelScene() {
  if (!currentLevelScene_.empty()) GetEngine().GetSceneManager().UnloadSceneAsync(currentLevelScene_);
  currentLevelScene_.clear();
  isLevelLoaded = false;
}

void ScenesHandler::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isLevelLoaded", isLevelLoaded);
  sink.Set("currentSceneName", currentLevelScene_);
}

}  // namespace corvanta
