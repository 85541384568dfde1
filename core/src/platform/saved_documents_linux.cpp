/*
 * Saves a document by writing its bytes to a new file beside the target, flushing that file and
 * renaming it over the target, so whoever opens the path finds either the old content or the
 * complete new one. The target stays untouched until the rename. A failure after the temporary
 * file exists unlinks it and returns the system's error.
 */
#include "core/src/platform/saved_documents_linux.h"

#include "core/src/platform/file_access_linux.h"
#include "core/src/platform/native_path.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace linux_fs {
namespace {

// A name beside the target that nothing else uses: made with O_EXCL, so a
// file or link already there is never written through.
int createTemporaryBeside(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0666 less the umask: the permissions any new file of the user gets.
    const int fd = openAnyLength(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a taken name is worth another try; any other error goes back at once, with errno still
    // set for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FsResult<Done> saveDocument(const QString& path, const std::string& bytes) {
  const std::string target = toNativePath(path);
  std::string temporary;
  const int fd = createTemporaryBeside(target, temporary);
  if (fd < 0) return {std::nullopt, systemError(errno)};
  struct stat existing {};
  // lstat does not follow links, so a symbolic link at the target lends no permissions and is
  // itself replaced by the rename.
  const bool replacing = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const bool saved = writeAll(fd, bytes) && (!replacing || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
                     ::fsync(fd) == 0;
  // Kept here because close may overwrite errno.
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!saved || !closed) {
    const int code = saved ? errno : writeError;
    ::unlink(temporary.c_str());
    return {std::nullopt, systemError(code)};
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return {std::nullopt, systemError(code)};
  }
  return {Done{}, {}};
}

}  // namespace linux_fs
