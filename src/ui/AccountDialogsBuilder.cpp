/*
 * Creates the canvas for the account dialogs once per runtime and keeps the pointers in that
 * runtime's state. BuildSignInDialog assembles the window from widgets and hands the controls to a
 * SignInDialog component, which does the asking. When the current sign-in provider is the local
 * one, its name prompt is then pointed at that dialog, and the AccountDialogsHolder on the canvas
 * takes the prompt away again when the canvas is destroyed.
 */
#include "ui/AccountDialogsBuilder.h"

#include <optional>
#include <string>

#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "platform/LocalIdentitySignIn.h"
#include "platform/SocialSignIn.h"
#include "ui/AccountDialogsHolder.h"
#include "ui/PanelColors.h"
#include "ui/SignInDialog.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kMuted;
using panel_colors::kWindow;

constexpr Color kField{0.95f, 0.96f, 1.0f, 1};
constexpr Color kInk{0.12f, 0.14f, 0.2f, 1};
constexpr Color kGreen{0.25f, 0.62f, 0.32f, 1};
constexpr Color kGrey{0.42f, 0.45f, 0.52f, 1};
// Above every scene's canvases.
constexpr int DialogSortingOrder = 100;

// Empty until the first build.
struct AccountDialogsState {
  std::optional<AccountDialogs> dialogs;
};

SignInDialog& BuildSignInDialog(SceneObject& canvas) {
  SceneObject& root = Filling("SignInDialog", canvas);
  Backdrop(root, Color(0, 0, 0, 0.7f));
  SceneObject& window = MakeImage("Window", root, {0.5f, 0.42f}, {0, 0}, {920, 820}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.1f}, {0, 0}, {700, 90}, "Sign in", 58).SetBold(true);
  MakeText("Body", window, {0.5f, 0.27f}, {0, 0}, {800, 150},
           "Pick a player name. Your factory is kept in the cloud under it, and it shows on the leaderboards.", 36,
           kMuted);

  SceneObject& field = MakeImage("NameField", window, {0.5f, 0.48f}, {0, 0}, {800, 124}, "ui/text_field", kField, true).Object();
  InputField& input = field.AddComponent<InputField>();
  // The field stops at the dialog's own limit, so the two cannot drift apart.
  input.characterLimit = SignInDialog::MaxNameLength;
  // The typed text and the placeholder have the same box and alignment, so typing starts where the
  // hint stood.
  Text& typed = MakeText("Text", field, {0.5f, 0.5f}, {0, 0}, {740, 100}, "", 46, kInk);
  typed.SetAlignment(TextAnchor::MiddleLeft);
  Text& placeholder = MakeText("Placeholder", field, {0.5f, 0.5f}, {0, 0}, {740, 100}, "Your player name", 44,
                               Color(0.55f, 0.58f, 0.66f, 1));
  placeholder.SetAlignment(TextAnchor::MiddleLeft);
  input.textComponent = &typed;
  input.placeholder = &placeholder;

  Text& message = MakeText("Message", window, {0.5f, 0.63f}, {0, 0}, {800, 110}, "", 32, kMuted);
  Button& cancel = MakeButton("Cancel", window, {0.27f, 0.85f}, {0, 0}, {360, 140}, "Cancel", "ui/button", kGrey);
  Button& ok = MakeButton("SignIn", window, {0.73f, 0.85f}, {0, 0}, {360, 140}, "Sign in", "ui/button", kGreen);
  for (Button* b : {&cancel, &ok}) {
    // Relies on MakeButton giving each button a child named "Text" with a Text component; neither
    // lookup is checked.
    Text* caption = b->Object().FindChild("Text")->GetComponent<Text>();
    caption->SetFontSize(44);
    caption->SetBold(true);
  }

  SignInDialog& dialog = root.AddComponent<SignInDialog>();
  dialog.nameField = &input;
  dialog.signInButton = &ok;
  dialog.cancelButton = &cancel;
  dialog.messageText = &message;
  // Hidden once wired, so building the dialogs in the loading scene puts nothing on screen.
  root.SetActive(false);
  return dialog;
}

}  // namespace

AccountDialogs& BuildAccountDialogs() {
  AccountDialogsState& state = Runtime::Current().State<AccountDialogsState>();
  // The stored set is reused only while its canvas lives. Once that canvas is marked for
  // destruction, its pointers are about to go stale, so a new set is made.
  if (state.dialogs && state.dialogs->canvas != nullptr && !state.dialogs->canvas->IsDestroyRequested()) return *state.dialogs;
  AccountDialogs dialogs;
  SceneObject& canvas = SceneObject::Create("AccountDialogs");
  canvas.AddComponent<Canvas>().SetSortingOrder(DialogSortingOrder);
  canvas.AddComponent<AccountDialogsHolder>();
  DontDestroyOnLoad(canvas);
  dialogs.canvas = &canvas;
  dialogs.signIn = &BuildSignInDialog(canvas);
  // Callers get a reference to this stored copy, not to the local one; a rebuild overwrites it in
  // place.
  state.dialogs = dialogs;

  // On the desktop and headless programs the sign-in provider asks for a name through this dialog.
  if (auto* local = dynamic_cast<LocalIdentitySignIn*>(&CurrentSocialSignIn())) {
    // The prompt outlives this call, so it captures the dialog's pointer by value and not the
    // local struct. The pointer stays good for as long as the canvas does.
    SignInDialog* dialog = dialogs.signIn;
    local->SetNamePrompt([dialog](std::function<void(std::optional<std::string>)> answer) { dialog->Ask(std::move(answer)); });
  }
  return *state.dialogs;
}

}  // namespace corvanta
