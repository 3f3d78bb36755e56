#pragma once
// The desktop program under test: started in this process under SDL's off-screen video driver
// (software renderer, no display needed) with a temporary data directory, and SDL events pushed
// as a mouse or a finger would make them.
#ifdef CORVANTA_HAS_FRONTEND

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "AcceptedPolicy.h"
#include "PastTutorial.h"
#include "core/LevelDataHolder.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "frontend/DesktopApp.h"
#include "frontend/SceneRenderer.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"

namespace corvanta::frontend_test {

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("corvanta_frontend_" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class DesktopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No test reaches the internet for the world time: a closed port on this machine answers at once.
    setenv("CORVANTA_WORLD_TIME_URL", "http://127.0.0.1:9/", 1);
  }

  // Started and one frame in, frames of a fixed 1/60 s.
  std::unique_ptr<DesktopApp> Start(const std::string& scene, int width = 540, int height = 960) {
    DesktopOptions options;
    options.scene = scene;
    options.dataDir = data_.Path().string();
    testing_support::SeedAcceptedPolicy(data_.Path());
    options.windowWidth = width;
    options.windowHeight = height;
    options.mute = true;
    auto app = std::make_unique<DesktopApp>(options);
    std::string error;
    if (!app->Start(&error)) {
      ADD_FAILURE() << "the desktop program did not start: " << error;
      return nullptr;
    }
    app->SetFixedFrameSeconds(1.0 / 60.0);
    app->Frame();
    return app;
  }

  // Location 0 for a player past the tutorial with `softCash` and the first `linesBought` lines
  // (from three the map is open), two frames in.
  static void PlayLocation(DesktopApp& app, double softCash, int linesBought = 0) {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    for (int i = 0; i < linesBought; ++i) LevelDataHolder::GetLevelData(0).levels.at(static_cast<std::size_t>(i)).level = 1;
    testing_support::MarkPastTheTutorial();
    if (linesBought >= 3) PData::SetBool("IsMapUnlocked", true);
    PlayerData::SetSoftCash(softCash);
    app.GetEngine().GetSceneManager().LoadScene("MainScene");
    app.GetEngine().GetSceneManager().CarryOutPending();
    app.Frame();
    app.Frame();
  }

  static SceneObject* FindByPath(Engine& engine, const std::string& suffix) {
    SceneObject* found = nullptr;
    engine.ForEachObject([&](SceneObject& o) {
      const std::string path = o.Path();
      if (found == nullptr && path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        found = &o;
      }
    });
    return found;
  }

  static std::string TextOf(Engine& engine, const std::string& path) {
    SceneObject* o = FindByPath(engine, path);
    const Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<no text at " + path + ">";
  }

  // Where an object was drawn in the last frame, in drawable pixels.
  static Rect DrawnRect(DesktopApp& app, const SceneObject& object) {
    app.Draw();
    const DrawnItem* item = app.Renderer().FindDrawn(object.GetId());
    EXPECT_NE(item, nullptr) << object.Path() << " was not drawn";
    return item != nullptr ? item->rect : Rect();
  }

  // Window coordinates of a drawable point.
  static Vector2 DrawableToWindow(DesktopApp& app, Vector2 drawable) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app.Window(), &w, &h);
    return {drawable.x * static_cast<float>(w) / static_cast<float>(app.Box().DrawableWidth()),
            drawable.y * static_cast<float>(h) / static_cast<float>(app.Box().DrawableHeight())};
  }

  static void PushMouseButton(DesktopApp& app, bool down, Vector2 window, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app.Window());
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(window.x));
    e.button.y = static_cast<Sint32>(std::lround(window.y));
    SDL_PushEvent(&e);
  }

  static void PushMouseMotion(DesktopApp& app, Vector2 window, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(app.Window());
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(std::lround(window.x));
    e.motion.y = static_cast<Sint32>(std::lround(window.y));
    SDL_PushEvent(&e);
  }

  static void Click(DesktopApp& app, Vector2 window) {
    PushMouseButton(app, true, window);
    PushMouseButton(app, false, window);
  }

  // A finger on touch device `touch` (SDL_MOUSE_TOUCHID for the ones SDL makes up from the mouse).
  static void PushFinger(DesktopApp& app, Uint32 type, Vector2 window, SDL_TouchID touch = 1, SDL_FingerID finger = 5) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app.Window(), &w, &h);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = window.x / static_cast<float>(w);
    e.tfinger.y = window.y / static_cast<float>(h);
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(app.Window());
    SDL_PushEvent(&e);
  }

  static void PushWindowEvent(DesktopApp& app, SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(app.Window());
    e.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&e);
  }

  static void PushWheel(DesktopApp& app, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(app.Window());
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  }

  TempDir data_;
};

}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
