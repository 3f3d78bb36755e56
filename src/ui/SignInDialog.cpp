/*
 * Runs the dialog that asks the player for a name and follows the sign-in to its end. Ask stores a
 * callback and shows the dialog; Submit or Cancel takes the callback out and calls it once, with a
 * name or with nothing. After a submit the dialog waits for PlayFabApi's finished event, which
 * closes it or shows the failure. All changes of state go through Show, which also sets up the
 * widgets.
 */
#include "ui/SignInDialog.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/PlayFabApi.h"

namespace corvanta {

namespace {

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "é" is two bytes
// but counts as one.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

const char* StateName(SignInDialog::State state) {
  switch (state) {
    case SignInDialog::State::Closed: return "closed";
    case SignInDialog::State::Asking: return "asking";
    case SignInDialog::State::Waiting: return "waiting";
    case SignInDialog::State::Failed: return "failed";
  }
  return "closed";
}

// Fixed text, so change it together with MinNameLength and MaxNameLength.
constexpr const char* Hint = "3 to 25 characters";

}  // namespace

std::optional<std::string> SignInDialog::AcceptableName(const std::string& typed) {
  // Only spaces are trimmed, and a blank name gives nothing. For "  Ann " begin is 2 and the last
  // letter is at 4, so 3 characters are kept.
  const std::size_t begin = typed.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const std::string name = typed.substr(begin, typed.find_last_not_of(' ') - begin + 1);
  const std::size_t length = CodePoints(name);
  if (length < MinNameLength || length > MaxNameLength) return std::nullopt;
  return name;
}

void SignInDialog::Awake() {
  // Back does nothing while waiting, since the request is already on its way.
  onBack = [this] {
    if (state_ == State::Asking || state_ == State::Failed) Cancel();
  };
  finished_ = PlayFabApi::OnSignInFinished().Subscribe([this](bool ok, const std::string& why) { OnSignInFinished(ok, why); });
  if (nameField != nullptr) {
    bindings.push_back(nameField->onValueChanged.Subscribe([this](const std::string& text) {
      if (signInButton != nullptr) signInButton->SetInteractable(state_ == State::Asking && AcceptableName(text).has_value());
    }));
    bindings.push_back(nameField->onSubmit.Subscribe([this](const std::string&) { Submit(); }));
  }
  if (signInButton != nullptr) bindings.push_back(signInButton->onClick.Subscribe([this] { Submit(); }));
  if (cancelButton != nullptr) bindings.push_back(cancelButton->onClick.Subscribe([this] { Cancel(); }));
}

// Dropped without being called, so whoever asked gets no answer from a destroyed dialog.
void SignInDialog::OnDestroy() { answer_ = nullptr; }

void SignInDialog::Ask(Answer answer) {
  // A sign-in asked for while another waits replaces it: the older one is cancelled.
  if (answer_) {
    Answer older = std::move(answer_);
    // A moved-from function may still test as set, so it is cleared explicitly.
    answer_ = nullptr;
    older(std::nullopt);
  }
  answer_ = std::move(answer);
  // Cleared before Show, which reads the field to enable the button; the field is activated after
  // it, once it is interactable.
  if (nameField != nullptr) nameField->SetText("");
  Show(State::Asking, Hint);
  if (nameField != nullptr) nameField->ActivateInputField();
}

void SignInDialog::Submit() {
  // Enter and the button both lead here, so a second submit is ignored.
  if (state_ != State::Asking || nameField == nullptr) return;
  const std::optional<std::string> name = AcceptableName(nameField->GetText());
  if (!name) {
    Show(State::Asking, Hint);
    return;
  }
  // Waiting is set before the callback runs, because a sign-in that finishes at once would
  // otherwise be ignored by OnSignInFinished.
  Show(State::Waiting, "Signing in as " + *name + "...");
  if (Answer answer = std::move(answer_)) {
    answer_ = nullptr;
    answer(name);
  }
}

void SignInDialog::Cancel() {
  const State was = state_;
  // Closed first, so a callback that calls Ask again is not hidden afterwards. After a failure
  // there is no callback left to call.
  Show(State::Closed, "");
  if (was == State::Asking) {
    if (Answer answer = std::move(answer_)) {
      answer_ = nullptr;
      answer(std::nullopt);
    }
  }
}

void SignInDialog::OnSignInFinished(bool ok, const std::string& why) {
  // The event also reports sign-ins this dialog did not start or no longer waits for.
  if (state_ != State::Waiting) return;
  if (ok) Show(State::Closed, "");
  else Show(State::Failed, why.empty() ? "Sign-in was cancelled." : "Could not sign in: " + why);
}

void SignInDialog::Show(State state, const std::string& message) {
  // Set first, so handlers triggered by the calls below see the new state.
  state_ = state;
  Object().SetActive(state != State::Closed);
  if (messageText != nullptr) messageText->SetText(message);
  if (nameField != nullptr) {
    nameField->SetInteractable(state == State::Asking);
    if (state != State::Asking) nameField->DeactivateInputField();
  }
  if (signInButton != nullptr) {
    signInButton->Object().SetActive(state != State::Failed);
    signInButton->SetInteractable(state == State::Asking && nameField != nullptr &&
                                  AcceptableName(nameField->GetText()).has_value());
  }
  if (cancelButton != nullptr) {
    cancelButton->SetInteractable(state != State::Waiting);
    if (SceneObject* caption = cancelButton->Object().FindChild("Text"))
      caption->GetComponent<Text>()->SetText(state == State::Failed ? "OK" : "Cancel");
    // Alone after a failure, the button stands in the middle, where the eye looks for it.
    if (auto* place = cancelButton->Object().GetComponent<RectTransform>()) {
      const Vector2 anchor{state == State::Failed ? 0.5f : 0.27f, 0.85f};
      place->SetAnchors(anchor, anchor);
    }
  }
}

void SignInDialog::DescribeProperties(PropertySink& sink) const {
  ModalDialog::DescribeProperties(sink);
  sink.Set("state", StateName(state_));
  // Read back from the widget, so it is what the player sees.
  sink.Set("message", messageText != nullptr ? messageText->GetText() : std::string());
}

}  // namespace corvanta
