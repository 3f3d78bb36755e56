/*
 * Builds the consent component and supplies the factory for its dialogs. BuildConsent creates the
 * holder with its canvas and stores BuildDialogs as a callback, so the dialogs are made when that
 * callback is invoked with a parent, not when the holder is created. BuildDialogs then assembles
 * the agreement and the data settings under one root and returns it with both hidden.
 */
#include "ui/ConsentDialogsBuilder.h"

#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "persistence/VaroGDPR.h"
#include "remote/RemoteSettingsController.h"
#include "remote/WebRequestsManager.h"
#include "ui/AgreementPopup.h"
#include "ui/DataSettingsPopupBuilder.h"
#include "ui/PanelColors.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kMuted;
using panel_colors::kWindow;

constexpr Color kLink{0.24f, 0.42f, 0.72f, 1};
constexpr Color kGreen{0.25f, 0.62f, 0.32f, 1};
constexpr Color kRed{0.72f, 0.26f, 0.26f, 1};
// Above every other dialog: nothing is played before it is answered.
constexpr int ConsentSortingOrder = 110;

// Lays out the agreement window and wires its four buttons to an AgreementPopup added to the
// dialog object.
void BuildAgreement(SceneObject& root) {
  SceneObject& dialog = Filling("AgreementPopup", root);
  Backdrop(dialog, Color(0.05f, 0.06f, 0.1f, 0.94f));
  SceneObject& window = MakeImage("Window", dialog, {0.5f, 0.5f}, {0, 0}, {940, 1180}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.08f}, {0, 0}, {760, 100}, "Your privacy", 60).SetBold(true);
  MakeImage("Icon", window, {0.5f, 0.22f}, {0, 0}, {150, 150}, "ui/consent_shield");
  MakeText("Body", window, {0.5f, 0.42f}, {0, 0}, {820, 330},
           "Corvanta keeps your progress on this device and, once you sign in, in the cloud. It counts what happens in "
           "the game to make it better. Please read and accept our privacy policy and terms of use to play.",
           36, kMuted);
  Button& privacy = MakeButton("Privacy", window, {0.28f, 0.62f}, {0, 0}, {390, 110}, "Privacy policy", "ui/button", kLink);
  Button& terms = MakeButton("Terms", window, {0.72f, 0.62f}, {0, 0}, {390, 110}, "Terms of use", "ui/button", kLink);
  Button& disagree = MakeButton("Disagree", window, {0.27f, 0.86f}, {0, 0}, {380, 150}, "Disagree", "ui/button", kRed);
  Button& agree = MakeButton("Agree", window, {0.73f, 0.86f}, {0, 0}, {380, 150}, "Agree", "ui/button", kGreen);
  for (Button* b : {&disagree, &agree}) {
    // Relies on MakeButton naming its caption child "Text"; the result is used without a null
    // check, so a rename there has to be followed here.
    Text* caption = b->Object().FindChild("Text")->GetComponent<Text>();
    caption->SetFontSize(48);
    caption->SetBold(true);
  }
  AgreementPopup& popup = dialog.AddComponent<AgreementPopup>();
  // One window serves both orientations, so both fields point to the same object.
  popup.agreementPopupPortrait = &window;
  popup.agreementPopupLandscape = &window;
  // The handlers hold a reference to popup, and their connections are stored in popup itself,
  // which ties the subscriptions to the object they call.
  popup.bindings.push_back(agree.onClick.Subscribe([&popup] { popup.Agree(); }));
  popup.bindings.push_back(disagree.onClick.Subscribe([&popup] { popup.Disagree(); }));
  // The address is looked up at the tap rather than while building, so remote settings that arrive
  // in between are used.
  popup.bindings.push_back(privacy.onClick.Subscribe([] { WebRequestsManager::GlobalGoToUrl(RemoteSettingsController::PrivacyUrl()); }));
  popup.bindings.push_back(terms.onClick.Subscribe([] { WebRequestsManager::GlobalGoToUrl(RemoteSettingsController::TermsUrl()); }));
}

SceneObject& BuildDialogs(SceneObject* parent) {
  // The parent is dereferenced directly, so the callback must be given a real object.
  SceneObject& root = Filling("ConsentDialogs", *parent);
  BuildAgreement(root);
  BuildDataSettings(root);
  // Both start hidden: the consent component shows the one it was made for.
  for (SceneObject* dialog : root.Children()) dialog->SetActive(false);
  return root;
}

}  // namespace

VaroGDPR& BuildConsent() {
  SceneObject& holder = SceneObject::Create("VaroGDPR");
  holder.AddComponent<Canvas>().SetSortingOrder(ConsentSortingOrder);
  VaroGDPR& consent = holder.AddComponent<VaroGDPR>();
  consent.dialogs = [](SceneObject* parent) -> SceneObject& { return BuildDialogs(parent); };
  return consent;
}

}  // namespace corvanta
