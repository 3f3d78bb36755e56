#pragma once
// Achievement progress of one location, held by the location record.

#include "persistence/DataWorker.h"

namespace corvanta {

class Achievements : public DataWorker {};

}  // namespace corvanta
