#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "engine/Animator.h"
#include "engine/CustomDebug.h"
#include "engine/LogBuffer.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/RandomSource.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/VirtualClock.h"

namespace corvanta::engine_test {
namespace {

using EngineServices = EngineTest;

TEST_F(EngineServices, LogLinesFollowTheGamesPatternAndLandInTheRingBuffer) {
  CustomDebug::Log("Airport controller disabled!", LogColor::Black, LogType_::Airport);
  CustomDebug::Error("Has not member with this key: 3", LogColor::Red, LogType_::General);
  const auto entries = runtime_.State<LogBuffer>().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].line, "<color=Black> ----- >>> Airport ----- Airport controller disabled!</color>");
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[1].line, "<color=Red> ----- >>> General ----- Has not member with this key: 3</color>");
  EXPECT_EQ(entries[1].level, LogLevel::Error);
}

TEST(LogRing, KeepsTheNewestLinesInOrder) {
  LogBuffer ring(3);
  for (int i = 1; i <= 5; ++i) ring.Add(LogLevel::Info, "line" + std::to_string(i));
  auto entries = ring.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries.front().line, "line3");
  EXPECT_EQ(entries.back().line, "line5");
  EXPECT_EQ(entries.back().sequence, 5u);
  EXPECT_EQ(ring.Entries(1).front().line, "line5");
  EXPECT_EQ(ring.EntriesAfter(4).size(), 1u);
  ring.SetCapacity(2);
  EXPECT_EQ(ring.Entries().front().line, "line4");
}

