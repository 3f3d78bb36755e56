#pragma once
// Line names without a new build: when it starts, the component downloads the sheet "Names" of the
// published spreadsheet (its service and document are settings) as comma-separated text and gives
// row i's first two fields to line asset i as its name and alias. Everything else about the lines
// stays as designed; nothing is saved. A failure (no network, an HTTP error, a time-out) is logged
// and leaves the designed names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "platform/HttpClient.h"

namespace corvanta {

class ILineNames;

class StatsSpreadSheetsUpdater : public Component {
 public:
  static constexpr const char* SheetName = "Names";

  // Line balance assets in line order; row i of the sheet belongs to entry i.
  std::vector<ILineNames*> lineStats;

  // Raised after a sheet has been applied (the line views show the new names).
  Event<> OnLinesNamesChangedEvent;

  // Gives each entry of `stats` the first two fields of the row with its index; a row with fewer
  // fields, and every entry past the last row, keeps its names. Returns how many entries changed.
  static std::size_t ParseLinesNames(std::string_view names, const std::vector<ILineNames*>& stats);

  // Requests `url` and applies the answer when it arrives.
  void LoadNames(const std::string& url);
  bool IsLoading() const { return request_ != 0; }
  std::size_t AppliedCount() const { return applied_; }
  const std::string& LastError() const { return lastError_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAnswer(const std::string& url, const HttpResponse& response);

  HttpClient::RequestId request_ = 0;
  std::size_t applied_ = 0;
  std::string lastError_;
};

}  // namespace corvanta
