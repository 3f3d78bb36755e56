#include "frontend/DesktopApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "driver/Driver.h"
#include "driver/DriverHost.h"
#include "driver/DriverLineQueue.h"
#include "driver/LocationRecordDriverCommands.h"
#include "driver/PlayerDataDriverCommands.h"
#include "driver/ProgramOptions.h"
#include "driver/TcpDriverServer.h"
#include "engine/Camera.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/InputField.h"
#include "engine/RealClock.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "frontend/AudioPlayer.h"
#include "frontend/Base64.h"
#include "frontend/DesktopNotifier.h"
#include "frontend/FontLibrary.h"
#include "frontend/PointerInput.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SdlUrlOpener.h"
#include "platform/DataDirectory.h"
#include "platform/FilePreferences.h"
#include "platform/OnlineServices.h"
#include "platform/LocalNotificationSchedule.h"
#include "platform/Preferences.h"
#include "platform/SaveReport.h"
#include "platform/SimulatedAdverts.h"
#include "platform/UrlOpener.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStartup.h"

namespace corvanta {

namespace {

constexpr const char* Title = "Corvanta";
// Frames a second while paused but still visible, so driver changes and resizes still show.
constexpr double PausedRedrawSeconds = 0.1;

double Seconds(std::uint64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool DriverIsOffscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) { scope_.emplace(runtime_); }

DesktopApp::~DesktopApp() {
  if (server_) server_->Stop();
  if (started_) {
    Quit();
    GetEngine().Shutdown();
  }
  screenshotCommand_.Release();
  if (notifier_) {
    if (auto* schedule = dynamic_cast<LocalNotificationSchedule*>(&CurrentLocalNotifications())) schedule->SetPresenter(nullptr);
    notifier_.reset();
  }
  host_.reset();
  driver_.reset();
  queue_.reset();
  if (audio_) audio_->Close();
  audio_.reset();
  sceneRenderer_.reset();
  fonts_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (imageStarted_) IMG_Quit();
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) SDL_Quit();
  // The runtime's own state (the engine among it) goes with the runtime, while still current.
}

Engine& DesktopApp::GetEngine() { return Engine::Current(); }

std::optional<std::uint16_t> DesktopApp::DriverPort() const {
  if (!server_) return std::nullopt;
  return server_->Port();
}

bool DesktopApp::Paused() const { return Engine::Current().IsPaused(); }

bool DesktopApp::OpenWindow(std::string* error, bool* noDisplay) {
  // One pointer layer: SDL must not turn touches into mouse events or the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_APP_NAME, Title);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (noDisplay) *noDisplay = true;
    if (error) {
      *error = std::string("no display to open a window on (") + SDL_GetError() +
               "). Play without a window with the headless program (corvanta_headless, driven by JSON "
               "lines on standard input), or draw off screen with SDL_VIDEODRIVER=offscreen.";
    }
    return false;
  }
  sdlStarted_ = true;

