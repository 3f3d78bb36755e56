/*
 * Links objects into trees, moves them between parents and scenes, and finds them by name or path.
 * A child is listed in its parent's children_, a root in its scene's roots_, and scene_ is the
 * same throughout a tree; SetParent and DontDestroyOnLoad keep these in step through
 * SceneManager's RemoveRoot and AddRoot. Activation, destruction and new components are passed on
 * to the Engine the object belongs to.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/ComponentPool.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace corvanta {

SceneObject::SceneObject(Engine& engine, Id id, std::string name)
    : engine_(&engine), transform_(*this), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void* SceneObject::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
void SceneObject::operator delete(void* pointer, std::size_t size) noexcept { ComponentPool::Free(pointer, size); }

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  Engine& engine = parent != nullptr ? parent->GetEngine() : Engine::Current();
  return engine.CreateObject(std::move(name), parent);
}

// Climbs to the root and writes the names in reverse, giving "/Level/Root/Child", or "/Root/Child"
// for an object with no scene.
std::string SceneObject::Path() const {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) chain.push_back(o);
  std::string path = "/";
  if (scene_ != nullptr) {
    path += scene_->Name();
    path += '/';
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += (*it)->name_;
    if (std::next(it) != chain.rend()) path += '/';
  }
  return path;
}

void SceneObject::SetActive(bool active) { engine_->SetObjectActive(*this, active); }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    CustomDebug::Error("Layer " + std::to_string(layer) + " is outside 0..31; '" + name_ + "' keeps layer " +
                       std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (destroyed_) return false;
  // The object itself and its descendants are refused, as they would close a loop and make walks
  // up or down endless. A null parent fails both tests, so the message can use its name.
  if (parent == this ||
      (parent != nullptr && (parent->IsChildOf(*this) || parent->engine_ != engine_ || parent->destroyed_))) {
    CustomDebug::Error("'" + name_ + "' cannot be moved under '" + parent->Name() + "'");
    return false;
  }
  // Read while the old parent still counts, to be put back after relinking.
  const Vector3 world = transform_.Position();
  const Vector3 scale = transform_.LossyScale();
  engine_->LayoutChanged();
  // Has to run before parent_ changes, because RemoveRoot skips objects that have a parent.
  engine_->GetSceneManager().RemoveRoot(*this);
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  Scene* scene = scene_;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    scene = parent->scene_;
  }
  if (parent == nullptr && scene != nullptr) engine_->GetSceneManager().AddRoot(*scene, *this);
  if (parent != nullptr) {
    // Every object of the subtree now lives in the parent's scene.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->scene_ = scene;
      for (SceneObject* c : o->children_) stack.push_back(c);
    }
  }
  if (worldPositionStays) {
    transform_.SetPosition(world);
    const Vector3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vector3::One();
    // World scale 2 under a parent of scale 4 gives local scale 0.5. Where the parent's scale is 0
    // no local scale can restore the old one, so the world value is used undivided.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                              divide(scale.z, parentScale.z)});
  }
  engine_->OnParentChanged(*this);
  return true;
}

std::size_t SceneObject::SiblingIndex() const {
  if (parent_ != nullptr) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
  }
  if (scene_ != nullptr) {
    const auto& roots = scene_->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), this);
    return static_cast<std::size_t>(it - roots.begin());
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  std::vector<SceneObject*>* list = nullptr;
  if (parent_ != nullptr) list = &parent_->children_;
  else if (scene_ != nullptr) list = &scene_->roots_;
  if (list == nullptr) return;
  // The index counts places in the list without this object: moving A to 1 in [A, B, C] leaves [B,
  // C] and gives [B, A, C]. SIZE_MAX is cut to 2 and puts it last.
  std::erase(*list, this);
  index = std::min(index, list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Follows one name per level through FindChild, so of several children with the same name only the
// first is searched. An empty path, a leading slash and a double slash all give null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) return nullptr;
    current = current->FindChild(part);
    if (current == nullptr) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return nullptr;  // a trailing slash names nothing
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::vector<Component*> SceneObject::Components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move, which empties the pointer. The owner and engine are set before
  // OnComponentAdded, so the engine gets a component that is already linked.
  Component& ref = *component;
  ref.object_ = this;
  ref.engine_ = engine_;
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(ref);
}

bool SceneObject::IsComponentDestroyRequested(const Component& component) { return component.destroyed_; }

void Destroy(SceneObject& object) { object.GetEngine().RequestDestroy(object); }
void Destroy(Component& component) { component.GetEngine().RequestDestroy(component); }
void DestroyImmediate(SceneObject& object) { object.GetEngine().DestroyNow(object); }

void DontDestroyOnLoad(SceneObject& object) {
  // Scenes list only roots, so the whole tree moves with its root. Unloading a scene destroys what
  // its roots_ holds, and after the move this root is no longer there.
  SceneObject* root = &object;
  while (root->Parent() != nullptr) root = root->Parent();
  SceneManager& scenes = root->GetEngine().GetSceneManager();
  Scene& kept = scenes.KeptScene();
  if (root->GetScene() == &kept) return;
  scenes.RemoveRoot(*root);
  scenes.AddRoot(kept, *root);
}

}  // namespace corvanta
