#pragma once
// A named object of a scene: an own active flag, a place in the hierarchy, a Transform, a layer and
// a tag, and components. Objects belong to their engine and are reached by raw pointer; a pointer
// stays valid until the object is actually destroyed (at the next safe point after Destroy).
//
// Active in hierarchy = own flag on and every ancestor's flag on. Turning an object on runs, for
// each object of its subtree that becomes active (parents before children, components in the order
// added): Awake the first time, then OnEnable for each enabled component. Turning it off runs
// OnDisable and stops the sequences of every component of the subtree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Transform.h"

namespace corvanta {

class Component;
class Engine;
class Scene;

class SceneObject {
 public:
  using Id = std::int64_t;

  // Creates an active object under parent (or as a root of the active scene, or of the scene being
  // built) in the current engine.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // From the components' pool: an object lies next to the components and children made with it.
  static void* operator new(std::size_t size);
  static void operator delete(void* pointer, std::size_t size) noexcept;

  // Unique within the engine for its whole life; never reused.
  Id GetId() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "/Scene/Root/Child": the scene's name, then the names from the root down.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Layer 0..31; tag "Untagged" by default.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  // Moves this object under parent (null: a root of its scene), last among the children.
  // worldPositionStays keeps the world position by adjusting the local one. Refused (false) for a
  // parent inside this object's own subtree, or one of another engine.
  bool SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // First direct child of that name.
  SceneObject* FindChild(std::string_view name) const;
  // Slash-separated names relative to this object: "Lines/Line1/Seller" (inactive objects included).
  SceneObject* Find(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;

  Scene* GetScene() const { return scene_; }
  Engine& GetEngine() const { return *engine_; }
  // Destroy was called; the object goes at the next safe point (it no longer updates meanwhile).
  bool IsDestroyRequested() const { return destroyRequested_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyRequested(*c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyRequested(*c)) found.push_back(t);
    return found;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  // This object, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Every component in the order added (including ones whose destruction is pending; a component
  // goes from these lists once its OnDestroy has run).
  std::vector<Component*> Components() const;
  std::size_t ComponentCount() const { return components_.size(); }

 private:
  friend class Engine;
  friend class Component;
  friend class DrawOrder;
  friend class SceneManager;
  SceneObject(Engine& engine, Id id, std::string name);

  void Attach(std::unique_ptr<Component> component);
  static bool IsComponentDestroyRequested(const Component& component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsComponentDestroyRequested(*c)) found.push_back(t);
    for (auto* child : children_) child->CollectInChildren<T>(found, includeInactive);
  }

  // What a frame reads (the flags, the parent, the transform) comes first, in one cache line.
  Engine* engine_;
  SceneObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // its destruction callbacks have run; memory goes at the end of the pass
  bool everActive_ = false;
  int layer_ = 0;
  Transform transform_;
  Id id_;
  Scene* scene_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

// Destruction at the next safe point: the end of the current frame; at once when called outside
// any frame and any engine callback (a test, the driver between commands); or when the outermost
// engine callback outside a frame returns. OnDisable (if active) and OnDestroy (if it ever woke)
// run then, children first.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Destroys now, with the same callbacks. Never call it on an object whose code is running.
void DestroyImmediate(SceneObject& object);
// Keeps a root object (or the root of the given object) across single scene loads.
void DontDestroyOnLoad(SceneObject& object);

}  // namespace corvanta
