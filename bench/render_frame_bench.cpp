// The cost of drawing one frame with the software renderer, off screen, against a baseline
// measured in the same run: clearing the frame and filling the game's area once with a gradient
// (every pixel touched once, the least any frame costs).
//
//   BM_Baseline/W               clear + one full-area gradient, drawable W pixels wide (portrait)
//   BM_RenderLocation/W         one frame of the location scene "MainScene" with all thirty lines
//                               bought, its workers, lift and customers moving
//   BM_RenderLocationEffects/W  the same with the feedback on screen: coins and gems flying, bursts,
//                               sale notes and a counter counting up
//   BM_RenderLocationPanelOpening/W  the same with the upgrade panel rising into place over it
//   BM_RenderNewLocation/W      the same scene for a new player: line 1 bought, the next floor empty
//                               and the rest in the clouds (most of the screen)
//   BM_RenderFullColumn/W       thirty open floors of the game's art with five workers each, the
//                               lift, the shop with its customers and a UI of counters and buttons,
//                               built here so the renderer's cost can be followed on a full location
//                               whatever the game's own scene holds at the time
//   BM_RenderBusyLocation/W     a full location at work: thirty lines at level 500, a manager at
//                               every stage, customers out; the game steps a frame before each
//                               drawn frame (untimed), so the counters change every frame
//   BM_RenderNewPlayer/W        a new player's location (line 1 bought, the rest to come), the game
//                               stepping between frames as it does while the player looks on
// Counters: frame_ms (one frame), to_baseline (the frame against the baseline measured inside the
// same benchmark), draw_calls, items (objects drawn), new_pictures (pictures made per frame once the
// scene is steady), cached_pictures and cache_mb (what the picture cache holds at the end). Goals:
// the busy location within 2 ms a frame at 540 x 960 and 4 ms at 1080 x 1920, no new pictures.
#ifdef CORVANTA_HAS_FRONTEND

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "FullLocation.h"
#include "core/CustmerPoolManager.h"
#include "core/FeedbackServices.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftController.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/TowerController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "frontend/DesktopApp.h"
#include "frontend/DrawList.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ShapePainter.h"
#include "core/ManagerSeat.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "scenes/LocationScene.h"
#include "ui/UiManager.h"

