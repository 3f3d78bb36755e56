#pragma once
// One cell of the pilot grid: its pilot, its view, and dragging it. It rests where its parent
// object stands; the grid decides what a drop does (merge, move, swap). A tap (a press released
// without dragging) picks the pilot for the next expedition while one waits for its pilot.

#include <string_view>
#include <vector>

#include "airport/Pilot.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/Vector2.h"

namespace corvanta {

class Animator;
class Graphic;
class Image;
class PilotMergeGrid;
class SceneObject;
class Text;

class MergePilot : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
 public:
  // ---- Scene references ----
  PilotMergeGrid* grid = nullptr;
  Text* levelText = nullptr;
  Animator* animator = nullptr;       // triggers "MergeHide" and "Idle"
  Image* picture = nullptr;           // the pilot's picture (the cell's first child)
  std::vector<Graphic*> dimmed;       // faded while another pilot is dragged and this one cannot take it
  Graphic* background = nullptr;      // lit while the pilot is in hand
  Color heldColor{0.33f, 0.45f, 0.68f, 1};

  // ---- State ----
  bool isPosInit = false;
  Vector2 initialPos;                 // the rest position as first taken (screen pixels)
  Pilot pilot;
  int state = 0;                      // 2 while dragged
  Vector2 offset;
  SceneObject* baseParentTransform = nullptr;  // the cell's place; its rest position follows it
  Vector2 startPos;
  bool isLocked = false;              // from pointer down until a frame after pointer up

  // Takes the rest position (the first time only) and remembers the place the cell rests on.
  void InitPosition();
  // Where the cell rests: where its place stands now (the window may have changed since).
  Vector2 RestPosition() const;
  Vector2 Position() const;
  void ReturnToRest();

  void SetPilot(Pilot value);
  // The cell is shown exactly while it holds a pilot; the level text shows the level and the
  // picture the pilot's type.
  void RefreshView();
  void MergeHide();
  void Idle();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& /*eventData*/) override {}
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  // The cell's click: picks the pilot (ChoiceThePilot).
  void OnPointerClick(PointerEventData& eventData) override;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnDisable() override;

 private:
  void SetTrigger(std::string_view trigger);
  void SetDimmed(bool dim);
  void SetHeld(bool held);
  Coroutine UnlockNextFrame();

  std::vector<float> alphas_;  // the dimmed graphics' own alpha
  bool dim_ = false;
  bool held_ = false;
  Color restColor_;
};

}  // namespace corvanta
