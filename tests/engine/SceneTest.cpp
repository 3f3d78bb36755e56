/*
 * Loads, stacks and unloads registered scenes, and checks which objects survive and when the
 * active scene changes. The fixture registers three builders, each making one root with a
 * recorder, so a scene can be followed by its root's name and by its callbacks in the journal. A
 * plain load called between frames is finished when it returns, one called during a frame waits
 * for the frame's end, and an async load moves on with each frame. A builder that throws still
 * finishes its load, but as a failed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/Coroutine.h"
#include "engine/LogBuffer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"

namespace corvanta::engine_test {
namespace {

class Scenes : public EngineTest {
 protected:
  Scenes() : scenes(engine().GetSceneManager()) {
    for (const char* name : {"Loading", "MainScene", "Map"}) {
      // Registration without an index numbers the scenes in this order, 0 to 2. The name is
      // captured as a pointer, which is fine for string literals because they outlive every
      // builder.
      scenes.Registry().Register(name, [this, name](Scene&) {
        SceneObject& root = SceneObject::Create(std::string(name) + "Root");
        root.AddComponent<Recorder>(journal, name);
      });
    }
  }
  // Lists the roots of all loaded scenes, with the kept objects after them, so it shows both what
  // survived and in which order.
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (SceneObject* o : engine_.RootObjects()) names.push_back(o->Name());
    return names;
  }
  SceneManager& scenes;
};

TEST_F(Scenes, RegistryGivesBuildIndicesInOrderAndFindsByBoth) {
  EXPECT_EQ(scenes.Registry().Find("Map")->buildIndex, 2);
  EXPECT_EQ(scenes.Registry().Find(1)->name, "MainScene");
  EXPECT_EQ(scenes.Registry().Find("Nope"), nullptr);
  // A negative build index is refused.
  EXPECT_FALSE(scenes.Registry().Register("Bad", -1, [](Scene&) {}));
}

TEST_F(Scenes, SingleLoadDestroysTheOldSceneBeforeTheNewOneWakes) {
  // No frame is stepped in this test: outside a frame both loads, and the destruction of the old
  // scene, are complete on return.
  ASSERT_TRUE(scenes.LoadScene(0));
  ASSERT_TRUE(scenes.LoadScene("MainScene"));
  EXPECT_EQ(journal, (Journal{"Loading.Awake", "Loading.OnEnable", "Loading.OnDisable", "Loading.OnDestroy",
                              "MainScene.Awake", "MainScene.OnEnable"}));
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "MainScene");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MainSceneRoot"}));
  // An unknown name is refused before anything is torn down, so the current scene stays active.
  EXPECT_FALSE(scenes.LoadScene("Nope"));
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "MainScene");
}

TEST_F(Scenes, AsyncLoadProgressesOverFramesThenCompletes) {
  scenes.LoadScene("Loading");
  scenes.SetAsyncLoadFrames(3);
  auto op = scenes.LoadSceneAsync("Map");
  int completions = 0;
  auto connection = op->completed.Subscribe([&](AsyncOperation& done) {
    ++completions;
    EXPECT_TRUE(done.IsDone());
  });
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->Progress(), 0.0f);
  Frame();
  // Loading fills the range up to 0.9 and the rest belongs to activation: one frame of three gives
  // 0.9 / 3 = 0.3.
  EXPECT_NEAR(op->Progress(), 0.3f, 1e-6);
  // The old scene stays active while the new one is loading.
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Loading");
  Frame();
  Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(op->Progress(), 1.0f);
  // The completion handler has run once, and the operation already counted as done inside it.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Map");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MapRoot"}));

  // A bad name still returns an operation, already done and failed, so a caller can wait on it
  // without a special case.
  auto failed = scenes.LoadSceneAsync("Nope");
  EXPECT_TRUE(failed->IsDone());
  EXPECT_FALSE(failed->Succeeded());
}

TEST_F(Scenes, ASequenceCanAwaitAnAsyncLoadFromAKeptObject) {
  scenes.LoadScene("Loading");
  struct Loader : Component {
    std::vector<float> progressSeen;
    bool done = false;
    Coroutine Load() {
      auto op = SceneManager::Current().LoadSceneAsync("Map");
      while (!op->IsDone()) {
        progressSeen.push_back(op->Progress());
        co_await NextFrame();
      }
      co_await *op;  // already done: passes at once
      done = true;
    }
  };
  SceneObject& keeper = SceneObject::Create("Loader");
  // A single load destroys the old scene's objects, and a destroyed component's sequences end with
  // it, so without this the loader would not get past its loop.
  DontDestroyOnLoad(keeper);
  auto& loader = keeper.AddComponent<Loader>();
  // The sequence runs up to its first co_await inside this call, before any frame, which is why
  // the first progress noted is 0.
  loader.StartCoroutine(loader.Load());
  Frames(5);
  EXPECT_TRUE(loader.done);
  ASSERT_GE(loader.progressSeen.size(), 3u);
  EXPECT_EQ(loader.progressSeen.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(loader.progressSeen.begin(), loader.progressSeen.end()));
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Map");
}

TEST_F(Scenes, ActivationCanBeHeldAt90Percent) {
  auto op = scenes.LoadSceneAsync("Map");
  op->SetAllowSceneActivation(false);
  // Far more frames than the load needs, so it is the held activation that keeps it from
  // finishing.
  Frames(10);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NEAR(op->Progress(), 0.9f, 1e-6);
  op->SetAllowSceneActivation(true);
  // Loading is already complete, so a single frame is enough to activate.
  Frame();
  EXPECT_TRUE(op->IsDone());
}

TEST_F(Scenes, AdditiveLoadStacksAndUnloadRemovesOnlyThatScene) {
  scenes.LoadScene("MainScene");
  auto op = scenes.LoadSceneAsync("Map", LoadSceneMode::Additive);
  Frames(3);
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(scenes.SceneCount(), 2u);
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "MainScene");  // additive does not take over
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MainSceneRoot", "MapRoot"}));
  // New objects go to the active scene.
  SceneObject& made = SceneObject::Create("Made");
  EXPECT_EQ(made.GetScene()->Name(), "MainScene");

  auto unload = scenes.UnloadSceneAsync("Map");
  // Map's root goes while "Made" stays, because that object belongs to MainScene although it was
  // made while Map was loaded.
  Frame();
  EXPECT_TRUE(unload->Succeeded());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MainSceneRoot", "Made"}));
  // With one scene left the request fails at once, without a frame.
  EXPECT_FALSE(scenes.UnloadSceneAsync("MainScene")->Succeeded());  // never the last one
}

TEST_F(Scenes, DontDestroyOnLoadObjectsSurviveSingleLoads) {
  scenes.LoadScene("Loading");
  SceneObject& keeper = SceneObject::Create("Keeper");
  SceneObject& child = SceneObject::Create("Child", &keeper);
  keeper.AddComponent<Recorder>(journal, "Keeper");
  // Called on the child on purpose: the root moves to the kept scene and takes the child along.
  DontDestroyOnLoad(child);  // keeps its whole root
  scenes.LoadScene("Map");
  // The keeper was made before Map's root but is listed after it.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MapRoot", "Keeper"}));
  EXPECT_EQ(child.GetScene(), &scenes.KeptScene());
  // Its recorder heard no OnDestroy, so the object was kept, not destroyed and made again.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper.OnDestroy"), 0);
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAtItsEnd) {
  scenes.LoadScene("Loading");
  struct Switcher : Component {
    bool fired = false;
    void Update() override {
      if (!fired) {
        fired = true;
        SceneManager::Current().LoadScene("Map");
        // Still the old scene until the frame ends, so this object can finish its update.
        EXPECT_EQ(SceneManager::Current().GetActiveScene()->Name(), "Loading");
      }
    }
  };
  engine().GetSceneManager().GetActiveScene();
  // Made in the active scene, so it belongs to Loading and goes with it when the frame ends.
  SceneObject::Create("Switcher").AddComponent<Switcher>();
  Frame();
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Map");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MapRoot"}));
}

// A builder that throws is a failed load: what it made goes without ever waking, the failure is
// logged and the load reports it; the next load works as usual.
TEST_F(Scenes, ABuilderThatThrowsIsAFailedLoadAndItsHalfBuiltSceneGoes) {
  // An explicit index may leave a gap: 7 is used here while the fixture's scenes end at 2.
  scenes.Registry().Register("Broken", 7, [this](Scene&) {
    SceneObject& half = SceneObject::Create("Half");
    half.AddComponent<Recorder>(journal, "Half");
    // A nested object as well, so the clean-up has to reach below the half-built root.
    SceneObject::Create("Child", &half).AddComponent<Recorder>(journal, "Child");
    throw std::runtime_error("missing asset");
  });
  ASSERT_TRUE(scenes.LoadScene("Loading"));
  journal.clear();
  // The result tells that the scene is known and the load was carried out, not that its builder
  // succeeded; an unknown name gives false.
  EXPECT_TRUE(scenes.LoadScene("Broken"));
  // The old scene was destroyed before the builder ran, so after the failure no roots remain.
  EXPECT_TRUE(RootNames().empty());
  EXPECT_EQ(journal, (Journal{"Loading.OnDisable", "Loading.OnDestroy"})) << "nothing of the broken scene woke";
  EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr);
  const auto log = runtime_.State<LogBuffer>().EntriesAfter(0);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LogEntry& e) {
    return e.level == LogLevel::Error && e.line.find("Building scene 'Broken' failed: missing asset") != std::string::npos;
  }));

  auto op = scenes.LoadSceneAsync("Broken");
  Frames(5);
  EXPECT_TRUE(op->IsDone());
  // The async operation does report the failure: it ends as done but not succeeded, so anyone
  // waiting for it is released.
  EXPECT_FALSE(op->Succeeded());
  ASSERT_TRUE(scenes.LoadScene("Map"));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"MapRoot"}));
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Map");
}

}  // namespace
}  // namespace corvanta::engine_test
