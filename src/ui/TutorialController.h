#pragma once
// The tutorial's stored flags and its shared "tutorial running" state. Writing IsTutorialDone also
// marks the old-save migration as done and saves at once, so a player who has finished the
// tutorial is never migrated or wiped.

namespace corvanta {

class TutorialController {
 public:
  static bool IsTutorialDone();
  static void SetIsTutorialDone(bool done);
  static bool IsAdsTutorialDone();
  static void SetIsAdsTutorialDone(bool done);

  // True while the main tutorial runs (not stored).
  static bool IsTutorial();
  static void SetIsTutorial(bool running);
};

}  // namespace corvanta
