/*
 * Records analytics events as JSON, in a file when a path is given and in a bounded queue
 * otherwise. Append opens the file anew for each event, moves it aside through Rotate when the
 * next line would not fit, and closes a torn last line. Read joins the rotated and current files
 * through ReadAnalyticsLines, which passes over damaged lines. CurrentAnalyticsLog chooses between
 * file and memory on first use.
 */
#include "platform/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "base/AtomicFile.h"
#include "engine/Runtime.h"
#include "platform/DataDirectory.h"

namespace corvanta {

nlohmann::json AnalyticsEvent::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  out["time"] = time.ToIsoString();
  out["service"] = service;
  out["name"] = name;
  // Parameters that are not an object become an empty one, and an absent value becomes null, so
  // every line has the same five keys.
  out["parameters"] = parameters.is_object() ? parameters : nlohmann::json::object();
  out["value"] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  return out;
}

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::size_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes == 0 ? DefaultRotateBytes : rotateBytes) {}

bool AnalyticsLog::Append(const AnalyticsEvent& event, std::string* error) {
  nlohmann::json line = event.ToJson();
  if (file_.empty()) {
    memory_.push_back(std::move(line));
    while (memory_.size() > MemoryEvents) memory_.pop_front();
    return true;
  }
  // Texts from outside (a notification's text, an asset name) may hold anything: invalid UTF-8 is
  // replaced rather than refused, so the event is still written.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  bool rotated = false;
  // With a limit of 1000, a file of 950 bytes and a line of 60 make 1010, so the file is rotated
  // first. An empty file is not, so a line longer than the limit is still written. A file that
  // does not exist yet sets ec and skips both this and the torn-line check.
  if (!ec && size > 0 && size + text.size() > rotateBytes_) {
    if (!Rotate(error)) return false;
    rotated = true;
  }
  // A line torn by an earlier crash is closed first, so it does not swallow this one.
  bool torn = false;
  if (!ec && size > 0 && !rotated) {
    std::ifstream last(file_, std::ios::binary);
    // Only the last byte matters: anything but a line break means the last line was cut short.
    last.seekg(-1, std::ios::end);
    torn = last.get() != '\n';
  }
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (torn) out << '\n';
  if (!out) {
    if (error) *error = "cannot open " + file_.string() + ": " + std::strerror(errno);
    return false;
  }
  out << text;
  out.flush();
  if (!out) {
    if (error) *error = "cannot write " + file_.string();
    return false;
  }
  return true;
}

bool AnalyticsLog::Rotate(std::string* error) {
  std::error_code ec;
  std::filesystem::rename(file_, file_.parent_path() / RotatedFileName, ec);
  if (ec) {
    if (error) *error = "cannot rotate " + file_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::vector<nlohmann::json> ReadAnalyticsLines(std::string_view text) {
  std::vector<nlohmann::json> events;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line break; end + 1 then passes the size and stops the loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // With exceptions turned off, bad JSON gives a discarded value to test instead of a throw.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object() || !event.contains("name") || !event["name"].is_string() ||
        !event.contains("service") || !event["service"].is_string()) {
      continue;
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<nlohmann::json> AnalyticsLog::Read() const {
  if (file_.empty()) return {memory_.begin(), memory_.end()};
  std::vector<nlohmann::json> events;
  for (const std::filesystem::path& path : {file_.parent_path() / RotatedFileName, file_}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (std::optional<std::string> text = ReadWholeFile(path)) {
      std::vector<nlohmann::json> more = ReadAnalyticsLines(*text);
      events.insert(events.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
  }
  return events;
}

namespace {

struct AnalyticsLogState {
  std::unique_ptr<AnalyticsLog> log;
};

}  // namespace

AnalyticsLog& CurrentAnalyticsLog() {
  auto& state = Runtime::Current().State<AnalyticsLogState>();
  if (!state.log) {
    std::filesystem::path file;
    // Without a directory, or when File gives no path, file stays empty and the log keeps to
    // memory.
    if (const DataDirectory* directory = DataDirectory::Current()) file = directory->File(AnalyticsLog::FileName).value_or(file);
    state.log = std::make_unique<AnalyticsLog>(file);
  }
  return *state.log;
}

void SetCurrentAnalyticsLog(std::unique_ptr<AnalyticsLog> log) { Runtime::Current().State<AnalyticsLogState>().log = std::move(log); }

}  // namespace corvanta
