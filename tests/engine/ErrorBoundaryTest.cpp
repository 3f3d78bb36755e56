// Game code that throws inside an engine callback ends that call only: the error is logged with
// the callback, the component's type and its object's path, and the frame goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "base/Event.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/InputDispatcher.h"
#include "engine/LogBuffer.h"
#include "engine/SceneObject.h"

namespace corvanta::engine_test {
namespace {

// Sequence, Timer and EventHandler are not hooks of the component: Faulty sets them up in Start or
// OnEnable, and they throw when they run later.
enum class Where { Awake, OnEnable, Start, Update, Sequence, Timer, EventHandler, Tap };

// Throws from the one callback it is told to, every time that callback runs.
class Faulty : public Component {
 public:
  explicit Faulty(Where where) : where_(where) {}
  Event<> poke;

 protected:
  void Awake() override { ThrowAt(Where::Awake); }
  void OnEnable() override {
    ThrowAt(Where::OnEnable);
    // Subscribed in this case only, so in the other cases the Raise in Update finds no handler.
    if (where_ == Where::EventHandler) handler_ = poke.Subscribe([this] { ThrowAt(Where::EventHandler); });
  }
  void Start() override {
    ThrowAt(Where::Start);
    if (where_ == Where::Sequence) StartCoroutine(Sequence());
    // First due after 0.1 s and the test runs 40 frames, about 0.67 s, so the timer comes due more
    // than once.
    if (where_ == Where::Timer) InvokeRepeating([this] { ThrowAt(Where::Timer); }, 0.1, 0.1);
  }
  void Update() override {
    ThrowAt(Where::Update);
    // Not reached when Update itself is the one to throw. In the EventHandler case the error is
    // expected to be logged by the event, without a component, and not as a throw from Update.
    poke.Raise();
  }
  void OnMouseUpAsButton() override { ThrowAt(Where::Tap); }

 private:
  Coroutine Sequence() {
    // The wait moves the throw out of Start into a later resume, about three frames on, so it must
    // be logged as "a timed sequence" and not as Start.
    co_await WaitSeconds(0.05);
    ThrowAt(Where::Sequence);
  }
  void ThrowAt(Where where) {
    if (where == where_) throw std::runtime_error("boom");
  }
  Where where_;
  Connection handler_;
};

// A healthy neighbour: its counts show whether the frames and the quit notice still reach
// components other than the faulty one.
class Counter : public Component {
 public:
  int updates = 0;
  int quits = 0;

 protected:
  void Update() override { ++updates; }
  void OnApplicationQuit() override { ++quits; }
};

class ErrorBoundary : public EngineTest {
 protected:
  // Reads the fixture's own runtime. The test that makes a runtime per case cannot use it and
  // repeats the loop on its own log.
  std::vector<std::string> Errors() {
    std::vector<std::string> lines;
    for (const LogEntry& e : runtime_.State<LogBuffer>().EntriesAfter(0))
      if (e.level == LogLevel::Error) lines.push_back(e.line);
    return lines;
  }
  bool Logged(const std::string& text) {
    const auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(ErrorBoundary, AThrowingCallbackEndsOnlyItselfAndTheFrameGoesOn) {
  struct Case {
    Where where;
    std::string callback;  // empty: not told with a component
    std::string logged;
  };
  const std::vector<Case> cases = {
      {Where::Awake, "Awake", ""},
      {Where::OnEnable, "OnEnable", ""},
      {Where::Start, "Start", ""},
      {Where::Update, "Update", ""},
      {Where::Sequence, "a timed sequence", ""},
      {Where::Timer, "a timer", ""},
      {Where::EventHandler, "", "an event handler threw: boom"},
      {Where::Tap, "OnMouseUpAsButton", ""},
  };
  // Taken by value because logged is filled in below, once the faulty object's path is known.
  for (Case c : cases) {
    // A runtime per case starts the counts at zero and keeps one case's errors out of the next
    // one's log. The scope comes before Engine::Current(), which has to return this runtime's
    // engine.
    Runtime runtime;
    RuntimeScope scope(runtime);
    Engine& engine = Engine::Current();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    Counter& before = SceneObject::Create("Before").AddComponent<Counter>();
    SceneObject& holder = SceneObject::Create("Holder");
    SceneObject& faulty = SceneObject::Create("Faulty", &holder);
    // The box gives the tap something to hit: the camera looks at the origin, and (540, 960) is
    // the middle of the screen.
    faulty.AddComponent<Collider2D>().SetBox({1, 1});
    faulty.AddComponent<Faulty>(c.where);
    Counter& after = SceneObject::Create("After").AddComponent<Counter>();
    if (!c.callback.empty()) c.logged = "Faulty on " + faulty.Path() + ": " + c.callback + " threw: boom";

    // 20 frames before the tap and 20 after make the 40 updates expected below, so a single
    // skipped frame fails the case.
    for (int frame = 0; frame < 20; ++frame) engine.Step(1.0 / 60.0);
    engine.GetInput().Tap({540, 960});
    for (int frame = 0; frame < 20; ++frame) engine.Step(1.0 / 60.0);

    // A throw must not leave the engine believing that it is still inside a frame.
    EXPECT_FALSE(engine.InFrame()) << c.logged;
    EXPECT_EQ(before.updates, 40) << c.logged;
    EXPECT_EQ(after.updates, 40) << c.logged << ": the components after the faulty one still update";
    std::vector<std::string> errors;
    for (const LogEntry& e : runtime.State<LogBuffer>().EntriesAfter(0))
      if (e.level == LogLevel::Error) errors.push_back(e.line);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }))
        << c.logged << " not in the log";
    engine.SendApplicationQuit();
    EXPECT_EQ(after.quits, 1) << c.logged << ": the quit notice still reaches everyone";
  }
}

// An event handler that throws does not keep the others of the same raise from being called.
TEST_F(ErrorBoundary, AThrowingEventHandlerLeavesTheOtherHandlersCalled) {
  Event<int> changed;
  std::vector<int> heard;
  auto first = changed.Subscribe([&](int v) { heard.push_back(v); });
  auto faulty = changed.Subscribe([](int) { throw std::logic_error("bad handler"); });
  auto last = changed.Subscribe([&](int v) { heard.push_back(v * 10); });
  changed.Raise(1);
  faulty.Disconnect();  // the raise is over: unsubscribing compacts the list again
  changed.Raise(2);
  // Each raise adds v from the first handler and v * 10 from the last, so the 10 shows that the
  // throw between them did not end the first raise.
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2, 20}));
  EXPECT_EQ(changed.HandlerCount(), 2u);
  EXPECT_TRUE(Logged("an event handler threw: bad handler"));
}

}  // namespace
}  // namespace corvanta::engine_test
