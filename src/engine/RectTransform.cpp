#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/ComponentAccess.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Transform.h"

namespace corvanta {

namespace {
bool IsLiveCanvas(const Canvas* canvas) { return canvas != nullptr && canvas->Enabled(); }

}  // namespace

// Screen rectangle and canvas scale of an object, worked out once per layout revision (the UI is
// read every frame by the renderer and the scroll views, and changes now and then).
Rect RectTransform::ScreenRectWithScale(const SceneObject& object, float& scale) {
  SceneObject::ScreenLayout& cached = object.screenLayout_;
  const std::uint64_t revision = object.GetEngine().LayoutRevision();
  if (cached.revision == revision) {
    scale = cached.scale;
    return cached.rect;
  }
  const Rect rect = WorkOutScreenRect(object, scale);
  cached = {revision, rect, scale};
  return rect;
}

Rect RectTransform::WorkOutScreenRect(const SceneObject& object, float& scale) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  const SceneObject* parent = object.Parent();
  const bool rootCanvas = IsLiveCanvas(canvas) && RectTransform::CanvasOf(object) == canvas;
  const Engine& engine = object.GetEngine();
  if (rootCanvas || parent == nullptr) {
    scale = IsLiveCanvas(canvas) ? canvas->ScaleFactor() : 1.0f;
    return {0, 0, static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
  }
  const Rect parentRect = ScreenRectWithScale(*parent, scale);
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return parentRect;
  const Rect local = rect->LocalRect({parentRect.width / scale, parentRect.height / scale});
  const Vector3 own = object.GetTransform().LocalScale();
  if (own.x == 1 && own.y == 1) {
    return {parentRect.x + local.x * scale, parentRect.y + local.y * scale, local.width * scale, local.height * scale};
  }
  // A scaled object shrinks or grows about its pivot, and everything in it with it.
  const Vector2 pivot = rect->Pivot();
  const float pivotX = local.x + local.width * pivot.x;
  const float pivotY = local.y + local.height * pivot.y;
  const float width = local.width * own.x, height = local.height * own.y;
  const Rect scaled{parentRect.x + (pivotX - width * pivot.x) * scale, parentRect.y + (pivotY - height * pivot.y) * scale,
                    width * scale, height * scale};
  scale *= own.x;
  return scaled;
}

void RectTransform::LayoutChanged() {
  if (IsAttached()) GetEngine().LayoutChanged();
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot) {
  Change(anchorMin_, anchor);
  Change(anchorMax_, anchor);
  Change(anchoredPosition_, anchoredPosition);
  Change(sizeDelta_, size);
  Change(pivot_, pivot);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  Change(anchorMin_, {0, 0});
  Change(anchorMax_, {1, 1});
  Change(pivot_, {0.5f, 0.5f});
  Change(sizeDelta_, {-(left + right), -(top + bottom)});
  Change(anchoredPosition_, {(left - right) * 0.5f, (top - bottom) * 0.5f});
}

Rect RectTransform::LocalRect(Vector2 parentSize) const {
  const Vector2 boxMin = Vector2::Scale(parentSize, anchorMin_);
  const Vector2 boxMax = Vector2::Scale(parentSize, anchorMax_);
  const Vector2 box = boxMax - boxMin;
  const Vector2 size = box + sizeDelta_;
  const Vector2 pivotPoint = boxMin + Vector2::Scale(box, pivot_) + anchoredPosition_;
  const Vector2 min = pivotPoint - Vector2::Scale(size, pivot_);
  return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(Object()); }

Vector2 RectTransform::RectSize() const {
  float scale = 1;
  const Rect r = ScreenRectWithScale(Object(), scale);
  return {r.width / scale, r.height / scale};
}

Rect RectTransform::ScreenRectOf(const SceneObject& object) {
  float scale = 1;
  return ScreenRectWithScale(object, scale);
}

float RectTransform::ScreenScaleOf(const SceneObject& object) {
  // The local scales from the object up to the outermost live canvas (which lays out with its own
  // factor), without working out any rectangle on the way: the renderer asks this of every text.
  float below = 1;
  float belowCanvas = 1;
  const Canvas* outermost = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (IsLiveCanvas(canvas)) {
      outermost = canvas;
      belowCanvas = below;
    }
    if (o->Parent() == nullptr) break;  // a root's own scale never applies
    if (o->GetComponent<RectTransform>() != nullptr) below *= o->GetTransform().LocalScale().x;
  }
  return outermost != nullptr ? belowCanvas * outermost->ScaleFactor() : below;
}

Canvas* RectTransform::CanvasOf(const SceneObject& object) {
  // Asked for every text each frame; it changes only with the layout.
  SceneObject::ScreenLayout& cached = object.screenLayout_;
  const std::uint64_t revision = object.GetEngine().LayoutRevision();
  if (cached.canvasRevision == revision) return cached.canvas;
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); IsLiveCanvas(c)) found = c;  // the outermost one lays out
  cached.canvasRevision = revision;
  cached.canvas = found;
  return found;
}

void RectTransform::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const Rect r = ScreenRect();
  sink.Set("screenRect", {r.x, r.y, r.width, r.height});
  sink.Set("anchoredPosition", {anchoredPosition_.x, anchoredPosition_.y});
  sink.Set("sizeDelta", {sizeDelta_.x, sizeDelta_.y});
}

}  // namespace corvanta