  int width = options_.windowWidth;
  int height = options_.windowHeight;
  SDL_Rect usable{};
  if (!DriverIsOffscreen() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 0.92) {
    // Keep the portrait shape, but fit the screen.
    const double fit = usable.h * 0.92 / height;
    width = std::max(DesktopOptions::MinimumWindowWidth, static_cast<int>(width * fit));
    height = std::max(DesktopOptions::MinimumWindowHeight, static_cast<int>(height * fit));
  }
  window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    if (noDisplay) *noDisplay = true;
    if (error) {
      *error = std::string("cannot open a window (") + SDL_GetError() +
               "). Play without a window with corvanta_headless, or set SDL_VIDEODRIVER=offscreen.";
    }
    return false;
  }
  SDL_SetWindowMinimumSize(window_, DesktopOptions::MinimumWindowWidth, DesktopOptions::MinimumWindowHeight);

  // Off screen there is no GPU to speak of: the software renderer draws into the window's surface,
  // and that surface must not be shown through a GL context either (SDL would start a software GL
  // implementation with a thread per core just to copy the pixels).
  if (DriverIsOffscreen()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool software = options_.software || DriverIsOffscreen();
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  if (TTF_Init() != 0) {
    if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  IMG_Init(IMG_INIT_PNG);
  imageStarted_ = true;
  return true;
}

bool DesktopApp::Start(std::string* error, bool* noDisplay) {
  if (noDisplay) *noDisplay = false;
  std::string reason;
  // The data directory first: a bad --data-dir should not need a display to be reported.
  std::optional<std::filesystem::path> platformDefault;
  // SDL's per-user folder; asked for only when it will be used, since asking creates it.
  if (!options_.dataDir && !DataDirectory::ProcessEnvironment("CORVANTA_DATA_DIR")) {
    if (char* pref = SDL_GetPrefPath("", "corvanta")) {
      platformDefault = std::filesystem::path(pref);
      SDL_free(pref);
    }
  }
  std::optional<std::filesystem::path> chosen = DataDirectory::Choose(
      options_.dataDir ? std::optional<std::filesystem::path>(*options_.dataDir) : std::nullopt,
      DataDirectory::ProcessEnvironment, platformDefault, &reason);
  if (!chosen) {
    if (error) *error = reason;
    return false;
  }
  std::optional<DataDirectory> dataDirectory = DataDirectory::Open(*chosen, &reason);
  if (!dataDirectory) {
    if (error) *error = reason;
    return false;
  }

  Engine& engine = GetEngine();
  engine.SetClock(std::make_unique<RealClock>());
  engine.Seed(options_.seed);
  // The scenes are laid out for the window's shape from the first one on.
  const Letterbox::Size area = Letterbox::GameAreaFor(options_.windowWidth, options_.windowHeight);
  engine.SetScreenSize(area.width, area.height);
  DataDirectory::SetCurrent(dataDirectory);
  SetCurrentPreferences(FilePreferences::Open(*dataDirectory->File(FilePreferences::FileName), engine.GetClock().Now()));

  SceneRegistry& scenes = engine.GetSceneManager().Registry();
  RegisterGameScenes(scenes);
  RegisterDemoScene(scenes);
  RegisterPlayerDataDriverCommands();
  RegisterLocationRecordDriverCommands();
  const std::optional<std::string> start = ChooseStartScene(scenes, options_.scene, error);
  if (!start) return false;
  const std::string& sceneName = *start;

  // Bad design data is reported before a window opens.
  if (!PrepareGameStart(error, true)) return false;
  // A player on the desktop watches a stand-in advert; the driver's scripted adverts belong to
  // the headless program.
  SetCurrentAdverts(std::make_unique<SimulatedAdvertService>());

  if (!OpenWindow(error, noDisplay)) return false;
  StartDesktopServices();
  fonts_ = std::make_unique<FontLibrary>(renderer_);
  if (!fonts_->Locate(&reason)) {
    // The game still runs; its texts are missing until a font is installed.
    std::fprintf(stderr, "corvanta: %s\n", reason.c_str());
    CustomDebug::Error(reason);
  }
  sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, *fonts_);
  pointer_ = std::make_unique<PointerInput>();
  audio_ = std::make_unique<AudioPlayer>();
  if (!options_.mute && !audio_->Open(&reason)) {
    CustomDebug::Log("Desktop: playing silently (" + reason + ")", LogColor::Grey, LogType_::General);
  }

  driver_ = std::make_unique<Driver>(engine);
  queue_ = std::make_unique<DriverLineQueue>();
  host_ = std::make_unique<DriverHost>(engine, *driver_, *queue_);
  screenshotCommand_ = DriverCommandRegistry::Current().RegisterScoped(
      "getPNGScreenshot", [this](const DriverRequest&) { return ScreenshotCommand(); });
  if (options_.driverPort) {
    server_ = std::make_unique<TcpDriverServer>(*queue_);
    if (!server_->Listen(*options_.driverPort, &reason)) {
      if (error) *error = reason;
      server_.reset();
      return false;
    }
    server_->Start();
    std::printf("{\"listening\":{\"host\":\"127.0.0.1\",\"port\":%u}}\n", static_cast<unsigned>(server_->Port()));
    std::fflush(stdout);
  }

  LoadFirstScene(sceneName);
  CustomDebug::Log("Desktop: scene " + sceneName + ", data in " + dataDirectory->Path().string() + ", renderer " +
                       [this] {
                         SDL_RendererInfo info{};
                         SDL_GetRendererInfo(renderer_, &info);
                         return std::string(info.name != nullptr ? info.name : "?");
                       }(),
                   LogColor::Grey, LogType_::General);
  started_ = true;
  UpdateGeometry();
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopApp::StartDesktopServices() {
  // Off screen the program is being driven: links are recorded, not opened, and the desktop gets
  // no notices, as in the headless program.
  if (DriverIsOffscreen()) return;
  SetCurrentUrlOpener(std::make_unique<SdlUrlOpener>());
  std::string why;
  auto* schedule = dynamic_cast<LocalNotificationSchedule*>(&CurrentLocalNotifications());
  if (schedule == nullptr) return;
  if (!DesktopNotifier::Available(&why)) {
    CustomDebug::Log("Desktop: " + why, LogColor::Grey, LogType_::General);
    return;
  }
  std::shared_ptr<MainThreadQueue> queue = GetEngine().GetMainThreadQueue();
  notifier_ = std::make_unique<DesktopNotifier>([queue](const std::string& problem) {
    queue->Post([problem] { CustomDebug::Log("Desktop: " + problem, LogColor::Grey, LogType_::General); });
  });
  schedule->SetPresenter([this](const ScheduledNotification& n) {
    if (notifier_) notifier_->Show(n.notification.title, n.notification.text);
  });
}

void DesktopApp::LoadFirstScene(const std::string& scene) {
  SceneManager& scenes = GetEngine().GetSceneManager();
  scenes.LoadScene(scene);
  scenes.CarryOutPending();
}

void DesktopApp::UpdateGeometry() {
  int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const Letterbox::Size area = Letterbox::GameAreaFor(drawableW, drawableH);
  GetEngine().SetScreenSize(area.width, area.height);
  box_ = Letterbox::Fit(drawableW, drawableH, area.width, area.height);
  pointer_->SetGeometry(windowW, windowH, box_);
}

Vector2 DesktopApp::LogicalToWindow(Vector2 logical) const {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const Vector2 drawable = box_.ToDrawable(logical);
  return {drawable.x * static_cast<float>(windowW) / static_cast<float>(box_.DrawableWidth()),
          drawable.y * static_cast<float>(windowH) / static_cast<float>(box_.DrawableHeight())};
}

void DesktopApp::SetFocusPaused(bool paused) {
  Engine& engine = GetEngine();
  if (paused) {
    pointer_->CancelAll(engine);
    // A pause the driver asked for is the driver's to end.
    if (!focusPaused_ && !engine.IsPaused()) {
      focusPaused_ = true;
      engine.SendApplicationPause(true);
      audio_->SetPaused(true);
    }
  } else if (focusPaused_) {
    focusPaused_ = false;
    engine.SendApplicationPause(false);
    audio_->SetPaused(false);
    // The time away is the game's offline period, not one long frame.
    lastCounter_ = SDL_GetPerformanceCounter();
  }
}

void DesktopApp::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      hidden_ = false;
      lastDrawCounter_ = 0;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateGeometry();
      lastDrawCounter_ = 0;
      break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    default: break;
  }
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_KEYDOWN: case SDL_KEYUP:
    case SDL_WINDOWEVENT:
      lastActivityCounter_ = SDL_GetPerformanceCounter();
      break;
    default: break;
  }
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    HandleWindowEvent(event.window);
    return;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // While paused the game takes no input, as it would not in the background. (A press in the same
  // batch as the focus coming back counts: the resume comes before the next frame.)
  if (focusLost_ || hidden_ || (GetEngine().IsPaused() && !focusPaused_)) return;
  pointer_->Handle(event, GetEngine());
}

