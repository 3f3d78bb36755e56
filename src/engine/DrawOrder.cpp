/*
 * Keeps the switched-on colliders, cameras and canvases in the order they were added, and works
 * out what lies in front of what. The engine adds and removes entries as components are enabled
 * and disabled. The Collect functions walk the object tree or the canvas list afresh on each call
 * and fill a vector the caller supplies, back to front; SortTopmostFirst applies the opposite
 * order to colliders. The lists hold plain pointers, so a component must be removed before it is
 * freed.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/ComponentAccess.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

// The result matters to the engine, which counts triggers: a repeated add must not count the same
// collider twice.
bool DrawOrder::AddCollider(Collider2D& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return false;
  colliders_.push_back(&collider);
  return true;
}

bool DrawOrder::RemoveCollider(Collider2D& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end()) return false;
  // Erasing in place keeps the others in the order they were switched on.
  colliders_.erase(it);
  return true;
}

void DrawOrder::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void DrawOrder::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }
void DrawOrder::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void DrawOrder::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void DrawOrder::CollectSprites(const std::vector<SceneObject*>& roots, std::vector<SpriteRenderer*>& out) {
  out.clear();
  // Roots and children are pushed in reverse, so they are popped in their own order, a parent
  // before its children.
  std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // A destroyed object hides its whole subtree, because its children are not pushed.
    if (o->destroyed_) continue;
    if (o->ActiveInHierarchy()) {
      for (const auto& c : o->components_)
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s != nullptr && ComponentAccess::Live(*s)) out.push_back(s);
    }
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
  // Lower sorting order is drawn first, then larger z. Sprites with (order, z) of (1, 9), (0, 2)
  // and (0, 5) come out as (0, 5), (0, 2), (1, 9), so the last one covers the others.
  std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    const float za = a->Object().GetTransform().Position().z;
    const float zb = b->Object().GetTransform().Position().z;
    if (za != zb) return za > zb;  // farther first
    return ComponentAccess::CreationOrder(*a) < ComponentAccess::CreationOrder(*b);
  });
}

void DrawOrder::CollectCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* canvas : canvases_) {
    // A canvas inside another draws as part of it.
    bool nested = false;
    // Looks through the ancestors for a live canvas. A switched-off outer canvas does not count,
    // so the inner one is then listed by itself.
    for (const SceneObject* p = canvas->Object().Parent(); p != nullptr && !nested; p = p->Parent())
      if (auto* outer = p->GetComponent<Canvas>(); outer != nullptr && ComponentAccess::Live(*outer)) nested = true;
    if (!nested) out.push_back(canvas);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return ComponentAccess::CreationOrder(*a) < ComponentAccess::CreationOrder(*b);
  });
}

// Needs no sort: the walk itself is the drawing order, a parent under its children and an earlier
// sibling under a later one.
void DrawOrder::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
  out.clear();
  std::vector<const SceneObject*> stack{&canvas.Object()};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    // Dropping the subtree loses nothing, since nothing below an inactive object is active.
    if (!o->ActiveInHierarchy() || o->destroyed_) continue;
    for (const auto& c : o->components_)
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && ComponentAccess::Live(*g)) out.push_back(g);
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
}

void DrawOrder::SortTopmostFirst(std::vector<Collider2D*>& colliders) {
  struct Keyed {
    Collider2D* collider;
    int order;
    float z;
    std::size_t creation;
  };
  // The keys are read once per collider, so the comparisons do not repeat the component and
  // position lookups. A collider without a SpriteRenderer sorts as order 0.
  std::vector<Keyed> keyed;
  keyed.reserve(colliders.size());
  for (Collider2D* c : colliders) {
    const SpriteRenderer* sprite = c->Object().GetComponent<SpriteRenderer>();
    keyed.push_back({c, sprite != nullptr ? sprite->SortingOrder() : 0, c->Object().GetTransform().Position().z,
                     ComponentAccess::CreationOrder(*c)});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    // On equal order and z the newer collider wins, matching the sprites, where the newer one is
    // drawn last.
    return a.creation > b.creation;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].collider;
}

}  // namespace corvanta
