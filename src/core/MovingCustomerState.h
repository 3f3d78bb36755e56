#pragma once

namespace corvanta {

// The steps of a customer's visit to the shop tower.
enum class MovingCustomerState { MOVE_TO_SHOP = 0, SHOP_IDLE = 1, BUY = 2, GO_HOME = 3 };

const char* MovingCustomerStateName(MovingCustomerState state);

}  // namespace corvanta