namespace corvanta {
namespace {

using SteadyClock = std::chrono::steady_clock;

// CPU time of this thread: on a machine shared with other work it moves less than wall time.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BenchApp {
 public:
  BenchApp(const std::string& scene, int width) {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("corvanta_render_bench_" + std::to_string(seed()));
    DesktopOptions options;
    options.scene = scene;
    options.dataDir = dir_.string();
    options.windowWidth = width;
    options.windowHeight = width * 16 / 9;
    options.mute = true;
    options.software = true;
    app_ = std::make_unique<DesktopApp>(options);
    std::string error;
    if (!app_->Start(&error)) {
      std::fprintf(stderr, "render_frame_bench: %s\n", error.c_str());
      app_.reset();
      return;
    }
    app_->SetFixedFrameSeconds(1.0 / 60.0);
  }
  ~BenchApp() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  DesktopApp* App() const { return app_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<DesktopApp> app_;
};

// Waits until the renderer has carried out everything queued (reading a pixel flushes it).
void Sync(SDL_Renderer* renderer) {
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void BaselineFrame(DesktopApp& app, DrawList& list, ShapePainter& painter) {
  SDL_SetRenderDrawColor(app.Sdl(), 10, 10, 20, 255);
  SDL_RenderClear(app.Sdl());
  painter.FillRect(app.Box().Viewport(), Color(0.4f, 0.6f, 0.9f), Color(0.9f, 0.95f, 1));
  list.Flush();
  Sync(app.Sdl());
}

double BaselineSeconds(DesktopApp& app, int frames) {
  DrawList list(app.Sdl());
  ShapePainter painter(list);
  BaselineFrame(app, list, painter);
  const auto start = SteadyClock::now();
  for (int i = 0; i < frames; ++i) BaselineFrame(app, list, painter);
  return std::chrono::duration<double>(SteadyClock::now() - start).count() / frames;
}

void BM_Baseline(benchmark::State& state) {
  BenchApp bench("Demo", static_cast<int>(state.range(0)));
  if (bench.App() == nullptr) return state.SkipWithError("the desktop program did not start");
  DrawList list(bench.App()->Sdl());
  ShapePainter painter(list);
  double total = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    BaselineFrame(*bench.App(), list, painter);
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  state.counters["frame_ms"] = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) * 1e3 : 0;
}

void RenderFrames(benchmark::State& state, const std::string& scene, const std::function<void(DesktopApp&)>& setup,
                  bool stepGame = false) {
  BenchApp bench(scene, static_cast<int>(state.range(0)));
  DesktopApp* app = bench.App();
  if (app == nullptr) return state.SkipWithError("the desktop program did not start");
  if (setup) setup(*app);
  // A few frames first: glyphs are rasterised once, figures get their first positions. A game that
  // moves plays on for a minute, as the desktop does while the player looks on, so whatever the
  // picture cache keeps or throws away is in its steady state.
  for (int i = 0; i < 10; ++i) app->Frame();
  for (int i = 0; stepGame && i < 3600; ++i) {
    app->GetEngine().Step(1.0 / 60.0);
    app->Draw();
  }
  const double baseline = BaselineSeconds(*app, 30);
  double total = 0, cpu = 0;
  const std::uint64_t madeBefore = app->Renderer().PicturesMade();
  for (auto _ : state) {
    if (stepGame) app->GetEngine().Step(1.0 / 60.0);
    const auto start = SteadyClock::now();
    const double cpuStart = ThreadSeconds();
    app->Draw();
    Sync(app->Sdl());
    cpu += ThreadSeconds() - cpuStart;
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  const double frame = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["frame_cpu_ms"] = state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) * 1e3 : 0;
  state.counters["to_baseline"] = baseline > 0 ? frame / baseline : 0;
  state.counters["draw_calls"] = app->Renderer().LastDrawCalls();
  state.counters["triangles"] = app->Renderer().LastTriangles();
  state.counters["items"] = static_cast<double>(app->Renderer().Drawn().size());
  // Pictures drawn anew per frame once the scene is steady: what the cache fails to keep.
  state.counters["new_pictures"] =
      state.iterations() > 0 ? static_cast<double>(app->Renderer().PicturesMade() - madeBefore) / static_cast<double>(state.iterations()) : 0;
  state.counters["cached_pictures"] = static_cast<double>(app->Renderer().CachedPictures());
  state.counters["cache_mb"] = static_cast<double>(app->Renderer().CachedPictureBytes()) / (1 << 20);
}

// A player well into location 0: every line bought, cash to spare, the tutorial behind them; two
// seconds of play, so customers are out and the lift is on its way.
void PlayWellIntoLocation(DesktopApp& app) {
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  bench::MarkTutorialsSeen();
  PlayerData::SetSoftCash(1e12);
  for (auto& line : LevelDataHolder::GetLevelData(0).levels) line.level = 100;
  SceneManager& scenes = app.GetEngine().GetSceneManager();
  scenes.LoadScene("MainScene");
  scenes.CarryOutPending();
  for (int i = 0; i < 120; ++i) app.Frame();
}

void BM_RenderLocation(benchmark::State& state) { RenderFrames(state, "Demo", PlayWellIntoLocation); }

// The same location with the feedback on screen: coins and gems on their way to the counters,
// spend and skill bursts, sale notes over the shop and a counter counting up.
void PlayFeedback(DesktopApp& app) {
  PlayWellIntoLocation(app);
  FeedbackServices::CoinEffectCounted(6);
  for (int i = 0; i < 3; ++i) FeedbackServices::HardEffect(5);
  for (int i = 0; i < 4; ++i) FeedbackServices::SpendCashUiEffect();
  FeedbackServices::SpendHardCashUiEffect();
  for (int i = 0; i < 2; ++i) FeedbackServices::ManagerActivateSkillEffect();
  for (TowerController* tower : app.GetEngine().FindObjectsOfType<TowerController>())
    for (int i = 0; i < 4; ++i) tower->PutResources(1234);
  PlayerData::SetSoftCash(2e12);
}

// Mid-way: the coins are out, the gems in the air.
void BM_RenderLocationEffects(benchmark::State& state) {
  RenderFrames(state, "Demo", [](DesktopApp& app) {
    PlayFeedback(app);
    for (int i = 0; i < 40; ++i) app.Frame();
  });
}

// The same with the upgrade panel rising into place over it.
void BM_RenderLocationPanelOpening(benchmark::State& state) {
  RenderFrames(state, "Demo", [](DesktopApp& app) {
    PlayFeedback(app);
    for (int i = 0; i < 34; ++i) app.Frame();
    const auto lines = app.GetEngine().FindObjectsOfType<LineController>();
    if (UiManager* ui = UiManager::Instance(); ui != nullptr && !lines.empty()) ui->OpenUpgradePanel(*lines.front());
    for (int i = 0; i < 6; ++i) app.Frame();
  });
}

// A new player's location: line 1 bought, cash for little more, the tutorial behind them.
void OpenNewPlayersLocation(DesktopApp& app) {
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  bench::MarkTutorialsSeen();
  PlayerData::SetSoftCash(50);
  LevelDataHolder::GetLevelData(0).levels[0].level = 1;
  SceneManager& scenes = app.GetEngine().GetSceneManager();
  scenes.LoadScene("MainScene");
  scenes.CarryOutPending();
}

void BM_RenderNewLocation(benchmark::State& state) {
  RenderFrames(state, "Demo", [](DesktopApp& app) {
    OpenNewPlayersLocation(app);
    for (int i = 0; i < 120; ++i) app.Frame();
  });
}

// The location with every line at level 500, a manager at every stage and customers out, played
// for a while so everything is under way.
void BuildBusyLocation(DesktopApp& app) {
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  bench::MarkTutorialsSeen();
  PlayerData::SetSoftCash(0);  // the sales show in the cash counter
  bench::RaiseLocationToLevel500();
  LocationSceneObjects scene;
  AddLocationScenePart([&scene](LocationSceneObjects& built) { scene = built; });
  SceneManager& scenes = app.GetEngine().GetSceneManager();
  scenes.LoadScene("MainScene");
  scenes.CarryOutPending();
  app.GetEngine().Step(1.0 / 60.0);
  bench::SeatManagersAndCallACustomer(scene);
  app.GetEngine().Advance(20, 1.0 / 60.0);
}

void BM_RenderBusyLocation(benchmark::State& state) { RenderFrames(state, "Demo", BuildBusyLocation, true); }

void BM_RenderNewPlayer(benchmark::State& state) {
  RenderFrames(
      state, "Demo",
      [](DesktopApp& app) {
        OpenNewPlayersLocation(app);
        app.GetEngine().Advance(5, 1.0 / 60.0);
      },
      true);
}

// ---- A full column built from the game's vocabulary of sprites --------------------------------

SpriteRenderer& Sprite(SceneObject& parent, const char* name, const char* sprite, Vector3 at, Vector2 size, int order) {
  SceneObject& o = SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  auto& s = o.AddComponent<SpriteRenderer>();
  s.SetSprite(sprite);
  s.SetSize(size);
  s.SetSortingOrder(order);
  return s;
}

void Label(SceneObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, const char* text, int fontSize) {
  SceneObject& o = SceneObject::Create(name, &parent);
  o.AddComponent<RectTransform>().Place(anchor, at, size);
  auto& t = o.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(fontSize);
  t.SetBold(true);
}

void UiImage(SceneObject& parent, const char* name, const char* sprite, Vector2 anchor, Vector2 at, Vector2 size,
             Color color = Color::White()) {
  SceneObject& o = SceneObject::Create(name, &parent);
  o.AddComponent<RectTransform>().Place(anchor, at, size);
  auto& image = o.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
}

void BuildFullColumn(Scene&) {
  constexpr float FloorHeight = 3.2f;
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  // Looking at floors 4 to 7, the middle of what a player usually sees.
  cameraObject.GetTransform().SetLocalPosition({0, FloorHeight * 5.5f, -10});
  cameraObject.AddComponent<Camera>().SetOrthographicSize(9.6f);

  SceneObject& world = SceneObject::Create("World");
  Sprite(world, "Background", "background", {0, FloorHeight * 15, 5}, {10.8f, FloorHeight * 32}, -10);
  Sprite(world, "Shaft", "lift_shaft", {-4.3f, FloorHeight * 15, 1}, {1.6f, FloorHeight * 31}, 1);
  SceneObject& lines = SceneObject::Create("Lines", &world);
  for (int line = 0; line < 30; ++line) {
    SceneObject& holder = SceneObject::Create("Line" + std::to_string(line + 1), &lines);
    holder.GetTransform().SetLocalPosition({0, FloorHeight * (static_cast<float>(line) + 1.5f), 0});
    Sprite(holder, "Floor", "line_floor", {0.8f, 0, 2}, {9.2f, FloorHeight}, 0);
    Sprite(holder, "Machine", "machine", {2.8f, -0.5f, 1}, {2.2f, 1.8f}, 2);
    Sprite(holder, "Silo", "silo", {-2.6f, -0.3f, 1}, {1.4f, 2.2f}, 2);
    for (int w = 0; w < 5; ++w) {
      Sprite(holder, ("Worker" + std::to_string(w + 1)).c_str(), "worker", {-1.2f + w * 0.9f, -0.55f, 0}, {0.9f, 1.5f}, 3)
          .SetFlipX(w % 2 == 1);
    }
    Sprite(holder, "UpgradeButton", "upgrade_arrow", {4.2f, 0.9f, 0}, {0.9f, 0.9f}, 4);
  }
  Sprite(world, "Lift", "lift", {-4.3f, FloorHeight * 5.5f, 0}, {1.4f, 1.6f}, 3);
  Sprite(world, "LiftBase", "lift_base", {-3.6f, FloorHeight * 0.4f, 0}, {2.4f, 1.4f}, 2);
  Sprite(world, "Shop", "shop_tower", {2.8f, FloorHeight * 0.45f, 1}, {4, 3.2f}, 1);
  for (int c = 0; c < 6; ++c) {
    Sprite(world, ("Customer" + std::to_string(c + 1)).c_str(), "customer", {-1.5f + c * 0.8f, FloorHeight * 0.2f, 0},
           {0.9f, 1.5f}, 3);
  }

  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  UiImage(canvas, "TopBar", "ui/panel", {0.5f, 0}, {0, 90}, {1040, 150}, Color(0.15f, 0.18f, 0.28f, 0.92f));
  UiImage(canvas, "CashIcon", "icon_coin", {0, 0}, {90, 90}, {90, 90});
  Label(canvas, "SoftCash", {0, 0}, {300, 90}, {320, 90}, "12.45aa", 56);
  UiImage(canvas, "HardIcon", "icon_gem", {1, 0}, {-330, 90}, {80, 80});
  Label(canvas, "HardCash", {1, 0}, {-170, 90}, {220, 90}, "1,250", 52);
  const char* buttons[4] = {"Managers", "Boosters", "Map", "Shop"};
  for (int b = 0; b < 4; ++b) {
    SceneObject& button = SceneObject::Create(buttons[b], &canvas);
    button.AddComponent<RectTransform>().Place({0.125f + 0.25f * static_cast<float>(b), 1}, {0, -110}, {240, 150});
    button.AddComponent<Image>().SetSprite("ui/button");
    SceneObject& caption = SceneObject::Create("Label", &button);
    caption.AddComponent<RectTransform>().Stretch(0, 70, 0, 10);
    caption.AddComponent<Text>().SetText(buttons[b]);
  }
}

void BM_RenderFullColumn(benchmark::State& state) {
  RenderFrames(state, "Demo", [](DesktopApp& app) {
    SceneManager& scenes = app.GetEngine().GetSceneManager();
    scenes.Registry().Register("RenderBenchColumn", BuildFullColumn);
    scenes.LoadScene("RenderBenchColumn");
    scenes.CarryOutPending();
  });
}

BENCHMARK(BM_Baseline)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLocation)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLocationEffects)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLocationPanelOpening)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNewLocation)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFullColumn)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBusyLocation)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNewPlayer)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvanta

int main(int argc, char** argv) {
  // Off screen unless told otherwise, so the benchmark runs anywhere.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  corvanta::CustomDebug::SetEchoToStandardError(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#else

#include <cstdio>

int main() {
  std::puts("render_frame_bench: built without SDL2; nothing to measure");
  return 0;
}

#endif  // CORVANTA_HAS_FRONTEND
