#pragma once
// The desktop program around the game: an SDL window with a renderer, the game on the real clock,
// the scene drawn every frame, mouse and touch fed to the engine's input, sound, the application
// pause and quit notices, and optionally the automation driver on a local port.
//
// Lifecycle: losing focus or being minimised is the application pause; coming back resumes;
// closing the window is the pause followed by the quit, as a phone ends a game. While paused the
// game does not advance (as on a phone in the background) and a hidden window sleeps in
// SDL_WaitEventTimeout.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "driverapi/DriverCommandRegistry.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "frontend/DesktopOptions.h"
#include "frontend/FrameCapture.h"
#include "frontend/Letterbox.h"

namespace corvanta {

class AudioPlayer;
class DesktopNotifier;
class Driver;
class DriverHost;
class DriverLineQueue;
class Engine;
class FontLibrary;
class PointerInput;
class SceneRenderer;
class TcpDriverServer;

class DesktopApp {
 public:
  static constexpr double FrameCap = 1.0 / 60.0;
  // A frame longer than this (a stall, a debugger) advances the game by this much only.
  static constexpr double MaxFrameSeconds = 0.25;

  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // SDL, the window and renderer, fonts, sound, the data directory and preferences, the scenes and
  // the driver, then the first scene. False with a message for the player; `noDisplay` tells a
  // missing display apart from other failures.
  bool Start(std::string* error, bool* noDisplay = nullptr);
  // Frames until the window is closed or the driver asks to quit; then the game is closed. Returns
  // the program's exit code: SaveReport::FailedExitCode when the last save failed, else 0.
  int Run();
  // One pass: events, driver requests, one game frame, drawing and presenting, pacing. False when
  // the program should end.
  bool Frame();
  // Draws the current state into the back buffer (not presented).
  void Draw();
  // The current state as pixels of the drawable.
  std::optional<CapturedFrame> Capture(std::string* error = nullptr);
  // Closes the game once: the pause notice (unless paused already), then the quit notice.
  void Quit();

  // Frames of a fixed length instead of the real clock's (deterministic tests); nullopt: real.
  void SetFixedFrameSeconds(std::optional<double> seconds) { fixedFrame_ = seconds; }

  Engine& GetEngine();
  Runtime& GetRuntime() { return runtime_; }
  SceneRenderer& Renderer() { return *sceneRenderer_; }
  PointerInput& Pointer() { return *pointer_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Sdl() const { return renderer_; }
  const Letterbox& Box() const { return box_; }
  std::optional<std::uint16_t> DriverPort() const;
  bool Paused() const;
  bool Hidden() const { return hidden_; }
  // Window coordinates of a logical screen point: where the mouse must be to point at it.
  Vector2 LogicalToWindow(Vector2 logical) const;

 private:
  void UpdateGeometry();
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void SetFocusPaused(bool paused);
  void ServeDriver();
  void Pace(std::uint64_t frameStart);
  bool OpenWindow(std::string* error, bool* noDisplay);
  void LoadFirstScene(const std::string& scene);
  DriverJson ScreenshotCommand();
  void StartDesktopServices();

  DesktopOptions options_;
  Runtime runtime_;
  std::optional<RuntimeScope> scope_;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
  bool imageStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Letterbox box_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  std::unique_ptr<PointerInput> pointer_;
  std::unique_ptr<AudioPlayer> audio_;
  std::unique_ptr<DesktopNotifier> notifier_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<DriverLineQueue> queue_;
  std::unique_ptr<DriverHost> host_;
  std::unique_ptr<TcpDriverServer> server_;
  DriverCommandHandle screenshotCommand_;
  std::optional<double> fixedFrame_;
  std::uint64_t lastCounter_ = 0;
  std::uint64_t lastDrawCounter_ = 0;
  bool started_ = false;
  bool closeRequested_ = false;
  bool focusPaused_ = false;  // this program sent the pause (not the driver)
  bool focusLost_ = false;
  bool hidden_ = false;
  bool quitSent_ = false;
  std::uint64_t noticedSaveFailure_ = 0;
};

}  // namespace corvanta
