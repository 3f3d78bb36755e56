/*
 * Bridges the data store to the engine's clock and log; errors go out in red, infos in grey, both
 * as general messages.
 */
#include "persistence/PersistenceServices.h"

#include "engine/CustomDebug.h"
#include "engine/Time.h"

namespace corvanta::detail {

DateTime LocalNow() { return Time::Now(); }

void LogPersistenceError(std::string_view message) { CustomDebug::Error(message, LogColor::Red, LogType_::General); }
void LogPersistenceInfo(std::string_view message) { CustomDebug::Log(message, LogColor::Grey, LogType_::General); }

}  // namespace corvanta::detail
