#pragma once
// Where the local stand-ins of the analytics services put what the game reports: one JSON object a
// line in "analytics.log" of the data directory,
//
//   {"time":"2024-01-01T12:00:03","service":"appEvents","name":"Line Buy 2","parameters":{...},"value":null}
//
// appended as each event is sent, so nothing is lost when the game stops. When the file would grow
// past its size limit it is renamed "analytics.log.1" (replacing the older one) and a new one is
// started. A game without a data directory keeps the events in memory.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"

namespace corvanta {

struct AnalyticsEvent {
  DateTime time;
  std::string service;
  std::string name;
  nlohmann::json parameters = nlohmann::json::object();  // name -> text or number
  std::optional<double> value;                            // a value to sum, when the event has one

  nlohmann::json ToJson() const;
};

class AnalyticsLog {
 public:
  static constexpr const char* FileName = "analytics.log";
  static constexpr const char* RotatedFileName = "analytics.log.1";
  static constexpr std::size_t DefaultRotateBytes = 1u << 20;
  static constexpr std::size_t MemoryEvents = 10000;

  // `file` empty: in memory only.
  explicit AnalyticsLog(std::filesystem::path file = {}, std::size_t rotateBytes = DefaultRotateBytes);

  // False with the reason when the line could not be written (the event is still kept in memory).
  bool Append(const AnalyticsEvent& event, std::string* error = nullptr);

  // The events on record, oldest first: the rotated file's, then the current file's (or those in
  // memory). Lines that are not event objects (a damaged file) are skipped.
  std::vector<nlohmann::json> Read() const;

  const std::filesystem::path& File() const { return file_; }
  std::size_t RotateBytes() const { return rotateBytes_; }

 private:
  bool Rotate(std::string* error);
  std::filesystem::path file_;
  std::size_t rotateBytes_;
  std::deque<nlohmann::json> memory_;
};

// Reads the event objects of a log text (one a line; anything else is skipped).
std::vector<nlohmann::json> ReadAnalyticsLines(std::string_view text);

// The current runtime's log: "analytics.log" in the data directory when the game has one, else in
// memory. Made on first use.
AnalyticsLog& CurrentAnalyticsLog();
void SetCurrentAnalyticsLog(std::unique_ptr<AnalyticsLog> log);

}  // namespace corvanta
