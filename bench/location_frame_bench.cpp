// One frame of a full location against a hand-written loop over the same state machines, measured
// in the same run. The location: the real "MainScene" with all 30 lines at level 500 (5 workers
// each), a manager seated at every stage so every worker, the lift and the customers keep moving,
// and every customer of the current kind called out. The hand-written loop runs the same cycles
// (walk, work, carry, drop; the lift's stops and unloading; customers walking and buying) over
// plain arrays, without scene objects, components or events; it keeps each worker's count text as
// the game does (formatted when a shown digit changes), since that text is part of the cycle. It
// leaves out, as too small to move the figures, the work bars (a number a frame per worker at
// work) and what happens a few times a second: the silo, lift, base and paid counts, the boxes on
// the car and the floors it passes.
// Counters: frame_us and hand_us (per frame), ratio = frame_us / hand_us (goal: 3 or less) and
// frame_to_goal = frame_us / 20 (goal: below 1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CustmerPoolManager.h"
#include "core/Customer.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftController.h"
#include "core/MyMath.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/TowerController.h"
#include "managers/TowerManager.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataContainer.h"
#include "scenes/GameScenes.h"
#include "scenes/LocationScene.h"

namespace corvanta {
namespace {

constexpr double Frame = 1.0 / 60.0;

// ---- The hand-written loop: the same cycles over plain data ----

struct HandWorker {
  float x, y;
  float restX, workX, dropX;
  int state = 1;  // 1 walk to work, 2 work, 3 walk to drop, 4 drop, 5 walk back, 0 rest
  double timer = 0, base = 0, delta = 0, load = 0;
  bool inited = false;
  std::string text;
  double sameFrom = 1, sameTo = 0;

  void SetLoad(double value) {
    load = value;
    if (value > sameFrom && value < sameTo) return;
    double unit = 1, scaled = value;
    if (scaled >= 1000) {
      unit = 0.1;
      while (scaled >= 1000) {
        scaled /= 1000;
        unit *= 1000;
      }
    }
    const double half = unit / 2, step = std::floor(value / half);
    sameFrom = step * half + half * 1e-6;
    sameTo = (step + 1) * half - half * 1e-6;
    text = MyMath::ToMyString(value);
  }
};

struct HandLine {
  double capacity;
  double stock = 0;
  float stopY;
  HandWorker workers[5];
};

struct HandCustomer {
  float x, y;
  int state = 0;  // 0 walk to counter, 1 wait, 2 buy, 3 walk home
  double timer = 0, paid = 0;
};

class HandLocation {
 public:
  HandLocation(double lineCapacity, double liftCapacity, double shopCapacity, float walkSpeed, float liftSpeed,
               float customerSpeed, double workTime)
      : walkSpeed_(walkSpeed), liftSpeed_(liftSpeed), customerSpeed_(customerSpeed), workTime_(workTime),
        liftCapacity_(liftCapacity), shopCapacity_(shopCapacity) {
    for (int i = 0; i < 30; ++i) {
      HandLine& line = lines_[i];
      line.capacity = lineCapacity;
      line.stopY = 3.0f * static_cast<float>(i) + 0.6f;
      for (int w = 0; w < 5; ++w) {
        HandWorker& worker = line.workers[w];
        worker.restX = 4.8f - 0.45f * static_cast<float>(w);
        worker.workX = 2.2f - 0.5f * static_cast<float>(w);
        worker.dropX = -1.4f + 0.12f * static_cast<float>(w);
        worker.x = worker.restX;
        worker.y = line.stopY + 0.2f;
      }
    }
    for (int c = 0; c < 4; ++c) customers_[c] = {6.4f - 0.8f * static_cast<float>(c), -7.2f};
  }

  void Step(float dt) {
    for (HandLine& line : lines_)
      for (HandWorker& worker : line.workers) StepWorker(line, worker, dt);
    StepLift(dt);
    for (HandCustomer& customer : customers_) StepCustomer(customer, dt);
  }
  double Sold() const { return sold_; }

