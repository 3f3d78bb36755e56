/*
 * Registers the built-in commands and carries out those that read the scene: finding objects,
 * dumping the tree, and reading texts and properties. A request comes in through the dispatcher,
 * which calls the handler stored under its command name; the handler turns an id or a path into an
 * object, reads it and returns JSON. Failures are thrown as DriverError, which the dispatcher
 * turns into an error reply. Paths are evaluated afresh for each request, so these handlers keep
 * no object pointer from one to the next.
 */
#include "driver/Driver.h"

#include <cmath>

#include "driver/ObjectDescription.h"
#include "driver/ObjectPath.h"
#include "driver/SceneTreeView.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

namespace {

// Both the default and the upper bound of getTree's depth, so it also bounds how deep TreeNode
// recurses.
constexpr int MaxTreeDepth = 256;

DriverError NotFound(const std::string& message) { return DriverError(DriverErrorType::objectNotFound, message); }

// Describes an object and, recursively, its children as the view filters them. `depthLeft` counts
// the levels still allowed below this object: with 1 its children are listed, but they get 0 and
// list none of their own.
DriverJson TreeNode(const SceneTreeView& view, const SceneObject& object, bool properties, int depthLeft) {
  DriverJson node = DescribeObject(object);
  if (properties) node["components"] = DescribeComponents(object);
  DriverJson children = DriverJson::array();
  if (depthLeft > 0) {
    for (const SceneTreeNode& child : view.Children(SceneTreeNode{nullptr, const_cast<SceneObject*>(&object)})) {
      children.push_back(TreeNode(view, *child.object, properties, depthLeft - 1));
    }
  } else if (!view.Children(SceneTreeNode{nullptr, const_cast<SceneObject*>(&object)}).empty()) {
    // Set only when the depth limit hid children the view would have shown, so a client can tell a
    // cut branch from a real leaf.
    node["truncated"] = true;
  }
  node["children"] = std::move(children);
  return node;
}

// The object's own readable fields, ahead of its components'.
DriverJson ObjectFields(const SceneObject& object) {
  const Transform& t = object.GetTransform();
  auto vec = [](Vector3 v) { return DriverJson{{"x", v.x}, {"y", v.y}, {"z", v.z}}; };
  DriverJson out = DriverJson::object();
  out["name"] = object.Name();
  out["active"] = object.ActiveInHierarchy();
  out["activeSelf"] = object.ActiveSelf();
  out["tag"] = object.Tag();
  out["layer"] = object.Layer();
  out["position"] = vec(t.Position());
  out["localPosition"] = vec(t.LocalPosition());
  out["localScale"] = vec(t.LocalScale());
  out["childCount"] = object.ChildCount();
  out["siblingIndex"] = object.SiblingIndex();
  return out;
}

}  // namespace

// The game's registry comes first, so a game command hides a built-in one of the same name. The
// dispatcher holds a pointer to builtIns_, not a copy, which is why commands registered in the
// body below are still found.
Driver::Driver(Engine& engine)
    : engine_(engine), dispatcher_({&DriverCommandRegistry::Current(), &builtIns_}) {
  RegisterObjectCommands();
  RegisterInputCommands();
  RegisterTimeCommands();
  RegisterStateCommands();
  RegisterNetworkCommands();
}

void Driver::SetDefaultFrame(double seconds) {
  // Zero, negative, infinite and NaN lengths are ignored and the previous frame length stays.
  if (std::isfinite(seconds) && seconds > 0) defaultFrame_ = seconds;
}

std::vector<SceneObject*> Driver::FindObjects(std::string_view pathText, bool includeInactive) const {
  std::string error;
  std::optional<ObjectPath> path = ObjectPath::Parse(pathText, &error);
  if (!path) throw DriverError(DriverErrorType::invalidPath, error);
  SceneTreeView view(engine_, includeInactive);
  std::vector<SceneObject*> out;
  for (const SceneTreeNode& node : path->Evaluate(view)) {
    // A path can also match nodes that stand for no object; these are dropped, so callers may
    // dereference every result.
    if (node.object != nullptr) out.push_back(node.object);
  }
  return out;
}

SceneObject& Driver::ResolveObject(const DriverRequest& request) const {
  // An id wins when both are given, and the path is then not even parsed.
  if (std::optional<std::int64_t> id = request.OptionalInt("id")) {
    SceneObject* object = engine_.FindObjectById(*id);
    // An object already marked for destruction counts as gone, although the engine can still
    // return it.
    if (object == nullptr || object->IsDestroyRequested()) throw NotFound("no object with id " + std::to_string(*id));
    return *object;
  }
  if (std::optional<std::string> path = request.OptionalString("path")) {
    const bool includeInactive = request.OptionalBool("includeInactive").value_or(false);
    std::vector<SceneObject*> found = FindObjects(*path, includeInactive);
    if (found.empty()) throw NotFound("no " + std::string(includeInactive ? "" : "active ") + "object matches " + *path);
    // Several matches are not an error: the first in tree order is taken.
    return *found.front();
  }
  throw DriverError(DriverErrorType::invalidCommand, "give the object's \"id\" or a \"path\"");
}

void Driver::RegisterObjectCommands() {
  Add("findObject", &Driver::FindObjectCommand);
  Add("findObjects", &Driver::FindObjectsCommand);
  Add("getTree", &Driver::GetTreeCommand);
  Add("getText", &Driver::GetTextCommand);
  Add("getProperty", &Driver::GetPropertyCommand);
}

