/*
 * Sends each reply as one line with its newline, holding a mutex for the whole line so that lines
 * from several threads do not mix. A failed write, a stalled reader or Disconnect sets `broken_`,
 * which is never cleared: later writes return at once and Connected turns false. Only the
 * destructor closes an owned descriptor, so its number stays reserved until the sink is gone.
 */
#include "driver/FdReplySink.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace corvanta {

FdReplySink::~FdReplySink() {
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

void FdReplySink::Disconnect() {
  std::lock_guard lock(mutex_);
  if (socket_ && !broken_) ::shutdown(fd_, SHUT_RDWR);
  broken_ = true;
}

void FdReplySink::WriteLine(std::string_view line) {
  Write(line);
  // Counted down even when the write failed, so Pending does not stay up for a reader that has
  // gone. The test is there because the counter is unsigned and would wrap below 0.
  if (pending_.load() > 0) --pending_;
  lastReply_ = Clock::now().time_since_epoch().count();
}

void FdReplySink::WriteNotice(std::string_view line) { Write(line); }

// The time left is worked out anew on each turn, so interrupted polls do not extend the deadline.
// It is cut to whole milliseconds: 0.4 ms counts as expired.
bool FdReplySink::WaitWritable(Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void FdReplySink::Write(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (broken_ || fd_ < 0) return;
  std::string bytes(line);
  bytes.push_back('\n');
  std::size_t done = 0;
  // The stall clock restarts whenever the reader takes some bytes.
  auto deadline = stallTimeout_ ? Clock::now() + *stallTimeout_ : Clock::time_point::max();
  while (done < bytes.size()) {
    const int flags = socket_ ? (MSG_NOSIGNAL | (stallTimeout_ ? MSG_DONTWAIT : 0)) : 0;
    ssize_t n = socket_ ? ::send(fd_, bytes.data() + done, bytes.size() - done, flags)
                        : ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && stallTimeout_) {
      if (WaitWritable(deadline)) continue;
    }
    if (n <= 0) {
      // The reader has gone (or stopped reading): further replies have nowhere to go, and a socket is
      // shut so that its connection ends.
      if (socket_) ::shutdown(fd_, SHUT_RDWR);
      broken_ = true;
      return;
    }
    done += static_cast<std::size_t>(n);
    if (stallTimeout_) deadline = Clock::now() + *stallTimeout_;
  }
}

}  // namespace corvanta