void DesktopApp::ServeDriver() {
  while (std::optional<DriverIncomingLine> line = queue_->TryPop()) {
    lastActivityCounter_ = SDL_GetPerformanceCounter();
    host_->Serve(*line);
    if (driver_->QuitRequested()) break;
  }
}

DriverJson DesktopApp::ScreenshotCommand() {
  std::string error;
  std::optional<CapturedFrame> frame = Capture(&error);
  std::optional<std::vector<std::uint8_t>> png = frame ? EncodePng(*frame, &error) : std::nullopt;
  if (!png) throw DriverError(DriverErrorType::couldNotPerformOperation, error);
  const Rect view = box_.Viewport();
  DriverJson out = DriverJson::object();
  out["format"] = "png";
  out["width"] = frame->width;
  out["height"] = frame->height;
  // Where the game's 1080 x 1920 screen sits in the picture, and its scale.
  out["viewport"] = DriverJson{{"x", view.x}, {"y", view.y}, {"width", view.width}, {"height", view.height}};
  out["scale"] = box_.Scale();
  out["png"] = Base64Encode(*png);
  return out;
}

void DesktopApp::Draw() {
  UpdateGeometry();
  SceneRenderer& renderer = *sceneRenderer_;
  Engine& engine = GetEngine();
  const double now = engine.GetClock().UnscaledTime();
  for (const Vector2& press : pointer_->TakePresses()) renderer.AddTapRipple(press, now);
  // A save that failed is the player's to know, not only the log's.
  if (const auto& failure = SaveReport::LastFailure(); failure && failure->sequence != noticedSaveFailure_) {
    noticedSaveFailure_ = failure->sequence;
    std::string cause = failure->cause;
    if (!cause.empty()) cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0])));
    renderer.ShowNotice("Progress not saved", cause, now);
  }
  renderer.SetHeldWorldObject(pointer_->HeldWorldObject());
  renderer.Render(engine, box_, now);
}

