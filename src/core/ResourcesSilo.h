#pragma once
// A production line's stock: goods dropped by its workers, waiting for the lift. The stock lives in
// the line's record (currentResources), so it survives scene changes and restarts.

#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class BaseController;
class Line;
class SpriteRenderer;
class Text;
class Transform;

class ResourcesSilo : public Component {
 public:
  // ---- Scene references ----
  Transform* positionForLift = nullptr;  // where the lift stops
  Text* counterText = nullptr;
  BaseController* controller = nullptr;  // its line
  Component* contentSizeFitter = nullptr;
  std::vector<std::string> boxLevelSpriteArr;  // pictures of a growing pile
  SpriteRenderer* boxSpriteRenderer = nullptr;

  // ---- State ----
  Line* line = nullptr;
  bool isLine = false;
  int counter = 0;  // pile picture index

  // Raised while the tutorial runs when the first goods arrive in an empty silo.
  Event<> OnFirstResourcesLoadEvent;

  // The record's stock, never below 0; 0 for a silo that does not belong to a line.
  double Resources() const;
  void SetResources(double value);
  void PutResources(double amount) { SetResources(Resources() + amount); }
  // Takes `amount` clamped to 0 .. Resources out of the silo.
  double GetResources(double amount);
  Transform* PositionForLift() const { return positionForLift; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace corvanta
