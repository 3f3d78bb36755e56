#pragma once
// The privacy agreement before the first play: while it shows, game time stands still. "Agree"
// stores the acceptance and lets the game run; "Disagree" quits.

#include <vector>

#include "base/Event.h"
#include "ui/ModalDialog.h"

namespace corvanta {

class SceneObject;

class AgreementPopup : public ModalDialog {
 public:
  // The game's screen is portrait in any window (a landscape one shows it between bars), so one
  // layout serves both orientations.
  SceneObject* agreementPopupPortrait = nullptr;
  SceneObject* agreementPopupLandscape = nullptr;
  std::vector<Connection> bindings;

  void Agree();
  void Disagree();

 protected:
  void OnEnable() override;
};

}  // namespace corvanta
