#pragma once
// The dialogs that stand over every scene: the sign-in dialog now, kept across scene loads on a
// canvas of their own above everything else. Built once per game from the loading scene (a reload
// of it builds nothing); the sign-in dialog becomes the local sign-in provider's name prompt.

namespace corvanta {

class SceneObject;
class SignInDialog;

struct AccountDialogs {
  SceneObject* canvas = nullptr;
  SignInDialog* signIn = nullptr;
};

// The game's dialogs, made on the first call.
AccountDialogs& BuildAccountDialogs();

}  // namespace corvanta
