/*
 * Translates a worker's state into the animator's three bools, which persist between calls: a case
 * that sets only some of them leaves the rest as the previous state had them.
 */
#include "core/WorkerView.h"

#include "engine/Animator.h"

namespace corvanta {

void WorkerView::ChangeAnimation(MovingElementState state) {
  if (animator == nullptr) return;
  switch (state) {
    case MovingElementState::IDLE:
      animator->SetBool("Move", false);
      animator->SetBool("Work", false);
      animator->SetBool("Put", false);
      break;
    case MovingElementState::MOVE_TO_WORK:
      animator->SetBool("Move", true);
      break;
    case MovingElementState::WORK:
      animator->SetBool("Move", true);
      animator->SetBool("Work", true);
      break;
    case MovingElementState::MOVE_TO_PUT:
      animator->SetBool("Move", false);
      animator->SetBool("Work", false);
      animator->SetBool("Put", true);
      break;
    case MovingElementState::PUT:
      animator->SetBool("Move", false);
      animator->SetBool("Work", false);
      animator->SetBool("Put", false);
      break;
    // No parameter changes here, so a worker that comes from PUT keeps all three at false.
    case MovingElementState::MOVE_TO_START:
      break;
  }
}

}  // namespace corvanta
