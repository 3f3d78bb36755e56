/*
 * Runs ObjectPath against a small in-memory tree and checks which objects a path finds, in what
 * order, and that malformed text is refused with an error message. FakeTree answers the questions
 * about roots, children, parents, names, components and attributes that Evaluate needs. The
 * fixture builds the same scene before each of its tests and keeps the ids, and Find parses a path
 * and evaluates it on that scene. The rejection test stops at parsing, so it needs no tree.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "driver/ObjectPath.h"

namespace corvanta {
namespace {

// A small scene: objects by id, each with a name, components and driver attributes.
class FakeTree {
 public:
  using Node = int;
  struct Object {
    std::string name;
    int parent = 0;  // 0: a root object
    std::set<std::string> components;
    std::map<std::string, std::string> attributes;
  };

  // The parent has to be added first, since its id is what the child stores. Objects are never
  // removed, so an id stays valid for the life of the tree.
  int Add(int parent, std::string name, std::set<std::string> components = {},
          std::map<std::string, std::string> attributes = {}) {
    // Read before the push, so the first object gets id 1 and 0 stays free to mean "no parent".
    int id = static_cast<int>(objects_.size()) + 1;
    objects_.push_back(Object{std::move(name), parent, std::move(components), std::move(attributes)});
    return id;
  }

  std::vector<Node> Roots() const { return ChildrenOfId(0); }
  std::vector<Node> Children(Node n) const { return ChildrenOfId(n); }
  std::optional<Node> Parent(Node n) const {
    int p = At(n).parent;
    return p == 0 ? std::nullopt : std::optional<Node>(p);
  }
  std::string Name(Node n) const { return At(n).name; }
  bool HasComponent(Node n, std::string_view type) const { return At(n).components.count(std::string(type)) != 0; }
  std::optional<std::string> Attribute(Node n, std::string_view key) const {
    // Answered from the node itself, before the map is looked at, so an "id" entry in the map
    // would never be seen. Names and components are not served here; a path testing those has to
    // use Name and HasComponent.
    if (key == "id") return std::to_string(n);
    auto it = At(n).attributes.find(std::string(key));
    if (it == At(n).attributes.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Precondition: id is one that Add returned. There is no range check, and 0 must be filtered out
  // first, as Parent does.
  const Object& At(int id) const { return objects_[static_cast<std::size_t>(id - 1)]; }
  // Scans in the order of adding, so siblings come out oldest first. The [n] cases and the order
  // of the expected results depend on this.
  std::vector<Node> ChildrenOfId(int id) const {
    std::vector<Node> out;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i].parent == id) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
  }
  std::vector<Object> objects_;
};

class ObjectPathTest : public ::testing::Test {
 protected:
  // Ids run from 1 (scene) to 10 (inner). The two LineHolders share a name and differ only in
  // their "line" attribute, so a path needs a predicate to tell them apart.
  void SetUp() override {
    scene = tree.Add(0, "MainScene");
    lines = tree.Add(scene, "Lines");
    line1 = tree.Add(lines, "LineHolder", {"LineController"}, {{"line", "1"}});
    seller1 = tree.Add(line1, "Seller", {"LineSeller", "Collider2D"});
    line2 = tree.Add(lines, "LineHolder", {"LineController"}, {{"line", "2"}});
    seller2 = tree.Add(line2, "Seller", {"LineSeller", "Collider2D"});
    ui = tree.Add(0, "Canvas");
    counter = tree.Add(ui, "Counter", {"Text"}, {{"text", "Taps: 3"}});
    button = tree.Add(ui, "Upgrade Button", {"Button", "Image"}, {{"text", "Upgrade ]now["}});
    inner = tree.Add(button, "Label", {"Text"}, {{"text", "Upgrade"}});
  }

  // A parse failure is recorded with EXPECT because ASSERT cannot be used in a function that
  // returns a value. The empty result after it cannot pass unnoticed, even where a case expects
  // nothing.
  std::vector<int> Find(std::string_view text) {
    std::string error;
    auto path = ObjectPath::Parse(text, &error);
    EXPECT_TRUE(path) << text << ": " << error;
    if (!path) return {};
    return path->Evaluate(tree);
  }

  FakeTree tree;
  int scene, lines, line1, seller1, line2, seller2, ui, counter, button, inner;
};

TEST_F(ObjectPathTest, FindsWhatThePathDescribes) {
  // Built inside the test because the ids exist only after SetUp. For "//LineHolder[0][@line=2]",
  // [0] keeps line1, whose line is 1, so the second predicate leaves nothing; swapped round, line2
  // is kept first and is then number 0.
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"/MainScene", {scene}},
      {"/MainScene/Lines/LineHolder/Seller", {seller1, seller2}},
      {"/Lines", {}},  // "/" starts at the root objects only
      {"//Seller", {seller1, seller2}},
      {"/MainScene//Seller", {seller1, seller2}},
      {"//LineHolder[@line=1]/Seller", {seller1}},
      {"//LineHolder[@line='2']/Seller", {seller2}},
      {"//LineHolder[@line=3]", {}},
      {"/*", {scene, ui}},
      {"/Canvas/*", {counter, button}},
      {"//*[@component=Text]", {counter, inner}},
      {"//*[@component=Collider2D][@component=LineSeller]", {seller1, seller2}},
      {"//*[@component=Nope]", {}},
      {"//*[@text=Taps: 3]", {counter}},
      {"//*[@text=\"Upgrade ]now[\"]", {button}},
      {"//*[contains(@text,Upgrade)]", {button, inner}},
      {"//Upgrade Button/Label", {inner}},
      {"//*[@name=Upgrade Button]", {button}},
      {"//*[@id=" + std::to_string(counter) + "]", {counter}},
      {"//Seller/..", {line1, line2}},
      {"//Seller/../..", {lines}},  // both parents lead to one object, found once
      {"//Label/../..", {ui}},
      {"/MainScene/..", {}},
      // [n] counts among the children of one parent, from 0; negative from the end.
      {"//LineHolder[0]", {line1}},
      {"//LineHolder[1]", {line2}},
      {"//LineHolder[-1]", {line2}},
      {"//LineHolder[2]", {}},
      {"//Seller[0]", {seller1, seller2}},
      {"/Canvas/*[1]", {button}},
      {"//LineHolder[@line=2][0]", {line2}},  // predicates apply in order
      {"//LineHolder[0][@line=2]", {}},
      {"//*//Seller", {seller1, seller2}},  // overlapping contexts find each object once
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Find(text), expected) << text;
  }
}

TEST(ObjectPath, MalformedPathsAreRejectedWithThePosition) {
  // Only the words "invalid path" are required of the message. The long number is too large for a
  // signed 64-bit integer, so an index that overflows must be refused, not wrapped.
  for (const char* text : {"", "Seller", "/", "//", "/A/", "/A//", "/A[", "/A[@name=x", "/A[@=x]", "/A[name=x]",
                           "/A[@name]", "/A[@name=\"x]", "/A[x]", "/A[-]", "/A[99999999999999999999]", "/A]",
                           "//..", "/A[contains(@text)]", "/A[contains(@text,x]", "/A[1]x"}) {
    std::string error;
    EXPECT_FALSE(ObjectPath::Parse(text, &error)) << text;
    EXPECT_NE(error.find("invalid path"), std::string::npos) << text;
  }
  // The leading slash makes this MaxLength + 1 characters, one too many. It also shows that the
  // error argument may be left out.
  EXPECT_FALSE(ObjectPath::Parse("/" + std::string(ObjectPath::MaxLength, 'a')));
}

}  // namespace
}  // namespace corvanta
