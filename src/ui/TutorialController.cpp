#include "ui/TutorialController.h"

#include "engine/Runtime.h"
#include "persistence/PData.h"
#include "ui/LoadingScript.h"

namespace corvanta {

namespace {
struct TutorialStatics {
  bool isTutorial = false;
};
}  // namespace

bool TutorialController::IsTutorialDone() { return PData::GetBool("IsTutorialDone3"); }

void TutorialController::SetIsTutorialDone(bool done) {
  PData::SetBool("IsTutorialDone3", done);
  LoadingScript::SetMigration_1(true);
  PData::Save();
}

bool TutorialController::IsAdsTutorialDone() { return PData::GetBool("IsAdsTutorialDone3"); }

void TutorialController::SetIsAdsTutorialDone(bool done) {
  PData::SetBool("IsAdsTutorialDone3", done);
  PData::Save();
}

bool TutorialController::IsTutorial() { return Runtime::Current().State<TutorialStatics>().isTutorial; }
void TutorialController::SetIsTutorial(bool running) { Runtime::Current().State<TutorialStatics>().isTutorial = running; }

}  // namespace corvanta
