/*
 * Steps a small engine frame by frame and checks the exact order of component callbacks. Most
 * tests attach Recorder components that append "name.Callback" lines to the fixture's journal,
 * then compare the whole list, so an extra, missing or reordered callback fails as surely as a
 * wrong one. Local component types make changes from inside Update, where destruction and newly
 * added components are treated differently from the same calls between frames. The last test
 * builds its own Runtime, because what it checks happens in that runtime's destructor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <memory>
#include <utility>

#include "EngineTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"

namespace corvanta::engine_test {
namespace {

using Lifecycle = EngineTest;

TEST_F(Lifecycle, ActiveObjectWakesAtOnceThenStartsBeforeItsFirstUpdate) {
  Journal& j = journal;
  SceneObject& o = SceneObject::Create("A");
  // The third argument adds Update lines to the journal; recorders made without it still report
  // Awake, OnEnable, Start and the closing callbacks.
  o.AddComponent<Recorder>(j, "A", true);
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
  // Start is held back until a frame runs, and that same frame goes on to the first Update, so two
  // frames give one Start and two Updates.
  Frame();
  Frame();
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWaitsForAwakeUntilSwitchedOn) {
  Journal& j = journal;
  SceneObject& parent = SceneObject::Create("Parent");
  // Switched off before the child and the recorders exist, so neither AddComponent finds an active
  // hierarchy to wake in.
  parent.SetActive(false);
  SceneObject& child = SceneObject::Create("Child", &parent);
  parent.AddComponent<Recorder>(j, "P");
  child.AddComponent<Recorder>(j, "C");
  Frames(3);
  EXPECT_TRUE(j.empty());
  // The child's own flag stays true under an inactive parent; only the combined state is false.
  // That is why switching on the parent alone is enough to wake both.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  // No frame is needed: the callbacks run inside SetActive, parent before child, and each object
  // finishes Awake and OnEnable before the next one begins.
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake happens once; enabling repeats.
  EXPECT_EQ(j, (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable",
                        "P.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, EnableAndDisableFollowTheParentChainAndTheOwnFlag) {
  Journal& j = journal;
  SceneObject& on = SceneObject::Create("On");
  SceneObject& off = SceneObject::Create("Off");
  off.SetActive(false);
  SceneObject& child = SceneObject::Create("Child", &on);
  auto& rec = child.AddComponent<Recorder>(j, "C");
  // Drops the Awake and OnEnable of the set-up, so the list below holds only what the changes
  // cause.
  j.clear();

  child.SetParent(&off);  // into an inactive parent
  child.SetParent(&on);   // and back
  // From here the component's own flag is off, so the two moves that follow add no lines; the
  // OnDisable for this switch has already been given.
  rec.SetEnabled(false);
  child.SetParent(&off);  // a disabled component hears nothing of its object's changes
  child.SetParent(&on);
  rec.SetEnabled(true);
  child.SetActive(false);
  rec.SetEnabled(false);  // nothing: the object is off
  // Silent as well, because the component is still disabled. The eight changes thus leave five
  // lines: off and on by parent, off and on by the component's flag, off by the object's flag.
  child.SetActive(true);
  EXPECT_EQ(j, (Journal{"C.OnDisable", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.OnDisable"}));
  EXPECT_FALSE(rec.IsActiveAndEnabled());
}

TEST_F(Lifecycle, DisabledComponentStillWakesButNeitherEnablesNorStarts) {
  Journal& j = journal;
  SceneObject& o = SceneObject::Create("O");
  o.SetActive(false);
  auto& rec = o.AddComponent<Recorder>(j, "R", true);
  // Disabled before the object has ever been on, so Awake is still owed when the object is
  // switched on, while OnEnable and Start wait for the component's own flag.
  rec.SetEnabled(false);
  o.SetActive(true);
  Frame();
  EXPECT_EQ(j, (Journal{"R.Awake"}));
  // OnEnable comes at once, and the Start that was held back follows in the next frame, ahead of
  // the first Update.
  rec.SetEnabled(true);
  Frame();
  EXPECT_EQ(j, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update"}));
}

// A scene-like build: references are wired after AddComponent, before anything wakes.
class NeedsPartner : public Component {
 public:
  NeedsPartner* partner = nullptr;
  // Stays false if Awake ran too early and also if it did not run at all, so one check covers
  // both.
  bool sawPartnerInAwake = false;

 protected:
  void Awake() override { sawPartnerInAwake = partner != nullptr; }
};

TEST_F(Lifecycle, InstantiateHoldsAwakeBackUntilTheBuilderHasWiredReferences) {
  NeedsPartner* a = nullptr;
  NeedsPartner* b = nullptr;
  // The builder makes its root under the parent it is handed and returns that root. The last
  // reference is set just before the return, so b sees its partner only if Awake runs after the
  // builder has finished; no frame is stepped, so it must have run by the time Instantiate
  // returns.
  engine().Instantiate([&](SceneObject* parent) -> SceneObject& {
    SceneObject& root = SceneObject::Create("Root", parent);
    a = &root.AddComponent<NeedsPartner>();
    b = &SceneObject::Create("Other", &root).AddComponent<NeedsPartner>();
    a->partner = b;
    b->partner = a;
    return root;
  });
  EXPECT_TRUE(a->sawPartnerInAwake);
  EXPECT_TRUE(b->sawPartnerInAwake);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndRunsChildrenFirst) {
  Journal& j = journal;
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& child = SceneObject::Create("Child", &root);
  root.AddComponent<Recorder>(j, "Root");
  child.AddComponent<Recorder>(j, "Child");
  // Taken while the object exists: after the frame the reference dangles, and only the id can
  // still be looked up.
  const SceneObject::Id id = root.GetId();

  struct Killer : Component {
    SceneObject* target = nullptr;
    Journal* journal = nullptr;
    void Update() override {
      if (target != nullptr) {
        Destroy(*target);
        journal->push_back("destroy requested");
        // Cleared so that the request is made once; in a later frame the pointer would refer to a
        // destroyed object.
        target = nullptr;
      }
    }
  };
  auto& killer = SceneObject::Create("Killer").AddComponent<Killer>();
  killer.target = &root;
  killer.journal = &j;
  Frame();  // Start frame: the killer's first Update already runs here
  j.erase(j.begin(), j.begin() + 4);  // Awake/OnEnable of both
  // The request is logged before any OnDisable, which shows that Destroy only marks the object
  // during Update. The child then gets both its closing callbacks before the root gets its first.
  EXPECT_EQ(j, (Journal{"Root.Start", "Child.Start", "destroy requested", "Child.OnDisable", "Child.OnDestroy",
                        "Root.OnDisable", "Root.OnDestroy"}));
  EXPECT_EQ(engine().FindObjectById(id), nullptr);
}

TEST_F(Lifecycle, ObjectDestroyedDuringUpdateGetsNoFurtherUpdates) {
  struct Counter : Component {
    // Points to a counter outside the component, so the count can still be read once the victim is
    // gone.
    int* updates = nullptr;
    void Update() override { ++*updates; }
  };
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void Update() override {
      // The pointer is emptied before Destroy is called, so later frames find null and do nothing.
      if (victim != nullptr) Destroy(*std::exchange(victim, nullptr));
    }
  };
  // The victim comes after the killer in creation order: destroyed before its turn in that frame.
  int victimUpdates = 0;
  auto& killer = SceneObject::Create("Killer").AddComponent<Killer>();
  auto& victim = SceneObject::Create("Victim").AddComponent<Counter>();
  victim.updates = &victimUpdates;
  // The killer has no victim yet, so this frame proves that the victim does update normally: the
  // count goes from 0 to 1.
  Frame();
  EXPECT_EQ(victimUpdates, 1);
  killer.victim = &victim.Object();
  const auto victimId = victim.Object().GetId();
  // The killer runs first and marks the victim, whose turn in the same loop is then skipped, so
  // the count stays at 1. The object itself is gone by the end of the frame.
  Frame();
  EXPECT_EQ(victimUpdates, 1);
  EXPECT_EQ(engine().FindObjectById(victimId), nullptr);
  // One more frame steps the loop with the victim already removed.
  Frame();
}

TEST_F(Lifecycle, DestroyOutsideAFrameIsImmediateAndNeverWokenObjectsGetNoOnDestroy) {
  Journal& j = journal;
  SceneObject& sleeping = SceneObject::Create("Sleeping");
  sleeping.SetActive(false);
  sleeping.AddComponent<Recorder>(j, "S");
  SceneObject& awake = SceneObject::Create("Awake");
  awake.AddComponent<Recorder>(j, "A");
  j.clear();
  // This component never had its Awake, so it gets no closing callbacks and leaves no line in the
  // journal.
  Destroy(sleeping);
  Destroy(awake);
  EXPECT_EQ(j, (Journal{"A.OnDisable", "A.OnDestroy"}));
  // Both objects are gone without a frame having been stepped.
  EXPECT_EQ(engine().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Journal& j = journal;
  SceneObject& o = SceneObject::Create("O");
  auto& first = o.AddComponent<Recorder>(j, "First");
  o.AddComponent<Recorder>(j, "Second");
  j.clear();
  Destroy(first);
  EXPECT_EQ(j, (Journal{"First.OnDisable", "First.OnDestroy"}));
  // The object and its second recorder remain, and the lookup by type now finds that one.
  EXPECT_EQ(o.ComponentCount(), 1u);
  EXPECT_NE(o.GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ApplicationNoticesReachOnlyLiveComponentsInCreationOrder) {
  Journal& j = journal;
  SceneObject::Create("A").AddComponent<Recorder>(j, "A");
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(j, "Hidden");
  SceneObject::Create("B").AddComponent<Recorder>(j, "B");
  j.clear();
  engine().SendApplicationPause(true);
  engine().SendApplicationPause(false);
  // Sent on its own, the quit notice brings no pause with it, unlike CloseApplication. The hidden
  // recorder gets none of the three notices.
  engine().SendApplicationQuit();
  EXPECT_EQ(j, (Journal{"A.Pause(true)", "B.Pause(true)", "A.Pause(false)", "B.Pause(false)", "A.Quit", "B.Quit"}));
}

TEST_F(Lifecycle, ClosingIsAPauseThenAQuitOnce) {
  Journal& j = journal;
  SceneObject::Create("A").AddComponent<Recorder>(j, "A");
  j.clear();
  engine().CloseApplication();
  // The second call adds nothing to the journal, so closing twice still gives one pause and one
  // quit.
  engine().CloseApplication();
  EXPECT_EQ(j, (Journal{"A.Pause(true)", "A.Quit"}));
  EXPECT_TRUE(engine().IsPaused());
  EXPECT_TRUE(engine().HasQuit());
}

TEST_F(Lifecycle, UpdatesRunInCreationOrderEvenAcrossTheHierarchy) {
  Journal& j = journal;
  // This object is made first, but its recorder is added second. The order of the components
  // decides, not that of the objects or the hierarchy, so the child's "1" runs before its parent's
  // "2".
  SceneObject& later = SceneObject::Create("Root");
  SceneObject& first = SceneObject::Create("Child", &later);
  first.AddComponent<Recorder>(j, "1", true);
  later.AddComponent<Recorder>(j, "2", true);
  SceneObject::Create("Other").AddComponent<Recorder>(j, "3", true);
  j.clear();
  Frame();
  Frame();
  // All Starts come before the first Update: starting is a pass of its own, not a step taken just
  // before each component's Update.
  EXPECT_EQ(j, (Journal{"1.Start", "2.Start", "3.Start", "1.Update", "2.Update", "3.Update", "1.Update", "2.Update",
                        "3.Update"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal& j = journal;
  struct Spawner : Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
      if (!spawned) {
        spawned = true;
        // Awake and OnEnable run inside this call even though the update loop is under way; Start
        // and Update wait for the next frame.
        Object().AddComponent<Recorder>(*journal, "New", true);
      }
    }
  };
  SceneObject::Create("S").AddComponent<Spawner>().journal = &j;
  Frame();
  EXPECT_EQ(j, (Journal{"New.Awake", "New.OnEnable"}));
  Frame();
  EXPECT_EQ(j, (Journal{"New.Awake", "New.OnEnable", "New.Start", "New.Update"}));
}

// The frame loop holds only components with an Update to run; one that comes back during the loop
// takes the place its creation order gives it.
TEST_F(Lifecycle, ComponentSwitchedOnDuringTheUpdatesRunsThisFrameOnlyWhenItComesLater) {
  Journal& j = journal;
  struct Switcher : Component {
    std::vector<Component*> targets;
    // Keeps Update idle until the test arms it, and is cleared on use so that the targets are
    // enabled in one frame only.
    bool armed = false;
    void Update() override {
      if (!armed) return;
      armed = false;
      for (Component* c : targets) c->SetEnabled(true);
    }
  };
  auto& older = SceneObject::Create("Older").AddComponent<Recorder>(j, "Older", true);
  auto& switcher = SceneObject::Create("Switcher").AddComponent<Switcher>();
  auto& newer = SceneObject::Create("Newer").AddComponent<Recorder>(j, "Newer", true);
  // Listed newest first, against creation order, so the journal can tell the order of enabling
  // from the order of updating.
  switcher.targets = {&newer, &older};
  Frame();
  older.SetEnabled(false);
  newer.SetEnabled(false);
  Frames(2);  // off for a while: gone from the loop
  j.clear();
  switcher.armed = true;
  Frame();
  // The OnEnable lines follow the target list. Newer's place comes after the switcher and is still
  // ahead, so it updates; Older's place has already been passed, so it waits for the next frame.
  EXPECT_EQ(j, (Journal{"Newer.OnEnable", "Older.OnEnable", "Newer.Update"}));
  j.clear();
  Frame();
  EXPECT_EQ(j, (Journal{"Older.Update", "Newer.Update"}));
}

TEST_F(Lifecycle, ComponentThatNeedsNoUpdatesLeavesTheLoopUntilItAsksAgain) {
  Journal& j = journal;
  struct Napper : Component {
    Journal* journal = nullptr;
    int naps = 0;  // frames to sleep after the next Update
    void Update() override {
      journal->push_back("Napper.Update");
      if (naps > 0) SetNeedsUpdate(false);
    }
  };
  struct Waker : Component {
    Component* target = nullptr;
    bool wake = false;
    void Update() override {
      if (wake) target->SetNeedsUpdate(true);
      wake = false;
    }
  };
  // Made before the napper, so its turn comes first and a wake-up still reaches the napper's place
  // in the same frame.
  auto& waker = SceneObject::Create("Waker").AddComponent<Waker>();
  auto& napper = SceneObject::Create("Napper").AddComponent<Napper>();
  napper.journal = &j;
  napper.naps = 1;
  waker.target = &napper;
  auto& after = SceneObject::Create("After").AddComponent<Recorder>(j, "After", true);
  // The napper updates once here and takes itself out of the loop at the end of that Update.
  Frame();
  EXPECT_FALSE(napper.NeedsUpdate());
  j.clear();
  Frames(3);
  EXPECT_EQ(j, (Journal{"After.Update", "After.Update", "After.Update"}));
  // Woken by an older component during the loop: updates this very frame, in its place.
  j.clear();
  // With 0 the napper stays in the loop after its next Update, which the later step relies on.
  napper.naps = 0;
  waker.wake = true;
  Frame();
  EXPECT_EQ(j, (Journal{"Napper.Update", "After.Update"}));
  // Asking while switched off counts from when it is switched on again.
  napper.naps = 1;
  // The napper is still in the loop, so it updates once more, and with naps at 1 leaves again
  // before its object is switched off.
  Frame();
  napper.Object().SetActive(false);
  napper.SetNeedsUpdate(true);
  napper.naps = 0;
  Frame();
  j.clear();
  napper.Object().SetActive(true);
  Frame();
  EXPECT_EQ(j, (Journal{"Napper.Update", "After.Update"}));
  (void)after;
}

TEST_F(Lifecycle, FindByPathNamesAndIds) {
  SceneObject& root = SceneObject::Create("Lines");
  SceneObject& line = SceneObject::Create("Line7", &root);
  SceneObject& seller = SceneObject::Create("Seller", &line);
  seller.SetActive(false);  // inactive objects are still found
  // The path starts at the children of the object asked, so the root's own name is not part of it.
  EXPECT_EQ(root.Find("Line7/Seller"), &seller);
  EXPECT_EQ(root.Find("Line7/Nope"), nullptr);
  // An empty path, or one ending in a slash, names no child and gives null, not the object reached
  // so far.
  EXPECT_EQ(root.Find(""), nullptr);
  EXPECT_EQ(root.Find("Line7/"), nullptr);
  // A full path begins with the name of the scene, here the one that is active when no scene has
  // been loaded.
  EXPECT_EQ(seller.Path(), "/Untitled/Lines/Line7/Seller");
  EXPECT_EQ(engine().FindObjectById(seller.GetId()), &seller);
  // Refused because the seller is a descendant of the root; the root keeps its place at the top.
  EXPECT_FALSE(root.SetParent(&seller));  // no cycles
  EXPECT_EQ(root.Parent(), nullptr);
}

TEST_F(Lifecycle, WorldPositionAndScaleFollowTheParentChain) {
  SceneObject& parent = SceneObject::Create("P");
  parent.GetTransform().SetLocalPosition({10, 20, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  SceneObject& child = SceneObject::Create("C", &parent);
  child.GetTransform().SetLocalPosition({1, -1, 3});
  // Parent position plus parent scale times local position: 10 + 2×1 = 12, 20 + 2×(-1) = 18 and 0
  // + 1×3 = 3.
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{12, 18, 3}));
  child.GetTransform().SetPosition({0, 0, 0});
  // The same sum solved for the local value: (0 - 10) / 2 = -5 and (0 - 20) / 2 = -10.
  EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{-5, -10, 0}));
  SceneObject& other = SceneObject::Create("O");
  // The second argument keeps the world placement. The new parent has the default scale, so the
  // child takes over the factor 2 that its old parent gave it.
  child.SetParent(&other, true);
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(child.GetTransform().LossyScale(), (Vector3{2, 2, 1}));
}

// The game's session saves in OnDestroy: when the runtime goes, that must still find its state.
struct SaveTarget {
  int saves = 0;
};
class SavesOnDestroy : public Component {
 protected:
  void OnDestroy() override { ++Runtime::Current().State<SaveTarget>().saves; }
};

TEST(LifecycleShutdown, DestroyingTheRuntimeRunsOnDestroyWhileItsStateStillExists) {
  int* observed = nullptr;
  // Differs from every count the test could read, so a Watcher that never ran shows up as -1.
  int savesSeen = -1;
  {
    Runtime runtime;
    // Declared after the runtime, so it ends first. OnDestroy therefore runs once the scope is
    // gone, and Runtime::Current() must still give this runtime for the save to be counted.
    RuntimeScope scope(runtime);
    Engine::Current();  // the engine is made first, so it would otherwise be destroyed last
    SaveTarget& target = runtime.State<SaveTarget>();
    // Points into state that goes with the runtime, so it must not be read after the block; the
    // Watcher copies the value out in time.
    observed = &target.saves;
    SceneObject::Create("Session").AddComponent<SavesOnDestroy>();
    struct Watcher {
      int* saves;
      int* seen;
      ~Watcher() { *seen = *saves; }
    };
    // Destroyed after the shutdown hook and before SaveTarget: reads the count the hook left.
    runtime.State<std::unique_ptr<Watcher>>() = std::unique_ptr<Watcher>(new Watcher{observed, &savesSeen});
  }
  // A 0 would mean that the save had not been counted when the Watcher went, and a 2 that
  // OnDestroy ran twice.
  EXPECT_EQ(savesSeen, 1);
}

}  // namespace
}  // namespace corvanta::engine_test
