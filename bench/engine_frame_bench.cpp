// Cost of one engine frame with 10 000 updating components and 10 000 waiting sequences, against a
// plain loop of virtual calls over 10 000 objects doing the same work, measured in the same run.
// Counters: frame_us and baseline_us (per frame), ratio (frame / baseline; the goal is 3 or less),
// and allocs_per_frame in steady state (the goal is 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace {
std::atomic<std::size_t> g_allocations{0};
}

// Counting every allocation of the process; g++ cannot see that these two belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace corvanta {

// The baseline: the same work through a plain virtual call. The hierarchy is open (a named
// namespace) and has two overriders, so the compiler makes a real indirect call, as the engine's
// frame loop must, instead of inlining the one body it can see.
namespace frame_bench {
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Tick(float dt) = 0;
};
struct PlainMover final : PlainBase {
  float position = 0;
  float speed = 1;
  void Tick(float dt) override { position += speed * dt; }
};
struct PlainIdle final : PlainBase {
  int ticks = 0;
  void Tick(float) override { ++ticks; }
};
}  // namespace frame_bench

namespace {

using frame_bench::PlainBase;
using frame_bench::PlainIdle;
using frame_bench::PlainMover;

constexpr int kCount = 10'000;

// What a typical per-frame component does: read the frame time, move a value.
class Mover : public Component {
 public:
  float position = 0;
  float speed = 1;

  Coroutine WaitLong() {
    for (;;) co_await WaitSeconds(1e9);
  }

 protected:
  void Update() override { position += speed * GetEngine().GetClock().DeltaTime(); }
};

void BM_EngineFrame(benchmark::State& state) {
  CustomDebug::SetEchoToStandardError(false);
  Runtime runtime;
  RuntimeScope scope(runtime);
  Engine& engine = Engine::Current();
  SceneObject& root = SceneObject::Create("Root");
  for (int i = 0; i < kCount; ++i) {
    auto& mover = SceneObject::Create("Mover", &root).AddComponent<Mover>();
    mover.StartCoroutine(mover.WaitLong());
  }
  std::vector<std::unique_ptr<PlainBase>> plain;
  for (int i = 0; i < kCount - 1; ++i) plain.push_back(std::make_unique<PlainMover>());
  plain.push_back(std::make_unique<PlainIdle>());

  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);  // past the starts: steady state

  using ClockType = std::chrono::steady_clock;
  double frameSeconds = 0;
  double baselineSeconds = 0;
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = ClockType::now();
    engine.Step(1.0 / 60.0);
    const auto t1 = ClockType::now();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    const float dt = engine.GetClock().DeltaTime();
    for (auto& p : plain) p->Tick(dt);
    benchmark::DoNotOptimize(plain.front().get());
    const auto t2 = ClockType::now();
    const double frame = std::chrono::duration<double>(t1 - t0).count();
    frameSeconds += frame;
    baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(frame);
    ++frames;
  }
  if (frames > 0) {
    state.counters["frame_us"] = frameSeconds / static_cast<double>(frames) * 1e6;
    state.counters["baseline_us"] = baselineSeconds / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = baselineSeconds > 0 ? frameSeconds / baselineSeconds : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  }
  state.counters["components"] = kCount;
  state.counters["sequences"] = static_cast<double>(engine.GetScheduler().SequenceCount());
}
BENCHMARK(BM_EngineFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame when every sequence resumes each frame (a busy game): the scan and resume cost.
void BM_EngineFrameResumingSequences(benchmark::State& state) {
  CustomDebug::SetEchoToStandardError(false);
  Runtime runtime;
  RuntimeScope scope(runtime);
  Engine& engine = Engine::Current();
  struct Stepper : Component {
    int steps = 0;
    Coroutine EveryFrame() {
      for (;;) {
        ++steps;
        co_await NextFrame();
      }
    }
  };
  for (int i = 0; i < kCount; ++i) {
    auto& s = SceneObject::Create("Stepper").AddComponent<Stepper>();
    s.StartCoroutine(s.EveryFrame());
  }
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    engine.Step(1.0 / 60.0);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  if (frames > 0) state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrameResumingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
