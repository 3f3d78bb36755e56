#pragma once
// Sits on the account dialogs' canvas, which lives as long as the game: when it goes, the sign-in
// provider stops asking its dialog for names.

#include "engine/Component.h"

namespace corvanta {

class AccountDialogsHolder : public Component {
 protected:
  void OnDestroy() override;
};

}  // namespace corvanta