DriverJson Driver::FindObjectCommand(const DriverRequest& request) {
  const std::string path = request.RequireString("path");
  const bool includeInactive = request.OptionalBool("includeInactive").value_or(false);
  std::vector<SceneObject*> found = FindObjects(path, includeInactive);
  // Unlike findObjects, which answers no match with an empty array, this command needs an object
  // and fails without one.
  if (found.empty()) throw NotFound("no " + std::string(includeInactive ? "" : "active ") + "object matches " + path);
  return DescribeObject(*found.front());
}

DriverJson Driver::FindObjectsCommand(const DriverRequest& request) {
  const std::string path = request.RequireString("path");
  DriverJson out = DriverJson::array();
  for (SceneObject* object : FindObjects(path, request.OptionalBool("includeInactive").value_or(false))) {
    out.push_back(DescribeObject(*object));
  }
  return out;
}

DriverJson Driver::GetTreeCommand(const DriverRequest& request) {
  const bool includeInactive = request.OptionalBool("includeInactive").value_or(true);
  const bool properties = request.OptionalBool("properties").value_or(false);
  std::int64_t depth = request.OptionalInt("depth").value_or(MaxTreeDepth);
  if (depth < 0) DriverRequest::Fail("depth", "must be 0 or more");
  // Clamped while still 64 bits wide, so a huge depth such as 5000000000 becomes 256 instead of
  // being mangled by the cast to int.
  const int depthLeft = static_cast<int>(std::min<std::int64_t>(depth, MaxTreeDepth));
  SceneTreeView view(engine_, includeInactive);
  if (request.Has("id") || request.Has("path")) {
    // Works on a copy because the request is const. Only the lookup of the starting object is
    // widened; its children still follow the caller's includeInactive through `view`.
    DriverJson body = request.Body();
    body["includeInactive"] = true;  // an object asked for by name is shown whatever its state
    SceneObject& object = ResolveObject(DriverRequest(std::move(body)));
    return TreeNode(view, object, properties, depthLeft);
  }
  Scene* active = engine_.GetSceneManager().GetActiveScene();
  DriverJson scenes = DriverJson::array();
  for (Scene* scene : view.Scenes()) {
    DriverJson node = DriverJson::object();
    node["scene"] = scene->Name();
    node["buildIndex"] = scene->BuildIndex();
    node["activeScene"] = scene == active;
    DriverJson children = DriverJson::array();
    // A scene takes up one level itself: depth 1 lists its root objects without their children.
    if (depthLeft > 0) {
      for (const SceneTreeNode& child : view.Children(SceneTreeNode{scene, nullptr})) {
        children.push_back(TreeNode(view, *child.object, properties, depthLeft - 1));
      }
    }
    node["children"] = std::move(children);
    scenes.push_back(std::move(node));
  }
  return DriverJson{{"scenes", std::move(scenes)}};
}

DriverJson Driver::GetTextCommand(const DriverRequest& request) {
  SceneObject& object = ResolveObject(request);
  // The object's own Text takes precedence over any below it.
  const Text* text = object.GetComponent<Text>();
  // A button's caption is usually a child's Text.
  if (text == nullptr) text = object.GetComponentInChildren<Text>(!object.ActiveInHierarchy());
  if (text == nullptr) throw DriverError(DriverErrorType::componentNotFound, object.Path() + " has no Text");
  return text->GetText();
}

DriverJson Driver::GetPropertyCommand(const DriverRequest& request) {
  SceneObject& object = ResolveObject(request);
  const std::optional<std::string> componentName = request.OptionalString("component");
  const std::optional<std::string> property = request.OptionalString("property");

  // Without a component name the search covers the whole object: no property returns everything,
  // while a property name returns the first value found under that name.
  if (!componentName) {
    DriverJson fields = ObjectFields(object);
    if (!property) {
      DriverJson all = DriverJson::object();
      all["SceneObject"] = std::move(fields);
      DriverJson components = DescribeComponents(object);
      for (auto& [type, values] : components.items()) all[type] = values;
      return all;
    }
    // The object's own fields come first, so a component property called "name" or "position" is
    // reachable only by naming its component.
    if (fields.contains(*property)) return fields[*property];
    // Components are asked in their order on the object, and the first that has the property
    // answers for all later ones.
    for (const Component* component : object.Components()) {
      if (component->IsDestroyRequested()) continue;
      PropertySink sink;
      component->DescribeProperties(sink);
      auto it = sink.Values().find(*property);
      if (it != sink.Values().end()) return DriverJson(*it);
    }
    throw DriverError(DriverErrorType::propertyNotFound,
                      object.Path() + " has no property \"" + *property + "\" on any component");
  }

  const std::int64_t index = request.OptionalInt("index").value_or(0);
  if (index < 0) DriverRequest::Fail("index", "must be 0 or more");
  std::int64_t seen = 0;
  for (const Component* component : object.Components()) {
    if (component->IsDestroyRequested() || component->TypeName() != *componentName) continue;
    // `index` picks among components of the same type, counted from 0 without those being
    // destroyed. With index 1 the first match compares 0 and is skipped, the second compares 1 and
    // is read.
    if (seen++ != index) continue;
    PropertySink sink;
    component->DescribeProperties(sink);
    if (!property) return DriverJson(sink.Values());
    auto it = sink.Values().find(*property);
    if (it == sink.Values().end()) {
      throw DriverError(DriverErrorType::propertyNotFound,
                        *componentName + " on " + object.Path() + " has no property \"" + *property + "\"");
    }
    return DriverJson(*it);
  }
  // Also reached when the type exists but has too few instances; the message then adds the index,
  // as in "#2".
  throw DriverError(DriverErrorType::componentNotFound,
                    object.Path() + " has no " + *componentName + (index > 0 ? " #" + std::to_string(index) : ""));
}

}  // namespace corvanta
