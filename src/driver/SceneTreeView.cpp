/*
 * Presents scenes and objects as one tree, read from the live engine on each call with no cache of
 * its own. A walk starts at Roots, goes down through Children and back up through Parent, while
 * Name, HasComponent and Attribute answer questions about the node reached. Methods that take a
 * node branch on whether its object is null. Visible filters only the way down: Parent returns an
 * ancestor without asking it.
 */
#include "driver/SceneTreeView.h"

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

std::vector<Scene*> SceneTreeView::Scenes() const {
  SceneManager& manager = engine_.GetSceneManager();
  std::vector<Scene*> scenes = manager.LoadedScenes();
  // The kept scene comes last, and only while it has root objects, so an empty one adds no root.
  if (manager.KeptScene().RootCount() > 0) scenes.push_back(&manager.KeptScene());
  return scenes;
}

bool SceneTreeView::Visible(const SceneObject& object) const {
  // An object waiting to be destroyed stays hidden even when inactive ones are shown.
  return !object.IsDestroyRequested() && (includeInactive_ || object.ActiveInHierarchy());
}

std::vector<SceneTreeNode> SceneTreeView::Roots() const {
  std::vector<Node> out;
  for (Scene* scene : Scenes()) out.push_back(Node{scene, nullptr});
  return out;
}

std::vector<SceneTreeNode> SceneTreeView::Children(Node node) const {
  std::vector<Node> out;
  // A node without an object must carry a scene, since the pointer is used unchecked.
  const std::vector<SceneObject*>& objects = node.object ? node.object->Children() : node.scene->RootObjects();
  for (SceneObject* child : objects) {
    if (Visible(*child)) out.push_back(Node{nullptr, child});
  }
  return out;
}

std::optional<SceneTreeNode> SceneTreeView::Parent(Node node) const {
  if (node.object == nullptr) return std::nullopt;
  if (SceneObject* parent = node.object->Parent()) return Node{nullptr, parent};
  if (Scene* scene = node.object->GetScene()) return Node{scene, nullptr};
  return std::nullopt;
}

std::string SceneTreeView::Name(Node node) const { return node.object ? node.object->Name() : node.scene->Name(); }

bool SceneTreeView::HasComponent(Node node, std::string_view typeName) const {
  if (node.object == nullptr) return false;
  for (Component* component : node.object->Components()) {
    if (!component->IsDestroyRequested() && component->TypeName() == typeName) return true;
  }
  return false;
}

std::optional<std::string> SceneTreeView::Attribute(Node node, std::string_view key) const {
  if (node.object == nullptr) return std::nullopt;
  return ObjectAttribute(*node.object, key);
}

std::optional<std::string> SceneTreeView::ObjectAttribute(const SceneObject& object, std::string_view key) {
  if (key == "name") return object.Name();
  if (key == "id") return std::to_string(object.GetId());
  if (key == "active") return object.ActiveInHierarchy() ? "true" : "false";
  if (key == "activeSelf") return object.ActiveSelf() ? "true" : "false";
  if (key == "tag") return object.Tag();
  if (key == "layer") return std::to_string(object.Layer());
  // This key ends here: an object without a Text gives nullopt, even if some component has a
  // property called "text".
  if (key == "text") {
    if (const Text* text = object.GetComponent<Text>()) return text->GetText();
    return std::nullopt;
  }
  for (Component* component : object.Components()) {
    if (component->IsDestroyRequested()) continue;
    PropertySink sink;
    component->DescribeProperties(sink);
    auto it = sink.Values().find(std::string(key));
    if (it == sink.Values().end()) continue;
    if (it->is_string()) return it->get<std::string>();
    // Dumping a string would add quotes, hence the branch above. The replace handler keeps invalid
    // UTF-8 inside an array or object from making dump throw.
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return std::nullopt;
}

}  // namespace corvanta
