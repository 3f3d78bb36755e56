#pragma once
// A run's log as JSON: what a run in a child process hands back, and the file a run leaves in the
// output folder.

#include <string>

#include <nlohmann/json.hpp>

#include "balance/RunLog.h"

namespace corvanta {

nlohmann::json RunLogToJson(const RunLog& log);
// Throws nlohmann::json::exception on a document that is not a run's log.
RunLog RunLogFromJson(const nlohmann::json& json);

}  // namespace corvanta
