#include "base/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace corvanta {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

FileResult Failure(std::string what, int error) { return {false, std::move(what) + ": " + Reason(error), error}; }

constexpr std::string_view TemporaryMark = ".tmp-";

// Closes on every path out; an error of the close itself is read through Close().
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int WriteAll(int fd, const std::byte* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncRetrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = target;
  name += std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return name;
}

// Puts `temporary` in place of `target`; the file it replaces, if any, becomes `previous`. The
// target is never missing: the two are exchanged in one step, then the old one is renamed.
int ReplaceKeepingPrevious(const std::filesystem::path& temporary, const std::filesystem::path& target,
                           const std::filesystem::path& previous) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    // `temporary` now names the old file.
    if (::rename(temporary.c_str(), previous.c_str()) != 0) ::unlink(temporary.c_str());
    return 0;
  }
  if (errno == ENOENT) return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // No exchange on this file system: a second name for the old file first, then the replacement.
  const std::filesystem::path link = TemporaryNameFor(previous);
  if (::link(target.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), previous.c_str()) != 0) {
    ::unlink(link.c_str());
  }
  return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

FileResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes, bool durable,
                               FileAccess access, const std::filesystem::path& keepPreviousAs) {
  if (target.empty() || !target.has_filename()) return {false, "no file name in \"" + target.string() + "\"", EINVAL};

  // A fresh name that nobody else holds (O_EXCL), in the target's folder so the rename stays on one
  // file system and is atomic.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(target);
    fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure("cannot create " + temporary.string(), errno);

  FileDescriptor file(fd);
  auto discard = [&](std::string what, int error) {
    if (file.Valid()) file.Close();
    ::unlink(temporary.c_str());
    return Failure(std::move(what), error);
  };
  if (int error = WriteAll(file.Get(), bytes.data(), bytes.size()); error != 0) {
    return discard("cannot write " + temporary.string(), error);
  }
  if (durable) {
    if (int error = SyncRetrying(file.Get()); error != 0) return discard("cannot flush " + temporary.string(), error);
  }
  if (int error = file.Close(); error != 0) return discard("cannot close " + temporary.string(), error);
  const int replaced = keepPreviousAs.empty() ? (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno)
                                              : ReplaceKeepingPrevious(temporary, target, keepPreviousAs);
  if (replaced != 0) return discard("cannot replace " + target.string(), replaced);
  if (durable) {
    // The rename is only on disk once the folder's entry is.
    const std::filesystem::path folder = FolderOf(target);
    FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (!dir.Valid()) return Failure("written, but cannot open the folder " + folder.string() + " to flush it", errno);
    if (int error = SyncRetrying(dir.Get()); error != 0 && error != EINVAL) {
      return Failure("written, but cannot flush the folder " + folder.string(), error);
    }
  }
  return {true, {}};
}

FileResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text, bool durable,
                               FileAccess access, const std::filesystem::path& keepPreviousAs) {
  return WriteFileAtomically(target, std::as_bytes(std::span<const char>(text.data(), text.size())), durable, access,
                             keepPreviousAs);
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead result;
  auto fail = [&](ReadFailure kind, std::string what) {
    result.failure = kind;
    result.error = std::move(what);
    return std::move(result);
  };
  // Non-blocking, so a FIFO opens at once (instead of waiting for a writer) and is turned away below.
  FileDescriptor file(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (!file.Valid()) {
    const int error = errno;
    // A folder missing on the way (or a file in place of one) leaves nothing at the path either.
    const ReadFailure kind = (error == ENOENT || error == ENOTDIR) ? ReadFailure::missing
                             : (error == EACCES || error == EPERM) ? ReadFailure::notPermitted
                                                                   : ReadFailure::other;
    return fail(kind, "cannot open " + path.string() + ": " + Reason(error));
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return fail(ReadFailure::other, "cannot inspect " + path.string() + ": " + Reason(errno));
  if (!S_ISREG(info.st_mode)) {
    const char* what = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISCHR(info.st_mode)  ? "a character device"
                       : S_ISBLK(info.st_mode)  ? "a block device"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "not a file";
    return fail(ReadFailure::notRegular, path.string() + " is " + what + ", not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return fail(ReadFailure::tooLarge, path.string() + " holds " + std::to_string(info.st_size) +
                                           " bytes, more than the limit of " + std::to_string(maxBytes));
  }

  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::other, "cannot read " + path.string() + ": " + Reason(errno));
    }
    if (n == 0) break;
    // A file that grows while it is read still stops at the limit.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      return fail(ReadFailure::tooLarge, path.string() + " grew past the limit of " + std::to_string(maxBytes) +
                                             " bytes while it was read");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  result.bytes = std::move(text);
  return result;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes) {
  FileRead read = ReadRegularFile(path, maxBytes);
  if (!read.bytes && error) *error = std::move(read.error);
  return std::move(read.bytes);
}

std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> removed;
  const std::string prefix = target.filename().string() + std::string(TemporaryMark);
  std::error_code ec;
  std::filesystem::directory_iterator it(FolderOf(target), ec);
  if (ec) return removed;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // Ours are "<name>.tmp-<pid>-<n>"; anything else with a similar name is not ours to remove.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos) {
      continue;
    }
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    // A process that still runs may be writing it right now.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
  }
  return removed;
}

std::optional<std::filesystem::path> KeepDamagedFileAside(const std::filesystem::path& path, std::string_view stamp) {
  // The stamp names a file next to the damaged one; a separator in it must not lead elsewhere.
  std::string safeStamp(stamp);
  for (char& c : safeStamp) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  const std::string base = path.filename().string() + ".damaged-" + safeStamp;
  for (int n = 0; n < 10000; ++n) {
    std::filesystem::path candidate = path.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
    // link() never replaces an existing file, so an earlier copy kept aside is never overwritten.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        ::unlink(candidate.c_str());
        return std::nullopt;
      }
      return candidate;
    }
    if (errno == EEXIST) continue;
    // No hard links here (some file systems): rename after checking that the name is free.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
    std::filesystem::rename(path, candidate, ec);
    if (ec) return std::nullopt;
    return candidate;
  }
  return std::nullopt;
}

}  // namespace corvanta
