#pragma once
// One slot of the merge grid: its manager (or none), its view, and dragging it around. Dropping it
// hands the decision to the grid (MergeGrid::CheckNearest). Positions are screen pixels.

#include <string>

#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/Vector2.h"
#include "managers/AnimationState.h"
#include "managers/ManagerEntity.h"

namespace corvanta {

class Animator;
class Image;
class MergeGrid;
class SceneObject;
class Text;

class MergeEntity : public Component,
                    public IPointerDownHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IPointerUpHandler {
 public:
  // Moving further than this from the start (canvas units) closes the info of the slot.
  static constexpr float InfoCloseDistance = 50;

  // ---- Scene references ----
  Image* managerRenderer = nullptr;       // the face
  SceneObject* managerViewBlock = nullptr;
  SceneObject* levelBlock = nullptr;
  Text* levelText = nullptr;
  SceneObject* rootPosTransform = nullptr;  // where the slot rests (its own place when unset)
  MergeGrid* grid = nullptr;
  Animator* animator = nullptr;
  Vector2 localScaleNormal{1, 1};
  Vector2 localScaleDrag{1.15f, 1.15f};

  // ---- State ----
  int state = 0;  // 2 while dragged
  Vector2 offset;
  SceneObject* baseParentTransform = nullptr;
  Vector2 startPos;
  bool isInfoClosed = false;

  // ---- Virtual operations ----
  virtual Vector2 RootPosition() const;
  virtual void SetManagerEntity(ManagerEntityPtr entity, AnimationState animationState);
  virtual void Free();
  virtual void RefreshView(bool off = false);

  // Level, or -1 when empty; setting it changes the manager's level and refreshes.
  int Level() const;
  void SetLevel(int level);
  bool IsEmpty() const { return managerEntity_ == nullptr; }
  const ManagerEntityPtr& ManagerEntity() const { return managerEntity_; }
  bool Mergable(const MergeEntity& other) const;
  // This slot's manager gains a level (the other's disappears; the caller frees it).
  void Merge(MergeEntity& other);
  void Swap(MergeEntity& other);
  // Back to the rest position, and the grid record written again.
  void Reposition();
  bool IsTheSameTyle(const corvanta::ManagerEntity* entity) const;
  void Hide();
  void UnHide();
  void SetPlaceTransform(SceneObject* anchor);
  void SetTrigger(std::string_view trigger);
  // Where the slot stands now.
  Vector2 Position() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& /*eventData*/) override {}
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // Stores the manager without any of the side effects.
  void SetEntityValue(ManagerEntityPtr entity) { managerEntity_ = std::move(entity); }
  void MoveToRest();
  void SetBlocksScale(Vector2 scale);

  ManagerEntityPtr managerEntity_;
};

}  // namespace corvanta
