#pragma once

namespace corvanta {

// The steps of a worker's cycle (line workers and the lift).
enum class MovingElementState { IDLE = 0, MOVE_TO_WORK = 1, WORK = 2, MOVE_TO_PUT = 3, PUT = 4, MOVE_TO_START = 5 };

const char* MovingElementStateName(MovingElementState state);

}  // namespace corvanta
