#include "ui/AgreementPopup.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "persistence/GDPRData.h"

namespace corvanta {

void AgreementPopup::OnEnable() {
  ModalDialog::OnEnable();
  if (agreementPopupPortrait != nullptr) agreementPopupPortrait->SetActive(true);
  if (agreementPopupLandscape != nullptr && agreementPopupLandscape != agreementPopupPortrait)
    agreementPopupLandscape->SetActive(false);
  Time::SetTimeScale(0);
  // The back key asks again rather than deciding for the player.
  onBack = nullptr;
}

void AgreementPopup::Agree() {
  Time::SetTimeScale(1);
  GDPRData::SetBool(GDPRData::PolicyAgreement, true);
  // The whole dialog asset goes: this dialog's parent.
  SceneObject* root = Object().Parent();
  Destroy(root != nullptr ? *root : Object());
}

void AgreementPopup::Disagree() { GetEngine().CloseApplication(); }

}  // namespace corvanta
