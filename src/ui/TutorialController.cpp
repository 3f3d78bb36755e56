#include "ui/TutorialController.h"

#include "engine/Runtime.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/StorageKeys.h"
#include "ui/LoadingScript.h"

namespace corvanta {

namespace {
struct TutorialStatics {
  bool isTutorial = false;
};
}  // namespace

bool TutorialController::IsTutorialDone() { return PlayerData::IsTutorialDone(); }

void TutorialController::SetIsTutorialDone(bool done) {
  PlayerData::SetIsTutorialDone(done);
  LoadingScript::SetMigration_1(true);
  PData::Save();
}

bool TutorialController::IsAdsTutorialDone() { return PData::GetBool(keys::IsAdsTutorialDone); }

void TutorialController::SetIsAdsTutorialDone(bool done) {
  PData::SetBool(keys::IsAdsTutorialDone, done);
  PData::Save();
}

bool TutorialController::IsTutorial() { return Runtime::Current().State<TutorialStatics>().isTutorial; }
void TutorialController::SetIsTutorial(bool running) { Runtime::Current().State<TutorialStatics>().isTutorial = running; }

}  // namespace corvanta
