#pragma once
// A scene loaded on top of the current one: loading a name while one is on top unloads it
// instead (so the same call opens and closes it); otherwise the scene comes on top after 0.5 s.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Scene;

class ScenesHandler : public Component {
 public:
  static constexpr double LoadDelaySeconds = 0.5;

  static ScenesHandler* Instance();

  bool isLevelLoaded = false;

  // The name of the scene on top, empty when there is none.
  const std::string& CurrentSceneName() const { return currentLevelScene_; }
  void LoadScene(std::string name);
  void UnloadLevelScene();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Coroutine LoadLater(std::string name);
  Connection sceneLoaded_;
  std::string currentLevelScene_;
};

}  // namespace corvanta
