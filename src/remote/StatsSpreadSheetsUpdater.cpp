/*
 * Downloads the sheet of line names and writes them into the line assets. Start builds the
 * address, LoadNames sends the request, and OnAnswer either records the error or passes the text
 * to ParseLinesNames and raises the change event. A non-zero request_ means that an answer is
 * pending, and both a new load and OnDestroy cancel by it.
 */
#include "remote/StatsSpreadSheetsUpdater.h"

#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "platform/DeviceInfo.h"
#include "platform/OnlineServices.h"
#include "remote/CsvTable.h"
#include "remote/ILineNames.h"

namespace corvanta {

namespace {
// A names sheet is a few kilobytes; anything far larger is not one.
constexpr std::size_t MaxSheetBytes = 1u << 20;
}  // namespace

std::size_t StatsSpreadSheetsUpdater::ParseLinesNames(std::string_view names, const std::vector<ILineNames*>& stats) {
  const std::vector<CsvRow> rows = ParseCsv(names);
  std::size_t changed = 0;
  // Rows and assets are paired by index with no header row skipped, so the sheet's first row names
  // asset 0. A short row or null asset is passed over without shifting the later pairs.
  for (std::size_t i = 0; i < rows.size() && i < stats.size(); ++i) {
    if (rows[i].size() < 2 || stats[i] == nullptr) continue;
    stats[i]->SetLineNameAndAlias(rows[i][0], rows[i][1]);
    ++changed;
  }
  return changed;
}

void StatsSpreadSheetsUpdater::Start() {
  const SpreadsheetSettings& sheet = CurrentOnlineServiceSettings().spreadsheet;
  if (!sheet.Configured()) {
    CustomDebug::Log("Line names: no spreadsheet document is set; the lines keep their designed names", LogColor::Grey,
                     LogType_::General);
    return;
  }
  LoadNames(sheet.SheetUrl(SheetName));
}

void StatsSpreadSheetsUpdater::LoadNames(const std::string& url) {
  // Only one request is kept at a time, so an older answer cannot overwrite the names of a newer
  // one.
  if (request_ != 0) CurrentHttpClient().Cancel(request_);
  HttpRequest request;
  request.url = url;
  request.timeout = CurrentOnlineServiceSettings().spreadsheet.timeout;
  request.maxResponseBytes = MaxSheetBytes;
  // The callback holds `this`, which is why OnDestroy has to cancel a request still pending.
  request_ = CurrentHttpClient().Send(std::move(request), [this, url](const HttpResponse& response) { OnAnswer(url, response); });
}

void StatsSpreadSheetsUpdater::OnAnswer(const std::string& url, const HttpResponse& response) {
  // Reset first, so IsLoading is already false when listeners of the event run, and a listener may
  // start another load.
  request_ = 0;
  if (!response.Success()) {
    lastError_ = response.Answered() ? "HTTP error " + std::to_string(response.status)
                                     : std::string(HttpFailureName(response.failure)) +
                                           (response.failureMessage.empty() ? "" : ": " + response.failureMessage);
    const NetworkReachability reachability = DeviceInfo::InternetReachability();
    CustomDebug::Error(url + "\nNetwork Error: " + lastError_);
    CustomDebug::Error("Network reachability: " + std::string(NetworkReachabilityName(reachability)));
    CustomDebug::Error(std::string("Without network: ") +
                       (reachability == NetworkReachability::Unreachable ? "True" : "False"));
    return;
  }
  lastError_.clear();
  applied_ = ParseLinesNames(response.body, lineStats);
  CustomDebug::Log("Line names: " + std::to_string(applied_) + " lines named from the sheet", LogColor::Green,
                   LogType_::General);
  // Raised after every successful answer, even when no row could be applied.
  OnLinesNamesChangedEvent.Raise();
}

void StatsSpreadSheetsUpdater::OnDestroy() {
  if (request_ != 0) CurrentHttpClient().Cancel(request_);
  request_ = 0;
}

void StatsSpreadSheetsUpdater::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("loading", IsLoading());
  sink.Set("applied", applied_);
  sink.Set("lastError", lastError_);
}

}  // namespace corvanta
