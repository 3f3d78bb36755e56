/*
 * Keeps log lines in a ring. Add appends until capacity_ is reached, then overwrites the oldest
 * slot at head_, so readers start at head_ and wrap round.
 */
#include "engine/LogBuffer.h"

#include <utility>

namespace corvanta {

void LogBuffer::Add(LogLevel level, std::string line, std::int64_t frame) {
  LogEntry entry{nextSequence_++, level, frame, std::move(line)};
  if (ring_.size() < capacity_) {
    ring_.push_back(std::move(entry));
    size_ = ring_.size();
    return;
  }
  ring_[head_] = std::move(entry);
  head_ = (head_ + 1) % capacity_;
}

std::vector<LogEntry> LogBuffer::Entries(std::size_t max) const {
  std::vector<LogEntry> out;
  const std::size_t take = (max == 0 || max > size_) ? size_ : max;
  out.reserve(take);
  // With capacity 3 and five lines the ring holds 4, 5, 3 and head_ is 2; Entries(2) reads slots 0
  // and 1.
  for (std::size_t i = size_ - take; i < size_; ++i) out.push_back(ring_[(head_ + i) % ring_.size()]);
  return out;
}

std::vector<LogEntry> LogBuffer::EntriesAfter(std::uint64_t sequence) const {
  std::vector<LogEntry> out;
  for (std::size_t i = 0; i < size_; ++i) {
    const LogEntry& e = ring_[(head_ + i) % ring_.size()];
    if (e.sequence > sequence) out.push_back(e);
  }
  return out;
}

void LogBuffer::SetCapacity(std::size_t capacity) {
  if (capacity == 0) capacity = 1;
  std::vector<LogEntry> kept = Entries(capacity);
  // Laying the kept lines out oldest first lets head_ restart at 0 and later appends stay in
  // order.
  ring_ = std::move(kept);
  size_ = ring_.size();
  head_ = 0;
  capacity_ = capacity;
}

// nextSequence_ runs on, so a reader's last sequence number stays valid for EntriesAfter.
void LogBuffer::Clear() {
  ring_.clear();
  size_ = 0;
  head_ = 0;
}

}  // namespace corvanta
