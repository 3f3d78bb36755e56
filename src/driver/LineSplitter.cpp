/*
 * Gathers bytes across Feed calls until a newline completes a line, then hands it to the handler;
 * Finish delivers an unterminated tail.
 */
#include "driver/LineSplitter.h"

namespace corvanta {

void LineSplitter::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    std::string_view chunk = bytes.substr(0, newline);
    if (!overlong_) {
      // A line of exactly maxLine_ bytes still fits, counting a trailing "\r"; beyond that, the
      // rest is skipped up to the newline.
      if (pending_.size() + chunk.size() > maxLine_) {
        overlong_ = true;
        pending_.clear();
      } else {
        pending_.append(chunk);
      }
    }
    if (newline == std::string_view::npos) return;
    Emit();
    bytes.remove_prefix(newline + 1);
  }
}

void LineSplitter::Finish() {
  if (!pending_.empty() || overlong_) Emit();
}

void LineSplitter::Emit() {
  if (overlong_) {
    overlong_ = false;
    pending_.clear();
    onLine_(std::string(), true);
    return;
  }
  if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
  std::string line;
  // Leaves pending_ empty before the handler runs.
  line.swap(pending_);
  onLine_(std::move(line), false);
}

}  // namespace corvanta
