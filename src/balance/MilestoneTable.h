#pragma once
// The lab's tables as text: the milestones of several runs side by side (time and cash of each),
// their waits, and two sets of runs compared milestone by milestone with the difference. Also the
// same data as CSV for other tools.

#include <string>
#include <vector>

#include "balance/RunLog.h"

namespace corvanta {

// "2d 03:04:05", "03:04:05"; "-" for a negative time.
std::string FormatGameTime(double seconds);
// "20", "12.3K", "4.56M", "7.89e+21".
std::string FormatCash(double value);

std::string MilestoneTable(const std::vector<RunLog>& runs);
std::string WaitsTable(const std::vector<RunLog>& runs);
// Runs of `before` and `after` are paired by strategy.
std::string CompareTable(const std::vector<RunLog>& before, const std::vector<RunLog>& after);

// strategy,key,label,time,cash,hardCash,location
std::string MilestonesCsv(const std::vector<RunLog>& runs);
// strategy,time,location,cash,incomePerSecond,hardCash,lines
std::string SamplesCsv(const std::vector<RunLog>& runs);
// strategy,start,seconds,location,linesBought,endedBy
std::string WaitsCsv(const std::vector<RunLog>& runs);

}  // namespace corvanta
