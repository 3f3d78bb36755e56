#pragma once
// The last lines logged in a runtime, with their level, for the driver's getLog.
// A Runtime slot: Runtime::Current().State<LogBuffer>().

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvanta {

enum class LogLevel { Info = 0, Error = 1 };

struct LogEntry {
  std::uint64_t sequence = 0;  // 1 for the first line ever logged in this runtime
  LogLevel level = LogLevel::Info;
  std::int64_t frame = 0;  // engine frame when logged (0 before the first frame)
  std::string line;
};

class LogBuffer {
 public:
  static constexpr std::size_t DefaultCapacity = 2000;

  LogBuffer() = default;
  explicit LogBuffer(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Add(LogLevel level, std::string line, std::int64_t frame = 0);
  // Oldest first; at most `max` most recent lines (0 = all kept).
  std::vector<LogEntry> Entries(std::size_t max = 0) const;
  // Lines logged after the given sequence number, oldest first.
  std::vector<LogEntry> EntriesAfter(std::uint64_t sequence) const;
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  std::uint64_t LastSequence() const { return nextSequence_ - 1; }
  void SetCapacity(std::size_t capacity);
  void Clear();

 private:
  std::vector<LogEntry> ring_;
  std::size_t capacity_ = DefaultCapacity;
  std::size_t head_ = 0;  // index of the oldest entry once the ring is full
  std::size_t size_ = 0;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace corvanta
