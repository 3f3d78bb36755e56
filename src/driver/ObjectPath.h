#pragma once
// The object path language of the driver's find commands:
//
//   /A/B         B, a child of the root object A
//   //B          B anywhere
//   /A//B        B anywhere below A
//   *            any name                      //*[@component=Button]
//   ..           the parent                    //Counter/..
//   [@name=v]    name equals v (also [@text=v], [@id=v], [@active=true] and any driver property,
//                such as [@line=1])
//   [@component=Button]   has a component of that type
//   [contains(@text,v)]   the attribute contains v
//   [n]          the n-th match (from 0; -1 is the last) among the children of one parent
//
// Values may be quoted with ' or " (needed when they hold ']' or surrounding spaces). Predicates
// apply in order, so //Button[@active=true][0] is the first active Button under each parent.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvanta {

struct ObjectPathPredicate {
  enum class Kind { Equals, Contains, Index };
  Kind kind = Kind::Equals;
  std::string attribute;  // Equals, Contains
  std::string value;      // Equals, Contains
  std::int64_t index = 0;  // Index
};

struct ObjectPathStep {
  enum class Axis { Child, Descendant, Parent };
  Axis axis = Axis::Child;
  std::string name;  // empty or "*" matches any name
  std::vector<ObjectPathPredicate> predicates;
  bool AnyName() const { return name.empty() || name == "*"; }
};

class ObjectPath {
 public:
  static constexpr std::size_t MaxLength = 4096;

  // nullopt with a message giving the position on a malformed path.
  static std::optional<ObjectPath> Parse(std::string_view text, std::string* error = nullptr);

  const std::vector<ObjectPathStep>& Steps() const { return steps_; }
  const std::string& Text() const { return text_; }

  // Evaluates the path over a tree, giving the matches in tree order without duplicates. The tree
  // offers: `std::vector<Node> Roots()`, `std::vector<Node> Children(Node)`, `std::optional<Node>
  // Parent(Node)`, `std::string Name(Node)`, `bool HasComponent(Node, std::string_view)` and
  // `std::optional<std::string> Attribute(Node, std::string_view)`. Node is a small copyable, hashable handle.
  template <typename Tree>
  auto Evaluate(const Tree& tree) const -> std::vector<typename Tree::Node>;

 private:
  std::vector<ObjectPathStep> steps_;
  std::string text_;
};

namespace object_path_detail {

template <typename Tree, typename Node>
bool MatchesAttribute(const Tree& tree, const Node& node, const ObjectPathPredicate& p) {
  if (p.attribute == "component") {
    if (p.kind == ObjectPathPredicate::Kind::Equals) return tree.HasComponent(node, p.value);
    return false;
  }
  std::optional<std::string> actual =
      p.attribute == "name" ? std::optional<std::string>(tree.Name(node)) : tree.Attribute(node, p.attribute);
  if (!actual) return false;
  if (p.kind == ObjectPathPredicate::Kind::Equals) return *actual == p.value;
  return actual->find(p.value) != std::string::npos;
}

template <typename Tree, typename Node>
void AppendSubtree(const Tree& tree, const Node& node, std::vector<Node>& out) {
  // Depth-first without recursion, so a deep scene cannot exhaust the stack.
  std::vector<Node> stack{node};
  while (!stack.empty()) {
    Node current = stack.back();
    stack.pop_back();
    out.push_back(current);
    std::vector<Node> children = tree.Children(current);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace object_path_detail

template <typename Tree>
auto ObjectPath::Evaluate(const Tree& tree) const -> std::vector<typename Tree::Node> {
  using Node = typename Tree::Node;
  // A context entry without a node stands for the virtual parent of the root objects.
  using Context = std::optional<Node>;
  std::vector<Context> context{std::nullopt};

  auto childrenOf = [&](const Context& c) { return c ? tree.Children(*c) : tree.Roots(); };

  for (const ObjectPathStep& step : steps_) {
    std::vector<Context> next;
    if (step.axis == ObjectPathStep::Axis::Parent) {
      for (const Context& c : context) {
        if (!c) continue;
        std::optional<Node> parent = tree.Parent(*c);
        if (!parent) continue;
        bool ok = step.AnyName() || tree.Name(*parent) == step.name;
        for (const auto& p : step.predicates) {
          if (!ok) break;
          if (p.kind == ObjectPathPredicate::Kind::Index) ok = p.index == 0 || p.index == -1;
          else ok = object_path_detail::MatchesAttribute(tree, *parent, p);
        }
        if (ok) next.push_back(parent);
      }
    } else {
      std::vector<Context> parents;
      if (step.axis == ObjectPathStep::Axis::Descendant) {
        // "//" is descendant-or-self of the context, then a child step: [n] counts per parent.
        std::unordered_set<Node> seen;
        for (const Context& c : context) {
          if (c && !seen.insert(*c).second) continue;
          parents.push_back(c);
          std::vector<Node> below;
          for (const Node& child : childrenOf(c)) object_path_detail::AppendSubtree(tree, child, below);
          for (const Node& n : below) {
            if (seen.insert(n).second) parents.push_back(n);
          }
        }
      } else {
        parents = context;
      }
      for (const Context& parent : parents) {
        std::vector<Node> matches;
        for (const Node& child : childrenOf(parent)) {
          if (step.AnyName() || tree.Name(child) == step.name) matches.push_back(child);
        }
        for (const auto& p : step.predicates) {
          if (p.kind == ObjectPathPredicate::Kind::Index) {
            const auto size = static_cast<std::int64_t>(matches.size());
            const std::int64_t at = p.index < 0 ? size + p.index : p.index;
            if (at < 0 || at >= size) {
              matches.clear();
            } else {
              Node chosen = matches[static_cast<std::size_t>(at)];
              matches.assign(1, chosen);
            }
          } else {
            std::erase_if(matches, [&](const Node& n) { return !object_path_detail::MatchesAttribute(tree, n, p); });
          }
        }
        for (const Node& n : matches) next.push_back(n);
      }
    }
    context = std::move(next);
    // Overlapping contexts (an object and its ancestor) can find the same object twice, and ".."
    // leads siblings to one parent: keep tree order without duplicates.
    if (context.size() > 1) {
      std::vector<Node> order;
      for (const Node& root : tree.Roots()) object_path_detail::AppendSubtree(tree, root, order);
      std::unordered_map<Node, std::size_t> rank;
      for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
      std::vector<std::pair<std::size_t, Node>> ranked;
      std::unordered_set<Node> seen;
      for (const Context& c : context) {
        if (c && seen.insert(*c).second) ranked.emplace_back(rank.count(*c) ? rank[*c] : order.size(), *c);
      }
      std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      context.clear();
      for (auto& [r, n] : ranked) context.push_back(n);
    }
    if (context.empty()) break;
  }
  std::vector<Node> result;
  for (const Context& c : context) {
    if (c) result.push_back(*c);
  }
  return result;
}

}  // namespace corvanta