 private:
  static bool MoveTowards(float& x, float& y, float tx, float ty, float step) {
    const float dx = tx - x, dy = ty - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= step || d == 0) {
      x = tx;
      y = ty;
    } else {
      x += dx / d * step;
      y += dy / d * step;
    }
    const float ex = tx - x, ey = ty - y;
    if (std::sqrt(ex * ex + ey * ey) <= 0.01f) {
      x = tx;
      y = ty;
      return true;
    }
    return false;
  }

  void StepWorker(HandLine& line, HandWorker& w, float dt) {
    switch (w.state) {
      case 0: w.state = 1; break;  // a manager restarts it at once
      case 1:
        if (MoveTowards(w.x, w.y, w.workX, w.y, walkSpeed_ * dt)) w.state = 2;
        break;
      case 2:
        if (!w.inited) {
          w.timer = w.base = workTime_;
          w.delta = line.capacity / w.timer;
          w.inited = true;
        }
        if (w.timer > 0) {
          w.SetLoad(w.load + w.delta * dt);
          w.timer -= dt;
        }
        if (w.timer <= 0) {
          w.SetLoad(line.capacity);
          w.inited = false;
          w.state = 3;
        }
        break;
      case 3:
        if (MoveTowards(w.x, w.y, w.dropX, w.y, walkSpeed_ * dt)) w.state = 4;
        break;
      case 4:
        line.stock += w.load;
        w.SetLoad(0);
        w.state = 5;
        break;
      case 5:
        if (MoveTowards(w.x, w.y, w.restX, w.y, walkSpeed_ * dt)) w.state = 0;
        break;
    }
  }

  void StepLift(float dt) {
    switch (liftState_) {
      case 0:
        stop_ = 0;
        liftState_ = 1;
        break;
      case 1:
        if (MoveTowards(liftX_, liftY_, -4.2f, lines_[stop_].stopY, liftSpeed_ * dt)) liftState_ = 2;
        break;
      case 2:
        if (!liftInited_) {
          taking_ = std::min(lines_[stop_].stock, liftCapacity_ - liftLoad_);
          liftTimer_ = taking_ / liftCapacity_ * workTime_;
          liftInited_ = true;
        }
        if (liftTimer_ > 0) liftTimer_ -= dt;
        if (liftTimer_ <= 0) {
          liftLoad_ += taking_;
          lines_[stop_].stock -= taking_;
          liftInited_ = false;
          ++stop_;
          liftState_ = liftLoad_ < liftCapacity_ && stop_ < 30 ? 1 : 3;
        }
        break;
      case 3:
        if (MoveTowards(liftX_, liftY_, -4.2f, -1.5f, liftSpeed_ * dt)) liftState_ = 4;
        break;
      case 4:
        if (!putInited_) {
          liftTimer_ = liftLoad_ / liftCapacity_ * workTime_;
          putInited_ = true;
        }
        if (liftTimer_ > 0) liftTimer_ -= dt;
        if (liftTimer_ <= 0) {
          base_ += liftLoad_;
          liftLoad_ = 0;
          putInited_ = false;
          liftState_ = 0;
        }
        break;
    }
  }

  void StepCustomer(HandCustomer& c, float dt) {
    switch (c.state) {
      case 0:
        MoveTowards(c.x, c.y, 2.2f, -7.2f, customerSpeed_ * dt);
        if (std::abs(c.x - 2.2f) <= 0.1f) c.state = 1;
        break;
      case 1: {
        const double r = std::min(shopCapacity_ - c.paid, base_);
        c.timer = r / shopCapacity_ * workTime_;
        c.state = 2;
        break;
      }
      case 2:
        if (c.timer > 0) {
          c.timer -= dt;
        } else {
          const double r = std::min(shopCapacity_ - c.paid, base_);
          base_ -= r;
          sold_ += r;
          c.paid += r;
          c.state = 3;
        }
        break;
      case 3:
        MoveTowards(c.x, c.y, 6.4f, -7.2f, customerSpeed_ * dt);
        if (std::abs(c.x - 6.4f) <= 0.1f) {
          c.state = 0;
          c.paid = 0;
        }
        break;
    }
  }