std::optional<CapturedFrame> DesktopApp::Capture(std::string* error) {
  Draw();
  return CaptureFrame(renderer_, error);
}

bool DesktopApp::StandingStill(std::uint64_t now) {
  // A camera that coasts, glides or follows counts as movement the eye follows.
  const auto& cameras = GetEngine().ActiveCameras();
  const std::optional<Vector3> camera =
      cameras.empty() ? std::nullopt : std::optional<Vector3>(cameras.front()->GetTransform().Position());
  if (camera != lastCameraPosition_) {
    lastCameraPosition_ = camera;
    lastActivityCounter_ = now;
  }
  return lastActivityCounter_ != 0 && Seconds(now - lastActivityCounter_) >= IdleAfterSeconds;
}

void DesktopApp::Pace(std::uint64_t frameStart) {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double spent = Seconds(now - frameStart);
  const double wait = (StandingStill(now) ? IdleFrameCap : FrameCap) - spent;
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

bool DesktopApp::Frame() {
  const std::uint64_t frameStart = SDL_GetPerformanceCounter();
  SDL_Event event;
  if (hidden_) {
    // Minimised or hidden: sleep until something happens, waking now and then for the driver.
    if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
  }
  // The keyboard's text (and an input method's window) only while a text field has the focus.
  const bool typing = InputField::Focused() != nullptr;
  if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (typing) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Decided once per frame on the net state, so a window that flickers hidden and shown while it
  // opens does not pause and resume the game.
  SetFocusPaused(focusLost_ || hidden_);
  ServeDriver();
  if (closeRequested_ || driver_->QuitRequested()) return false;

  Engine& engine = GetEngine();
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  double dt = fixedFrame_ ? *fixedFrame_ : Seconds(counter - lastCounter_);
  lastCounter_ = counter;
  dt = std::clamp(dt, 0.0, MaxFrameSeconds);
  const bool paused = engine.IsPaused();
  // Notices fall due while the game is in the background too (the desktop shows them).
  CurrentLocalNotifications().Tick(engine.GetClock().Now(), !paused);
  if (!paused) engine.Step(dt);
  if (engine.HasQuit()) return false;
  audio_->Update(engine);

  if (!hidden_) {
    const bool due = !paused || lastDrawCounter_ == 0 || Seconds(counter - lastDrawCounter_) >= PausedRedrawSeconds;
    if (due) {
      Draw();
      SDL_RenderPresent(renderer_);
      lastDrawCounter_ = counter;
    }
  }
  if (!fixedFrame_) Pace(frameStart);
  return true;
}

int DesktopApp::Run() {
  try {
    while (Frame()) {
    }
  } catch (...) {
    // A fault outside the game's callbacks (those end at the engine's boundaries): the game still
    // gets its quit notice, so it saves on the way out, as when the player closes the window.
    const std::string what = DescribeException(std::current_exception());
    std::fprintf(stderr, "corvanta: fatal error: %s; saving and quitting\n", what.c_str());
    try {
      Quit();
      FinishCloudCalls(GetEngine(), std::chrono::seconds(5));
    } catch (...) {
      std::fprintf(stderr, "corvanta: the quit save failed too: %s\n", DescribeException(std::current_exception()).c_str());
    }
    return 1;
  }
  Quit();
  FinishCloudCalls(GetEngine(), std::chrono::seconds(5));
  // Objects save once more as they go; the last of those saves decides the exit code.
  GetEngine().Shutdown();
  return SaveReport::LastFailed() ? SaveReport::FailedExitCode : 0;
}

void DesktopApp::Quit() {
  if (quitSent_) return;
  quitSent_ = true;
  // Closing the window is the phone's background-then-end: the game saves the moment it was left.
  GetEngine().CloseApplication();
}

}  // namespace corvanta
