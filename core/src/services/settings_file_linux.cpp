/*
 * Does the file work for settings on Linux: making the folder, reading a file up to a size limit
 * and replacing a file as a whole. A replacement is written and flushed to a neighbouring .tmp
 * file first and then renamed over the target, so a failure while writing leaves the old content
 * as it was. Errors travel up as errno values and become readable text through failure() only
 * where a QString is returned.
 */
#include "core/src/services/settings_file.h"

#include "core/src/platform/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

QString failure(const char* what, const std::string& nativePath, int error) {
  return QStringLiteral("%1 %2: %3")
      .arg(QString::fromUtf8(what), displayPath(pathFromNative(nativePath)), QString::fromLocal8Bit(std::strerror(error)));
}

// Closes on every path; reports the first error of write, fsync or close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int close() {
    const int rc = ::close(fd_);
    // The descriptor number may be reused once closed, so -1 keeps the destructor from closing it
    // a second time.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes; the next round goes on from there.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes, flushes to disk and closes; 0 or errno.
int writeDurably(const std::string& nativePath, const std::string& bytes) {
  Fd fd(::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return errno;
  // errno is copied into the return value before the destructor of fd runs its own close.
  if (!writeAll(fd.get(), bytes)) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  if (fd.close() != 0) return errno;
  return 0;
}

// Makes the rename itself durable; best effort, a failure changes nothing.
void syncFolderOf(const std::string& nativePath) {
  const std::string folder = std::filesystem::path(nativePath).parent_path().string();
  // A bare file name has an empty parent, which stands for the current folder.
  Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::optional<QString> createFolder(const QString& folder) {
  std::error_code ec;
  const std::filesystem::path native(toNativePath(folder));
  std::filesystem::create_directories(native, ec);
  if (ec) return failure("Cannot create the settings folder", native.string(), ec.value());
  if (!std::filesystem::is_directory(native, ec))
    return failure("Cannot create the settings folder", native.string(), ENOTDIR);
  return std::nullopt;
}

// An empty file gives an empty string; nullopt means the file could not be read, is no regular
// file or is larger than limit.
std::optional<std::string> readBoundedFile(const QString& path, std::size_t limit) {
  Fd fd(::open(toNativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (static_cast<std::size_t>(info.st_size) > limit) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The file may have grown since fstat.
    if (bytes.size() > limit) return std::nullopt;
  }
  return bytes;
}

bool pathExists(const QString& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link counts as existing.
  return ::lstat(toNativePath(path).c_str(), &info) == 0;
}

int renameNative(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::optional<QString> replaceFile(const QString& path, const std::string& bytes, const RenameFn& rename) {
  const std::string target = toNativePath(path);
  const std::string temporary = target + ".tmp";
  if (const int error = writeDurably(temporary, bytes)) return failure("Cannot write", temporary, error);
  if (rename(temporary, target) == 0) {
    syncFolderOf(target);
    return std::nullopt;
  }
  // The rename was refused: copy over the target instead.
  if (const int error = writeDurably(target, bytes)) return failure("Cannot write", target, error);
  // The temporary file goes only after the target is flushed, so a failed copy leaves the full
  // bytes there.
  if (::unlink(temporary.c_str()) != 0) return failure("Cannot remove", temporary, errno);
  syncFolderOf(target);
  return std::nullopt;
}