  HandLine lines_[30];
  HandCustomer customers_[4];
  float walkSpeed_, liftSpeed_, customerSpeed_;
  double workTime_, liftCapacity_, shopCapacity_;
  float liftX_ = -4.2f, liftY_ = -1.5f;
  int liftState_ = 0;
  int stop_ = 0;
  double liftLoad_ = 0, liftTimer_ = 0, taking_ = 0, base_ = 0, sold_ = 0;
  bool liftInited_ = false, putInited_ = false;
};

// ---- The real location ----

struct FullLocation {
  Runtime runtime;
  RuntimeScope scope{runtime};
  LocationSceneObjects scene;

  FullLocation() {
    CustomDebug::SetEchoToStandardError(false);
    Engine& engine = Engine::Current();
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    PData::SetBool("IsTutorialDone3", true);
    LevelDataHolder::Init();
    LevelData& record = LevelDataHolder::GetLevelData(0);
    for (Line& line : record.levels) {
      line.level = 500;
      line.isUnlocked = true;
    }
    record.liftLevel = 500;
    record.shopLevel = 500;
    RegisterGameScenes(engine.GetSceneManager().Registry());
    AddLocationScenePart([this](LocationSceneObjects& built) { scene = built; });
    engine.GetSceneManager().LoadScene("MainScene");
    engine.GetSceneManager().CarryOutPending();
    engine.Step(Frame);

    // A manager at every stage keeps everything going without taps.
    const auto& kinds = *ManagerEntityTypeLoader::Default();
    auto seat = [&](ManagerSeat* stageSeat) {
      if (auto* manager = dynamic_cast<BaseManager*>(stageSeat))
        manager->SetManagerEntity(std::make_shared<ManagerEntity>(kinds.front()));
    };
    for (LineHolder* holder : scene.linesManager->lines) seat(holder->line->Manager());
    seat(scene.liftController->Manager());
    seat(scene.towerController->Manager());
    while (scene.customersPool->PendingCalls() == 0) scene.customersPool->RandomCustomer();
    engine.Advance(20, Frame);  // everybody under way
  }
};

void BM_LocationFrameVsHandLoop(benchmark::State& state) {
  FullLocation location;
  Engine& engine = Engine::Current();
  const LineController& line = *location.scene.linesManager->lines.front()->line;
  HandLocation hand(line.ResourcesCapacity(), location.scene.liftController->ResourcesCapacity(),
                    location.scene.towerController->ResourcesCapacity(), line.MoveSpeed(),
                    location.scene.liftController->MoveSpeed(), location.scene.towerController->MoveSpeed(), line.WorkSpeed());
  for (int i = 0; i < 600; ++i) hand.Step(static_cast<float>(Frame));

  using Clock = std::chrono::steady_clock;
  double frameSeconds = 0, handSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.Step(Frame);
    const auto t1 = Clock::now();
    hand.Step(static_cast<float>(Frame));
    const auto t2 = Clock::now();
    frameSeconds += std::chrono::duration<double>(t1 - t0).count();
    handSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(hand.Sold());
  const double n = static_cast<double>(state.iterations());
  const double frameUs = 1e6 * frameSeconds / n;
  const double handUs = 1e6 * handSeconds / n;
  int moving = 0;
  for (const LineHolder* holder : location.scene.linesManager->lines)
    for (const BaseWorker* worker : holder->line->workerElements)
      moving += worker->Object().ActiveInHierarchy() && worker->state != MovingElementState::IDLE ? 1 : 0;
  int customers = 0;
  for (const Customer* customer : location.scene.customersPool->Customers()) customers += customer->Object().ActiveSelf() ? 1 : 0;
  state.counters["workers_busy"] = moving;
  state.counters["customers_out"] = customers;
  state.counters["frame_us"] = frameUs;
  state.counters["hand_us"] = handUs;
  state.counters["ratio"] = handUs > 0 ? frameUs / handUs : 0;        // goal: 3 or less
  state.counters["frame_to_goal"] = frameUs / 20.0;                    // goal: below 1
}
BENCHMARK(BM_LocationFrameVsHandLoop)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
