#pragma once
// The order the screen is drawn in and, reversed, the order a tap tests it: the live colliders,
// cameras and canvases (in the order they were switched on) and the sorts over them. The engine
// keeps the lists current; the input dispatch and the front-end only read them.

#include <vector>

namespace corvanta {

class Camera;
class Canvas;
class Collider2D;
class Graphic;
class SceneObject;
class SpriteRenderer;

class DrawOrder {
 public:
  const std::vector<Collider2D*>& Colliders() const { return colliders_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  // False when it was listed already (or was not listed, for the removals).
  bool AddCollider(Collider2D& collider);
  bool RemoveCollider(Collider2D& collider);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // World sprites of active, enabled renderers under `roots`, back to front.
  static void CollectSprites(const std::vector<SceneObject*>& roots, std::vector<SpriteRenderer*>& out);
  // Canvases back to front (a canvas inside another draws as part of it).
  void CollectCanvases(std::vector<Canvas*>& out) const;
  // The canvas's active, enabled graphics, back to front.
  static void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);
  // Topmost first: sorting order of the object's SpriteRenderer, then nearer z, then newer.
  static void SortTopmostFirst(std::vector<Collider2D*>& colliders);

 private:
  std::vector<Collider2D*> colliders_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
};

}  // namespace corvanta
