#include "driver/FdReplySink.h"

#include <cerrno>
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
  std::lock_guard lock(mutex_);
  if (broken_ || fd_ < 0) return;
  std::string bytes(line);
  bytes.push_back('\n');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = socket_ ? ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                        : ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reader has gone; further replies have nowhere to go.
      broken_ = true;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace corvanta
