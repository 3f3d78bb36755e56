#pragma once
// The engine services the data store needs: the local clock (save dates, date defaults) and the
// log.

#include <string_view>

#include "base/DateTime.h"

namespace corvanta::detail {

DateTime LocalNow();
void LogPersistenceError(std::string_view message);
void LogPersistenceInfo(std::string_view message);

}  // namespace corvanta::detail
