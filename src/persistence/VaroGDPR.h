#pragma once
// Consent: before the first play the privacy agreement (the game stands still until the player
// answers; refusing quits), and the data settings on request. One per game: a copy that comes with
// a reload of the first scene removes itself; the first survives scene loads. The dialogs are one
// asset whose first child is the agreement and whose second child is the data settings.

#include "engine/Component.h"
#include "engine/Engine.h"

namespace corvanta {

class VaroGDPR : public Component {
 public:
  static VaroGDPR* Instance();

  // Shows the agreement at every start, accepted or not.
  bool Reset = false;
  // Makes an instance of the dialogs' asset under the component's object, both children hidden.
  Prefab dialogs;

  // A new instance of the asset showing its second child, the data settings.
  void OpenDataSettings();
  // Whether the agreement is on the screen now.
  bool AgreementShown() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SceneObject* Show(int child);

  bool isDuplicate_ = false;
  SceneObject* agreement_ = nullptr;
};

}  // namespace corvanta