TEST(RandomSourceTest, SameSeedSameSequenceAndRangesHold) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int va = a.Range(0, 10);
    EXPECT_EQ(va, b.Range(0, 10));
    differs |= va != c.Range(0, 10);
    EXPECT_GE(va, 0);
    EXPECT_LT(va, 10);
  }
  EXPECT_TRUE(differs);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(a.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
  for (int i = 0; i < 1000; ++i) {
    const float f = a.Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
}

TEST_F(EngineServices, VirtualClockMovesWithFramesAndCanBeSet) {
  VirtualClock* clock = engine().GetVirtualClock();
  ASSERT_NE(clock, nullptr);
  clock->SetLocalNow(DateTime(2024, 3, 10, 8, 0, 0, 0, DateTimeKind::Local));
  engine().GetClock().SetTimeScale(0);  // the date-time is real time: the scale does not touch it
  engine().Advance(90, 1.0 / 60.0);
  EXPECT_EQ(clock->Now(), DateTime(2024, 3, 10, 8, 1, 30));
  EXPECT_EQ(clock->Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(engine().FrameCount(), 5400);
  EXPECT_DOUBLE_EQ(engine().GetClock().Time(), 0.0);
  clock->AdvanceDateTime(TimeSpan::FromHours(5));
  EXPECT_EQ(clock->Now(), DateTime(2024, 3, 10, 13, 1, 30));
}

TEST_F(EngineServices, AnimatorFollowsTriggersAndBools) {
  SceneObject& o = SceneObject::Create("Panel");
  auto& animator = o.AddComponent<Animator>();
  animator.AddState("Idle");
  animator.AddState("Open");
  animator.AddState("Closed");
  animator.AddTransitionOnTrigger("Idle", "Open", "Show");
  animator.AddTransitionOnBool("", "Closed", "closed", true);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetTrigger("Show");
  EXPECT_EQ(animator.CurrentState(), "Open");
  EXPECT_FALSE(animator.IsTriggerSet("Show"));
  animator.SetTrigger("Show");  // no transition from Open: the trigger waits
  EXPECT_TRUE(animator.IsTriggerSet("Show"));
  animator.SetBool("closed", true);
  EXPECT_EQ(animator.CurrentState(), "Closed");
  Frame();
  EXPECT_EQ(animator.StateEntries(), 3u);  // the bool does not re-enter Closed every frame
}

// A settled animator leaves the frame loop; whatever could change its answer brings it back, and a
// chain of transitions still takes one step a frame.
TEST_F(EngineServices, AnimatorRestsBetweenChangesAndStillStepsThroughChains) {
  SceneObject& o = SceneObject::Create("Door");
  auto& animator = o.AddComponent<Animator>();
  for (const char* state : {"Shut", "Opening", "Open"}) animator.AddState(state);
  animator.AddTransitionOnBool("Shut", "Opening", "open", true);
  animator.AddTransitionOnBool("Opening", "Open", "open", true);
  Frames(3);
  EXPECT_FALSE(animator.NeedsUpdate());
  animator.SetBool("open", true);  // taken at once, the next step on the next frame
  EXPECT_EQ(animator.CurrentState(), "Opening");
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Open");
  Frames(2);
  EXPECT_FALSE(animator.NeedsUpdate());
  animator.SetBool("open", true);  // unchanged: nothing to do
  EXPECT_FALSE(animator.NeedsUpdate());
  animator.AddTransitionOnBool("Open", "Shut", "open", true);  // a new way out is taken next frame
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Shut");
  // A trigger waiting for its state: set while there is none, taken once the state is added.
  Animator& simple = SceneObject::Create("Simple").AddComponent<Animator>();
  simple.SetTrigger("Wave");
  Frames(2);
  EXPECT_EQ(simple.CurrentState(), "");
  simple.AddState("Wave");
  EXPECT_EQ(simple.CurrentState(), "Wave");  // the first state is entered on adding it
  simple.AddState("Idle");
  simple.Play("Idle");
  Frame();
  EXPECT_EQ(simple.CurrentState(), "Wave");  // the trigger was still set
  o.SetActive(false);
  animator.SetBool("open", false);
  animator.SetBool("open", true);  // changed while off: looked at again once it is back
  o.SetActive(true);
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Opening");
  // Without transitions bools decide nothing and leave it resting; they still count once one comes.
  Frames(2);
  ASSERT_FALSE(simple.NeedsUpdate());
  simple.SetBool("waving", true);
  EXPECT_FALSE(simple.NeedsUpdate());
  simple.AddTransitionOnBool("", "Idle", "waving", true);
  Frame();
  EXPECT_EQ(simple.CurrentState(), "Idle");
}

TEST_F(EngineServices, ComponentsDescribeThemselvesForTheDriver) {
  SceneObject& o = SceneObject::Create("Label");
  auto& text = o.AddComponent<Text>();
  text.SetText("1.5K");
  PropertySink sink;
  text.DescribeProperties(sink);
  EXPECT_EQ(sink.Values()["text"], "1.5K");
  EXPECT_EQ(sink.Values()["enabled"], true);
  EXPECT_EQ(text.TypeName(), "Text");
  auto& effect = o.AddComponent<ParticleEffect>();
  EXPECT_EQ(effect.TypeName(), "ParticleEffect");
  effect.SetDuration(0.5f);
  effect.Play();
  Frames(31);
  EXPECT_FALSE(effect.IsPlaying());
}

// A small game: updates, a sequence and a timer all draw random numbers; the order of the frame
// decides who draws which, so equal seeds must give equal journals.
Journal PlayWithSeed(std::uint64_t seed) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  Engine& engine = Engine::Current();
  engine.Seed(seed);
  Journal journal;
  struct Player : Component {
    Journal* journal = nullptr;
    std::string name;
    void Update() override { journal->push_back(name + ".u" + std::to_string(Random::Range(0, 100))); }
    Coroutine Walk() {
      for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(Random::Range(0.05f, 0.2f));
        journal->push_back(name + ".s" + std::to_string(Random::Range(0, 100)));
      }
    }
  };
  for (const char* name : {"a", "b"}) {
    auto& p = SceneObject::Create(name).AddComponent<Player>();
    p.journal = &journal;
    p.name = name;
    p.StartCoroutine(p.Walk());
    p.InvokeRepeating([&journal, name] { journal.push_back(std::string(name) + ".t" + std::to_string(Random::Range(0, 100))); },
                      0.1, 0.1);
  }
  engine.Advance(1.0, 1.0 / 30.0);
  engine.Shutdown();
  return journal;
}

TEST(Determinism, EqualSeedsPlayTheSameAndOtherSeedsDoNot) {
  const Journal first = PlayWithSeed(7);
  EXPECT_EQ(first, PlayWithSeed(7));
  EXPECT_NE(first, PlayWithSeed(8));
  EXPECT_GT(first.size(), 60u);
}

}  // namespace
}  // namespace corvanta::engine_test
