#pragma once
// The merge grid of the manager panel: its slots, hiring, the drop rules (merge, swap, move,
// seat, unseat, sale with confirmation) and the grid's record in the location record.

#include <string>
#include <vector>

#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"
#include "managers/ManagerEntity.h"

namespace corvanta {

class ActiveManagerView;
class Animator;
class BaseManager;
class Button;
class Image;
class ManagerEntityType;
class ManagersController;
class MergeEntity;
class ParticleEffect;
class SceneObject;
class Text;

class MergeGrid : public Component {
 public:
  // Its sounds, played by the scene's sound player.
  static constexpr SoundCue PlaceSound = SoundCue::SetManager;
  static constexpr SoundCue MergeSound = SoundCue::ManagerMerge;
  static constexpr SoundCue RemoveSound = SoundCue::ManagerRemove;
  static constexpr SoundCue ButtonSound = SoundCue::CommonButton;

  // ---- Scene references ----
  SceneObject* mergeEntitiesParent = nullptr;
  std::vector<MergeEntity*> mergeEntities;
  SceneObject* mergePlacesParent = nullptr;
  std::vector<SceneObject*> mergePlaces;
  ManagersController* managersController = nullptr;
  ActiveManagerView* activeManagerView = nullptr;
  std::vector<ParticleEffect*> mergeEffects;
  SceneObject* placeForDragItems = nullptr;
  SceneObject* saleButton = nullptr;
  Image* saleButtonImage = nullptr;
  std::string saleButtonActiveSprite = "managers/dismiss_active";
  std::string saleButtonNotActiveSprite = "managers/dismiss";
  std::string saveDelimeter = ";";
  Animator* placeholdersAnimator = nullptr;
  std::vector<BaseManager*> sceneManagers;
  Image* removeManagerFaceImage = nullptr;
  Text* removeManagerLevelText = nullptr;
  SceneObject* removeManagerPanel = nullptr;

  // ---- State ----
  MergeEntity* currentMergeEntityDrag = nullptr;
  bool saleButtonActive = false;

  // The confirmation's two buttons, bound by whoever builds the panel.
  Connection removeButtonConnection;
  Connection keepButtonConnection;

  // The merged manager's new level, after each merge.
  Event<double> OnManagerMergeLevelEvent;

  const std::vector<MergeEntity*>& MergeEntities() const { return mergeEntities; }
  const std::vector<const ManagerEntityType*>& ManagerTypes() const;
  SceneObject* ParentForDrag() const { return placeForDragItems; }

  // Collects the slots and anchors and restores the grid record. Runs once, when the grid is
  // created or when the manager panel controller starts, whichever comes first.
  void Init();
  bool IsInited() const { return inited_; }

  void BuyRandomManager();
  void RemoveCurrentMangerEntity();
  void CloseAndNotRemoveManager();
  void ActiveSellButton(bool active);
  void ResetGridManagers();
  void RefreshViews();
  void RefreshPositions();

  // The drop rule for a slot (or the seat view) released where it stands now.
  void CheckNearest(MergeEntity& dropped);
  // Writes the whole grid record into the location record.
  void SaveGrid();
  // Managers of the grid and the scene's seats above the level prestige hands out.
  int ManagersForPrestige() const;
  int FirstEmptySlot() const;

  void DimOthers(const MergeEntity& dragged);
  void UndimAll();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;

 private:
  void Restore();
  void DropOnSlot(MergeEntity& target, MergeEntity& dropped);
  void DropOnSeat(MergeEntity& dropped);
  void Sale(MergeEntity& dropped);
  void MergeInto(MergeEntity& target, MergeEntity& dropped);
  void PlayMergeEffect(const MergeEntity& target);
  void PlaySound(SoundCue cue);
  bool IsSeatView(const MergeEntity& entity) const;

  bool inited_ = false;
  Connection prestigeResetConnection_;
};

}  // namespace corvanta
