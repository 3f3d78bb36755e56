/*
 * Checks how colliders report overlaps and answer spatial queries. The trigger tests place boxes,
 * move or switch them, step a frame and compare the Enter and Exit lines that the recorders write;
 * the query test asks Physics2D directly and needs no frame. Each box gets a recorder with its own
 * name, so a line such as "Zone.Enter(Walker)" tells both who heard the message and about whom.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"

namespace corvanta::engine_test {
namespace {

class Physics : public EngineTest {
 protected:
  // The size passed to SetBox is the full width, so a box reaches 0.5 to each side of its
  // position. The position is set before the collider is added, and the recorder leaves out Update
  // lines, so a quiet frame leaves the journal empty.
  SceneObject& Box(const std::string& name, Vector3 position, bool trigger = false, int layer = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto& c = o.AddComponent<Collider2D>();
    c.SetBox({1, 1});
    c.SetIsTrigger(trigger);
    o.AddComponent<Recorder>(journal, name);
    return o;
  }
};

TEST_F(Physics, TriggersReportEnterAndExitOnceWhenOverlapStartsAndStops) {
  SceneObject& zone = Box("Zone", {0, 0, 0}, true);
  SceneObject& walker = Box("Walker", {5, 0, 0});
  Frame();  // starts
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
  // The walker now spans 0.3 to 1.3 and the zone ends at 0.5, so they overlap by 0.2.
  walker.GetTransform().SetPosition({0.8f, 0, 0});
  Frame();
  Frame();  // still inside: no repeat
  // One trigger in the pair is enough for both sides to be told.
  EXPECT_EQ(journal, (Journal{"Zone.Enter(Walker)", "Walker.Enter(Zone)"}));
  journal.clear();
  // The walker's near edge is now at 1.5, clear of the zone's edge at 0.5.
  walker.GetTransform().SetPosition({2, 0, 0});
  Frame();
  EXPECT_EQ(journal, (Journal{"Zone.Exit(Walker)", "Walker.Exit(Zone)"}));

  // Switching a collider off ends the overlap at once.
  walker.GetTransform().SetPosition({0, 0, 0});
  Frame();
  journal.clear();
  // No frame lies between this call and the check: the Exit lines are written while the collider
  // is being switched off, and the next frame must not repeat them.
  walker.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"Zone.Exit(Walker)", "Walker.Exit(Zone)"}));
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
  (void)zone;
}

TEST_F(Physics, AColliderMadeATriggerWhileOnStartsReportingAndStopsWhenMadeSolid) {
  SceneObject& zone = Box("Zone", {0, 0, 0});
  Box("Walker", {0.5f, 0, 0});
  Frame();
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
  // The boxes have overlapped all along without a message. Changing the flag makes the standing
  // overlap count as new in the next frame.
  zone.GetComponent<Collider2D>()->SetIsTrigger(true);
  Frame();
  EXPECT_EQ(journal, (Journal{"Zone.Enter(Walker)", "Walker.Enter(Zone)"}));
  journal.clear();
  zone.GetComponent<Collider2D>()->SetIsTrigger(false);
  Frame();
  EXPECT_EQ(journal, (Journal{"Zone.Exit(Walker)", "Walker.Exit(Zone)"}));
  journal.clear();
  // Made a trigger while switched off: counted once it is back.
  zone.SetActive(false);
  zone.GetComponent<Collider2D>()->SetIsTrigger(true);
  zone.SetActive(true);
  // Switching the zone off and on has written lines of its own, which would hide the Enter lines
  // checked below.
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (Journal{"Zone.Enter(Walker)", "Walker.Enter(Zone)"}));
}

TEST_F(Physics, TwoSolidCollidersNeverTrigger) {
  Box("A", {0, 0, 0});
  Box("B", {0.5f, 0, 0});
  Frame();
  // Drops every line that is not an Enter message, since waking and starting have filled the
  // journal too.
  journal.erase(std::remove_if(journal.begin(), journal.end(),
                               [](const std::string& line) { return line.find("Enter") == std::string::npos; }),
                journal.end());
  EXPECT_TRUE(journal.empty());
}

TEST_F(Physics, QueriesRespectLayerMasksAndShapes) {
  Box("Default", {0, 0, 0}, false, 0);
  Box("Ui", {0, 0, 0}, false, 5);
  SceneObject& round = SceneObject::Create("Round");
  round.GetTransform().SetPosition({10, 0, 0});
  round.GetTransform().SetLocalScale({2, 2, 1});
  // The object's scale of 2 applies to the shape: 0.5 × 2 = 1.
  round.AddComponent<Collider2D>().SetCircle(0.5f);  // world radius 1

  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
  // Both boxes cover the origin, so the mask alone decides which one is returned.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Of(5))->Object().Name(), "Ui");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Of(3)), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0})->Object().Name(), "Round");
  // Both offsets are 0.8, within the radius of 1, but 0.64 + 0.64 = 1.28 is more than 1 squared.
  EXPECT_EQ(Physics2D::OverlapPoint({10.8f, 0.8f}), nullptr);  // inside the bounding box, outside the circle

  const RaycastHit2D hit = Physics2D::Raycast({5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->Object().Name(), "Round");
  // The circle's near edge is at 10 - 1 = 9, which is 4 from the start at 5. The same ray limited
  // to 3 falls short.
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({5, 0}, {1, 0}, 3));
  const RaycastHit2D back = Physics2D::Raycast({5, 0}, {-1, 0}, 10, LayerMask::Of(0));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.collider->Object().Name(), "Default");
  // The box ends at 0.5, so the distance is 5 - 0.5 = 4.5.
  EXPECT_NEAR(back.distance, 4.5f, 1e-4);

  // A camera ray of limited length only reaches colliders that close.
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  // The colliders lie at z = 0, 10 away from the ray's origin: a length of 100 reaches them, one
  // of 5 does not.
  EXPECT_TRUE(Physics2D::GetRayIntersection(ray, 100, LayerMask::Of(5)));
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray, 5, LayerMask::Of(5)));
}

}  // namespace
}  // namespace corvanta::engine_test
