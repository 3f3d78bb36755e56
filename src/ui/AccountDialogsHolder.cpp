/*
 * Clears the local provider's name prompt, which holds a raw pointer to the dialog.
 */
#include "ui/AccountDialogsHolder.h"

#include "platform/LocalIdentitySignIn.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

void AccountDialogsHolder::OnDestroy() {
  if (auto* local = dynamic_cast<LocalIdentitySignIn*>(&CurrentSocialSignIn())) local->SetNamePrompt(nullptr);
}

}  // namespace corvanta
