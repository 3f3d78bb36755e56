#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace corvanta {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

FileResult Failure(std::string what, int error) { return {false, std::move(what) + ": " + Reason(error)}; }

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
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return name;
}

}  // namespace

FileResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> bytes, bool durable,
                               FileAccess access) {
  if (target.empty() || !target.has_filename()) return {false, "no file name in \"" + target.string() + "\""};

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
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return discard("cannot replace " + target.string(), errno);
  }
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
                               FileAccess access) {
  return WriteFileAtomically(target, std::as_bytes(std::span<const char>(text.data(), text.size())), durable, access);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](std::string what, int code) -> std::optional<std::string> {
    if (error) *error = std::move(what) + ": " + Reason(code);
    return std::nullopt;
  };
  FileDescriptor file(OpenRetrying(path.c_str(), O_RDONLY));
  if (!file.Valid()) return fail("cannot open " + path.string(), errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return fail("cannot inspect " + path.string(), errno);
  if (S_ISDIR(info.st_mode)) return fail("cannot read " + path.string(), EISDIR);

  std::string text;
  if (S_ISREG(info.st_mode) && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read " + path.string(), errno);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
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
