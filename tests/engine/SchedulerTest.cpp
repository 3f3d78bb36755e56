/*
 * Checks when coroutines and timers run, how they are ordered and what ends them. A Host component
 * starts them and notes each event together with the frame number, so "done@18" means that it
 * happened in frame 18 and what runs before any frame carries @0. The tests step frames of chosen
 * length and compare the notes, or count what the scheduler still holds. Timers are tested on the
 * same fixture, because unlike sequences they go on while their object is inactive.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/Clock.h"
#include "engine/Coroutine.h"
#include "engine/LogBuffer.h"
#include "engine/SceneObject.h"

namespace corvanta::engine_test {
namespace {

// Runs sequences and timers on behalf of a test, writing what happened and when (frame numbers).
class Host : public Component {
 public:
  // Separate from the fixture's journal and owned by the component, so it cannot be read after the
  // host is destroyed.
  Journal journal;

  // The text is taken by value: the coroutine outlives the call that made it, and a reference to a
  // temporary would dangle after the first wait.
  Coroutine WaitThenNote(double seconds, std::string note) {
    co_await WaitSeconds(seconds);
    Note(note);
  }
  Coroutine RealtimeThenNote(double seconds, std::string note) {
    co_await WaitSecondsRealtime(seconds);
    Note(note);
  }
  // Notes first and waits afterwards, so the first note falls in the frame that starts the
  // sequence, and one more frame is needed after the last note before the sequence ends.
  Coroutine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      Note(name + std::to_string(i));
      co_await NextFrame();
    }
  }
  Coroutine Outer() {
    Note("outer begins");
    co_await Inner();
    Note("outer resumes");
  }
  Coroutine Inner() {
    Note("inner begins");
    co_await NextFrame();
    Note("inner ends");
  }
  Coroutine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  // Holds a reference to the caller's flag, which must therefore outlive the sequence.
  Coroutine UntilFlag(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    Note("flag seen");
  }
  Coroutine StopsItself() {
    Note("before");
    // A running coroutine cannot be taken apart from within, so it goes on to the next co_await
    // and is not resumed from there.
    StopAllCoroutines();
    co_await NextFrame();
    Note("after (must not happen)");
  }

  void Note(const std::string& what) {
    journal.push_back(what + "@" + std::to_string(GetEngine().GetClock().FrameCount()));
  }
};

class Sequences : public EngineTest {
 protected:
  Sequences() : host(SceneObject::Create("Host").AddComponent<Host>()) {}
  Host& host;
};

TEST_F(Sequences, WaitSecondsResumesOnTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    double frame;
    double wait;
    std::int64_t expectedFrame;
  };
  const Case cases[] = {
      {1.0 / 60.0, 0.3, 18},  // 18 × 1/60 sums to a hair under 0.3 in doubles: still frame 18
      {0.1, 0.3, 3},
      {0.25, 0.3, 2},  // 0.25 is too early, 0.5 is the first at or after
      {0.5, 0.0, 1},   // a wait of 0 still yields until the next frame
  };
  for (const Case& c : cases) {
    // Each case gets a runtime of its own, so the frame count and the clock start from 0 again.
    Runtime runtime;
    RuntimeScope scope(runtime);
    auto& h = SceneObject::Create("H").AddComponent<Host>();
    h.StartCoroutine(h.WaitThenNote(c.wait, "done"));
    // Stops at the first note; the limit of 40 keeps a wait that never ends from hanging the test.
    for (int i = 0; i < 40 && h.journal.empty(); ++i) Engine::Current().Step(c.frame);
    EXPECT_EQ(h.journal, (Journal{"done@" + std::to_string(c.expectedFrame)})) << c.frame << " " << c.wait;
  }
}

TEST_F(Sequences, TimeScaleZeroFreezesGameTimeWaitsButNotRealtimeOnes) {
  host.StartCoroutine(host.WaitThenNote(0.5, "scaled"));
  host.StartCoroutine(host.RealtimeThenNote(0.5, "realtime"));
  ASSERT_TRUE(engine().GetClock().SetTimeScale(0));
  // With the scale at 0 only real time moves on: 5 frames of 0.1 make the 0.5 the realtime wait
  // asks for, and the other stays frozen for all 60.
  Frames(60, 0.1);
  EXPECT_EQ(host.journal, (Journal{"realtime@5"}));
  EXPECT_DOUBLE_EQ(engine().GetClock().Time(), 0.0);
  engine().GetClock().SetTimeScale(2);  // now 0.1 s frames are 0.2 s of game time
  Frames(3, 0.1);
  // Game time reaches 0.2, 0.4 and 0.6 in frames 61 to 63, and 0.6 is the first at or past 0.5.
  EXPECT_EQ(host.journal, (Journal{"realtime@5", "scaled@63"}));
  // A negative scale is refused and the old value of 2 stays.
  EXPECT_FALSE(engine().GetClock().SetTimeScale(-1));
  EXPECT_EQ(engine().GetClock().TimeScale(), 2.0f);
}

TEST_F(Sequences, ResumeInStartOrderAndNestedSequencesContinueTheirParent) {
  host.StartCoroutine(host.Steps("a", 2));
  host.StartCoroutine(host.Outer());
  host.StartCoroutine(host.Steps("b", 2));
  Frames(2);
  // The parent resumes in the same frame in which its inner sequence ends, and before "b", so
  // nesting costs neither a frame nor its place in the order.
  EXPECT_EQ(host.journal, (Journal{"a0@0", "outer begins@0", "inner begins@0", "b0@0", "a1@1", "inner ends@1",
                                   "outer resumes@1", "b1@1"}));
  EXPECT_EQ(engine().GetScheduler().SequenceCount(), 0u);
}

TEST_F(Sequences, WaitUntilChecksOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
  bool flag = false;
  host.StartCoroutine(host.UntilFlag(flag));
  Frames(3);
  EXPECT_TRUE(host.journal.empty());
  flag = true;
  Frame();
  // Three frames found the flag false, so the fourth is the first that can see it.
  EXPECT_EQ(host.journal, (Journal{"flag seen@4"}));
  host.StartCoroutine(host.UntilFlag(flag));
  EXPECT_EQ(host.journal.back(), "flag seen@4");  // no frame lost
}

TEST_F(Sequences, StopOnDeactivateDestroyAndRequest) {
  const CoroutineHandle one = host.StartCoroutine(host.WaitThenNote(1, "one"));
  host.StartCoroutine(host.WaitThenNote(1, "two"));
  EXPECT_TRUE(host.StopCoroutine(one));
  // The handle no longer names a running sequence, so a second stop reports false.
  EXPECT_FALSE(host.StopCoroutine(one));
  host.Object().SetActive(false);  // ends "two"
  // Switching the object on again does not bring "two" back; it would otherwise show up in the
  // journal below.
  host.Object().SetActive(true);
  // The sequence stopped itself during its first run, inside StartCoroutine, so there is nothing
  // left to hand out a valid handle for.
  EXPECT_FALSE(host.StartCoroutine(host.StopsItself()));
  host.StartCoroutine(host.WaitThenNote(1, "three"));
  Frames(90);
  EXPECT_EQ(host.journal, (Journal{"before@0", "three@60"}));

  host.StartCoroutine(host.WaitThenNote(1, "four"));
  EXPECT_EQ(engine().GetScheduler().SequenceCount(&host), 1u);
  Destroy(host.Object());
  EXPECT_EQ(engine().GetScheduler().SequenceCount(), 0u);
  // Steps on past the time at which "four" was due, with its host already destroyed.
  Frames(90);
}

TEST_F(Sequences, InactiveObjectCannotStartOne) {
  host.Object().SetActive(false);
  EXPECT_FALSE(host.StartCoroutine(host.WaitThenNote(0.1, "x")));
  EXPECT_EQ(engine().GetScheduler().SequenceCount(), 0u);
}

TEST_F(Sequences, AnExceptionEndsTheSequenceAndIsLogged) {
  host.StartCoroutine(host.Throws());
  // The exception is thrown when the sequence resumes in this frame, and must not escape from the
  // frame itself.
  Frame();
  EXPECT_EQ(engine().GetScheduler().SequenceCount(), 0u);
  const auto lines = runtime_.State<LogBuffer>().Entries();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().level, LogLevel::Error);
  EXPECT_NE(lines.back().line.find("boom"), std::string::npos);
}

TEST_F(Sequences, DestroyingTheEngineWithSuspendedSequencesFreesThem) {
  // Checked by the sanitizers: suspended frames (and the nested ones they own) must be released.
  host.StartCoroutine(host.Outer());
  // One sequence waits inside a nested one and this one on time, so both kinds of suspension are
  // open at shutdown.
  host.StartCoroutine(host.WaitThenNote(10, "never"));
  engine().Shutdown();
  EXPECT_EQ(engine().GetScheduler().SequenceCount(), 0u);
}

using Timers = Sequences;

TEST_F(Timers, RepeatingTimersFireInDueOrderAndCatchUpWithoutDrift) {
  host.InvokeRepeating([&] { host.Note("every1"); }, 1, 1);
  host.InvokeRepeating([&] { host.Note("every3from2"); }, 2, 3);
  host.Invoke([&] { host.Note("once1.5"); }, 1.5);
  Frames(5, 1.0);  // frames at t = 1..5
  // Due times decide first: in frame 2 the timer due at 1.5 comes before those due at 2. For equal
  // times the order of creation decides, so "every1" precedes "every3from2".
  EXPECT_EQ(host.journal, (Journal{"every1@1", "once1.5@2", "every1@2", "every3from2@2", "every1@3", "every1@4",
                                   "every1@5", "every3from2@5"}));
  host.journal.clear();
  Frame(3.0);  // t = 8: owes 6, 7, 8 and 8
  // One long frame fires a timer once for each period it has missed, and all of these notes carry
  // the same frame number, 6.
  EXPECT_EQ(host.journal, (Journal{"every1@6", "every1@6", "every1@6", "every3from2@6"}));
}

TEST_F(Timers, CancelAndDestroyEndTimersButDeactivationDoesNot) {
  int ticks = 0;
  const TimerHandle handle = host.InvokeRepeating([&] { ++ticks; }, 0.5, 0.5);
  host.Object().SetActive(false);
  Frames(4, 0.5);
  // The object is off during these four frames of 0.5, yet the timer fires in each of them.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(host.CancelInvoke(handle));
  Frames(2, 0.5);
  EXPECT_EQ(ticks, 4);

  host.InvokeRepeating([&] { ++ticks; }, 0.5, 0.5);
  EXPECT_TRUE(host.IsInvoking());
  Destroy(host.Object());
  Frames(4, 0.5);
  EXPECT_EQ(ticks, 4);
  // Destroying the object has removed its timer from the scheduler, not merely silenced it.
  EXPECT_EQ(engine().GetScheduler().TimerCount(), 0u);
}

TEST_F(Timers, ATimerMadeWhileTimersFireWaitsForTheNextFrameAndZeroPeriodIsRefused) {
  int chained = 0;
  std::function<void()> again = [&] {
    ++chained;
    // A delay of 0 is due at once. If it could fire in the same pass, this chain would never let
    // the frame end; instead each frame runs one link, 3 in all.
    host.Invoke(again, 0);
  };
  host.Invoke(again, 0);
  Frames(3);
  EXPECT_EQ(chained, 3);
  // A period of 0 would leave the timer due again without end within one frame.
  EXPECT_FALSE(host.InvokeRepeating([] {}, 0, 0));
}

// Frames with no timer due skip the timers: a timer made later for an earlier time, by a timer or
// from outside, is not held back by the later ones.
TEST_F(Timers, ATimerDueBeforeTheOthersFiresOnTimeWhoeverMadeIt) {
  host.InvokeRepeating([&] { host.Note("every10"); }, 10, 10);
  // Would be the next one due, but is cancelled below; its removal must not disturb the timers
  // around it.
  const TimerHandle late = host.Invoke([&] { host.Note("never"); }, 4);
  Frames(2, 1.0);
  host.Invoke([&] {
    host.Note("at3");
    // Made at 3 by a timer that is firing, so it is due at 3 + 2 = 5, ahead of the one at 10 that
    // was there from the beginning.
    host.Invoke([&] { host.Note("at5"); }, 2);
  }, 1);
  EXPECT_TRUE(host.CancelInvoke(late));
  // Two seconds have passed, so this one is due at 2 + 4 = 6.
  host.Invoke([&] { host.Note("at6"); }, 4);
  Frames(10, 1.0);
  EXPECT_EQ(host.journal, (Journal{"at3@3", "at5@5", "at6@6", "every10@10"}));
}

TEST_F(Timers, GameTimersFreezeWithTheTimeScale) {
  int ticks = 0;
  host.InvokeRepeating([&] { ++ticks; }, 1, 1);
  engine().GetClock().SetTimeScale(0);
  // Ten seconds of real time pass, but game time stays at 0 and the first tick, due at 1, is not
  // reached.
  Frames(10, 1.0);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace corvanta::engine_test
