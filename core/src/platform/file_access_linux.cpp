/*
 * Turns stat and statx results into one kind of status record, and opens files whose paths may be
 * too long for one system call. openAnyLength() walks such paths through folder descriptors, and
 * statAnyLength() and openParent() build on it. Callers use the descriptor from openParent() with
 * statAt() and the *at calls. Failures travel through errno, so it is saved around each close.
 */
#include "core/src/platform/file_access_linux.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/sysmacros.h>

#include <cstring>

namespace {

// A link shows up here only if the status was taken without following it, as statAt() does.
FileType typeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::regular;
  if (S_ISDIR(mode)) return FileType::folder;
  if (S_ISLNK(mode)) return FileType::link;
  return FileType::other;
}

}  // namespace

namespace linux_fs {

FsError systemError(int code) { return FsError{QString::fromLocal8Bit(std::strerror(code))}; }
FsError changedError() { return FsError{QStringLiteral("The file changed since it was listed"), true}; }

FileStatus statusOf(const struct stat& st) {
  FileStatus s;
  s.id = FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  s.type = typeOf(st.st_mode);
  s.size = static_cast<std::int64_t>(st.st_size);
  // Widened before the multiplication, so the product is computed in 64 bits; 1 s and 500 ns give
  // 1000000500.
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

FileStatus statusOf(const struct statx& sx) {
  FileStatus s;
  s.id = FileId{static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor)),
                static_cast<std::uint64_t>(sx.stx_ino)};
  s.type = typeOf(sx.stx_mode);
  s.size = static_cast<std::int64_t>(sx.stx_size);
  s.modifiedNs = static_cast<std::int64_t>(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
  s.changedNs = static_cast<std::int64_t>(sx.stx_ctime.tv_sec) * 1000000000 + sx.stx_ctime.tv_nsec;
  return s;
}

int openAnyLength(const std::string& native, int flags, mode_t mode) {
  flags |= O_CLOEXEC;
  if (native.size() < kDirectPathLimit) return ::open(native.c_str(), flags, mode);
  int dir = AT_FDCWD;
  std::string rest = native;
  while (rest.size() >= kDirectPathLimit) {
    // Finds the last slash at index 3999 or below. A 9000-byte path cut at 3990 leaves 5009 bytes;
    // a second cut at index 3989 leaves 1019, which ends the loop.
    const std::size_t cut = rest.rfind('/', kDirectPathLimit - 1);
    if (cut == std::string::npos) {
      if (dir != AT_FDCWD) ::close(dir);
      errno = ENAMETOOLONG;
      return -1;
    }
    const std::string prefix = cut == 0 ? std::string("/") : rest.substr(0, cut);
    // O_PATH needs no read permission on the folder. The caller's flags apply only to the last
    // piece, opened after the loop.
    const int next = ::openat(dir, prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int saved = errno;
    if (dir != AT_FDCWD) ::close(dir);
    errno = saved;
    if (next < 0) return -1;
    dir = next;
    rest = rest.substr(cut + 1);
  }
  // The loop has run at least once by now, so dir is a real descriptor that must be closed.
  const int fd = ::openat(dir, rest.c_str(), flags, mode);
  const int saved = errno;
  ::close(dir);
  errno = saved;
  return fd;
}

bool statAnyLength(const std::string& path, struct stat& st) {
  if (path.size() < kDirectPathLimit) return ::stat(path.c_str(), &st) == 0;
  const Fd target(openAnyLength(path, O_PATH));
  return target.fd >= 0 && ::fstat(target.fd, &st) == 0;
}

ParentAndName openParent(const std::string& native) {
  ParentAndName result;
  std::string path = native;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  std::string parent;
  if (slash == std::string::npos) {
    parent = ".";
    result.name = path;
  } else {
    parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    result.name = path.substr(slash + 1);
  }
  // "a/b/" gives folder "a" and name "b", while "/" and an empty path end up here with an empty
  // name.
  if (result.name.empty() || result.name == "." || result.name == "..") {
    errno = EINVAL;
    return result;
  }
  // The caller owns this descriptor and has to close it.
  result.dir = openAnyLength(parent, O_PATH | O_DIRECTORY);
  return result;
}

std::optional<FileStatus> statAt(int dir, const std::string& name) {
  struct stat st {};
  // On failure errno is left for the caller; checkStill() reads ENOENT as a changed file.
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return statusOf(st);
}

std::string absoluteNative(const std::string& native) {
  // A symbolic link's text is resolved from the link's own folder, so replaceWithSymbolicLink()
  // needs an absolute target.
  if (!native.empty() && native.front() == '/') return native;
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return native;
  return std::string(buffer) + "/" + native;
}

}  // namespace linux_fs
