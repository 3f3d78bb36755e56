#pragma once
// The sign-in dialog: the player picks the name the local sign-in provider knows them by (3 to 25
// characters), or cancels. It is the provider's name prompt; after "Sign in" it waits for the
// sign-in to end and shows why when it fails. Its object is the dialog: shown while it asks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "ui/ModalDialog.h"

namespace corvanta {

class Button;
class InputField;
class SceneObject;
class Text;

class SignInDialog : public ModalDialog {
 public:
  using Answer = std::function<void(std::optional<std::string> name)>;
  enum class State { Closed, Asking, Waiting, Failed };
  static constexpr std::size_t MinNameLength = 3;
  static constexpr std::size_t MaxNameLength = 25;

  // ---- Scene references ----
  InputField* nameField = nullptr;
  Button* signInButton = nullptr;
  Button* cancelButton = nullptr;
  Text* messageText = nullptr;
  std::vector<Connection> bindings;

  // Opens the dialog; `answer` gets the name, or nullopt when the player cancels.
  void Ask(Answer answer);
  void Submit();
  void Cancel();
  State CurrentState() const { return state_; }

  // The name without surrounding spaces when it has 3 to 25 characters; nullopt otherwise.
  static std::optional<std::string> AcceptableName(const std::string& typed);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(State state, const std::string& message);
  void OnSignInFinished(bool ok, const std::string& why);

  Answer answer_;
  State state_ = State::Closed;
  Connection finished_;
};

}  // namespace corvanta
