#pragma once
// Booster state of one location (active flags and end times), held by the location record.

#include "persistence/DataWorker.h"

namespace corvanta {

class Boosters : public DataWorker {};

}  // namespace corvanta
