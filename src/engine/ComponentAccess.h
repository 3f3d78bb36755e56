#pragma once
// Internal to the engine layer: calls the protected hooks of a component and reads its lifecycle
// flags. Game code never includes this.

#include "engine/Component.h"

namespace corvanta {

struct ComponentAccess {
  static void Awake(Component& c) { c.Awake(); }
  static void OnEnable(Component& c) { c.OnEnable(); }
  static void Start(Component& c) { c.Start(); }
  static void Update(Component& c) { c.Update(); }
  static void OnDisable(Component& c) { c.OnDisable(); }
  static void OnDestroy(Component& c) { c.OnDestroy(); }
  static void OnApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
  static void OnApplicationQuit(Component& c) { c.OnApplicationQuit(); }
  static void OnMouseDown(Component& c) { c.OnMouseDown(); }
  static void OnMouseUp(Component& c) { c.OnMouseUp(); }
  static void OnMouseUpAsButton(Component& c) { c.OnMouseUpAsButton(); }
  static void OnTriggerEnter2D(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
  static void OnTriggerExit2D(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
  static Engine* EngineOf(const Component& c) { return c.engine_; }
  // Smaller is older.
  static std::size_t CreationOrder(const Component& c) { return c.creationOrder_; }
  // OnEnable ran and OnDisable has not since: the component takes part in the frame.
  static bool Live(const Component& c) { return c.enabledCalled_ && !c.destroyRequested_; }
};

}  // namespace corvanta
