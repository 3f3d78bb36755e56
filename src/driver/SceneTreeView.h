#pragma once
// The engine's scenes as the tree the object path language walks: the loaded scenes (then the one
// holding the objects kept across loads) at the top, their root objects below them, so a path reads
// like an object's Path(): "/Demo/Canvas/Counter". Scenes match path steps but are never results.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class Component;
class Engine;
class Scene;
class SceneObject;

struct SceneTreeNode {
  Scene* scene = nullptr;         // set for a scene node
  SceneObject* object = nullptr;  // set for an object node
  bool operator==(const SceneTreeNode&) const = default;
};

}  // namespace corvanta

template <>
struct std::hash<corvanta::SceneTreeNode> {
  std::size_t operator()(const corvanta::SceneTreeNode& n) const noexcept {
    return std::hash<const void*>()(n.object != nullptr ? static_cast<const void*>(n.object)
                                                        : static_cast<const void*>(n.scene));
  }
};

namespace corvanta {

class SceneTreeView {
 public:
  using Node = SceneTreeNode;

  // `includeInactive` false hides every object that is not active in hierarchy (and so its subtree).
  SceneTreeView(Engine& engine, bool includeInactive) : engine_(engine), includeInactive_(includeInactive) {}

  std::vector<Node> Roots() const;
  std::vector<Node> Children(Node node) const;
  std::optional<Node> Parent(Node node) const;
  std::string Name(Node node) const;
  bool HasComponent(Node node, std::string_view typeName) const;
  std::optional<std::string> Attribute(Node node, std::string_view key) const;

  // The scenes in the order the tree shows them.
  std::vector<Scene*> Scenes() const;
  bool Visible(const SceneObject& object) const;

  // An attribute of an object as the path language compares it: "name", "id", "active",
  // "activeSelf", "tag", "layer", "text" (its Text), else the first driver property of that name
  // among its components. JSON values become text: strings as they are, numbers and booleans as
  // JSON writes them.
  static std::optional<std::string> ObjectAttribute(const SceneObject& object, std::string_view key);

 private:
  Engine& engine_;
  bool includeInactive_;
};

}  // namespace corvanta
