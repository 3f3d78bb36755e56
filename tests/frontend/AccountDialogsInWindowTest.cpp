// The sign-in dialog in the window: a click on the name field gives it the keyboard, typed text and
// Backspace edit it, and Return submits; nothing scrolls behind it meanwhile.
#ifdef CORVANTA_HAS_FRONTEND

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DesktopTestSupport.h"
#include "engine/InputField.h"
#include "ui/SignInDialog.h"

namespace corvanta::frontend_test {
namespace {

class AccountDialogsInWindow : public DesktopFixture {
 protected:
  static void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  static void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
  }
};

TEST_F(AccountDialogsInWindow, TheKeyboardTypesTheNameAndReturnSignsIn) {
  auto app = Start("Loading");
  ASSERT_NE(app, nullptr);
  Engine& engine = app->GetEngine();
  SignInDialog* dialog = nullptr;
  engine.ForEachObject([&](SceneObject& o) {
    if (dialog == nullptr) dialog = o.GetComponent<SignInDialog>();
  });
  ASSERT_NE(dialog, nullptr);
  std::optional<std::string> answer;
  dialog->Ask([&](std::optional<std::string> name) { answer = name; });
  app->Frame();
  dialog->nameField->DeactivateInputField();
  app->Frame();
  EXPECT_FALSE(SDL_IsTextInputActive()) << "the keyboard's text only while a field has the focus";

  // A click where the field is drawn gives it the focus.
  const Rect field = DrawnRect(*app, dialog->nameField->Object());
  Click(*app, DrawableToWindow(*app, field.Center()));
  app->Frame();
  ASSERT_TRUE(dialog->nameField->IsFocused());
  app->Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());

  PushText("Zoë");
  PushText("x");
  PushKey(SDLK_BACKSPACE);
  PushText(" K");
  app->Frame();
  EXPECT_EQ(dialog->nameField->GetText(), "Zoë K");
  PushKey(SDLK_RETURN);
  app->Frame();
  EXPECT_EQ(answer, "Zoë K");
  EXPECT_EQ(dialog->CurrentState(), SignInDialog::State::Waiting);
}

}  // namespace
}  // namespace corvanta::frontend_test

#endif  // CORVANTA_HAS_FRONTEND
