#include "core/src/platform/file_links_linux.h"

#include "core/src/platform/file_access_linux.h"
#include "core/src/platform/native_path.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace linux_fs {
namespace {

constexpr int kTempNameAttempts = 100;
// The most one dedupe call is asked to share; file systems cap a call at
// 16 MiB anyway, and smaller calls keep each kernel comparison short.
constexpr std::int64_t kDedupeChunk = 16 * 1024 * 1024;

FsResult<Done> failure(const FsError& error) { return {std::nullopt, error}; }
FsResult<Done> done() { return {Done{}, {}}; }

// The same file, same size, same modification time. A rename moves the
// change time, so a file just renamed by us is recognised without it.
bool sameFileAndContentTime(const FileStatus& a, const FileStatus& b) {
  return a.id == b.id && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

// A name no one else uses in the copy's folder: short, so that it fits even
// beside a name of the maximal length, and unique per process and call.
std::string temporaryName() {
  static std::atomic<unsigned> counter{0};
  return ".sorvinde-link-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Whether `path` still has the status `expected`; the error to give if not.
std::optional<FsError> checkStill(const QString& path, const FileStatus& expected) {
  const ParentAndName at = openParent(toNativePath(path));
  if (at.dir < 0) return systemError(errno);
  const Fd parent(at.dir);
  const std::optional<FileStatus> now = statAt(parent.fd, at.name);
  if (!now) return errno == ENOENT ? changedError() : systemError(errno);
  if (!now->sameContentStamp(expected)) return changedError();
  return std::nullopt;
}

// Makes a link with `make` under a temporary name beside the copy, checks
// that it is what `isWanted` expects, and swaps it with the copy in one
// rename; the copy, now under the temporary name, is then removed. Anything
// that fails before the swap leaves the copy where it was.
FsResult<Done> replaceByLink(const QString& path, const FileStatus& expected,
                             const std::function<int(int dir, const std::string& name)>& make,
                             const std::function<bool(const FileStatus&)>& isWanted) {
  const ParentAndName at = openParent(toNativePath(path));
  if (at.dir < 0) return failure(systemError(errno));
  const Fd parent(at.dir);
  const std::optional<FileStatus> now = statAt(parent.fd, at.name);
  if (!now) return failure(errno == ENOENT ? changedError() : systemError(errno));
  if (!now->sameContentStamp(expected)) return failure(changedError());

  std::string temp;
  for (int attempt = 0;; ++attempt) {
    if (attempt == kTempNameAttempts) return failure(systemError(EEXIST));
    temp = temporaryName();
    if (make(parent.fd, temp) == 0) break;
    if (errno != EEXIST) return failure(errno == EXDEV ? FsError{crossFileSystemLinkReason()} : systemError(errno));
  }
  const auto dropTemp = [&] { ::unlinkat(parent.fd, temp.c_str(), 0); };
  // The target may have been swapped for another file between its check and
  // the link.
  const std::optional<FileStatus> made = statAt(parent.fd, temp);
  if (!made || !isWanted(*made)) {
    dropTemp();
    return failure(changedError());
  }

  if (::renameat2(parent.fd, temp.c_str(), parent.fd, at.name.c_str(), RENAME_EXCHANGE) == 0) {
    // What was swapped out must be the copy; anything else goes back.
    const std::optional<FileStatus> old = statAt(parent.fd, temp);
    if (old && sameFileAndContentTime(*old, expected)) {
      dropTemp();
      return done();
    }
    if (::renameat2(parent.fd, temp.c_str(), parent.fd, at.name.c_str(), RENAME_EXCHANGE) == 0) dropTemp();
    return failure(changedError());
  }
  if (errno != EINVAL) {
    const int code = errno;
    dropTemp();
    return failure(systemError(code));
  }
  // A file system without exchanging renames: the last look, then a plain one.
  const std::optional<FileStatus> last = statAt(parent.fd, at.name);
  if (!last || !last->sameContentStamp(expected)) {
    dropTemp();
    return failure(changedError());
  }
  if (::renameat(parent.fd, temp.c_str(), parent.fd, at.name.c_str()) != 0) {
    const int code = errno;
    dropTemp();
    return failure(systemError(code));
  }
  return done();
}

// A copy that is already the target's file needs nothing, if both are
// still as expected.
std::optional<FsResult<Done>> alreadyOneFile(const QString& path, const FileStatus& expected, const QString& target,
                                             const FileStatus& targetExpected) {
  if (!(expected.id == targetExpected.id)) return std::nullopt;
  if (const std::optional<FsError> error = checkStill(path, expected)) return failure(*error);
  if (const std::optional<FsError> error = checkStill(target, targetExpected)) return failure(*error);
  return done();
}

// Opens a regular file for reading, only if it is still `expected`.
FsResult<int> openExpected(const QString& path, const FileStatus& expected) {
  const int fd = openAnyLength(toNativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return {std::nullopt, errno == ENOENT ? changedError() : systemError(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !statusOf(st).sameContentStamp(expected)) {
    ::close(fd);
    return {std::nullopt, changedError()};
  }
  return {fd, {}};
}

// The reason for a dedupe call's error code.
FsError dedupeError(int code) {
  switch (code) {
    case EOPNOTSUPP:
    case EINVAL:
    case ENOTTY:
    case ENOSYS:
      return FsError{noSharedExtentsReason()};
    case EXDEV:
      return FsError{crossFileSystemLinkReason()};
    default:
      return systemError(code);
  }
}

}  // namespace

FsResult<Done> replaceWithHardLink(const QString& path, const FileStatus& expected, const QString& target,
                                   const FileStatus& targetExpected) {
  if (auto same = alreadyOneFile(path, expected, target, targetExpected)) return *same;
  if (expected.id.device != targetExpected.id.device) return failure(FsError{crossFileSystemLinkReason()});
  const ParentAndName from = openParent(toNativePath(target));
  if (from.dir < 0) return failure(systemError(errno));
  const Fd fromParent(from.dir);
  const std::optional<FileStatus> targetNow = statAt(fromParent.fd, from.name);
  if (!targetNow || !targetNow->sameContentStamp(targetExpected)) return failure(changedError());
  return replaceByLink(
      path, expected,
      [&](int dir, const std::string& name) { return ::linkat(fromParent.fd, from.name.c_str(), dir, name.c_str(), 0); },
      [&](const FileStatus& made) { return made.id == targetExpected.id; });
}

FsResult<Done> replaceWithSymbolicLink(const QString& path, const FileStatus& expected, const QString& target,
                                       const FileStatus& targetExpected) {
  if (auto same = alreadyOneFile(path, expected, target, targetExpected)) return *same;
  if (const std::optional<FsError> error = checkStill(target, targetExpected)) return failure(*error);
  const std::string text = absoluteNative(toNativePath(target));
  return replaceByLink(
      path, expected, [&](int dir, const std::string& name) { return ::symlinkat(text.c_str(), dir, name.c_str()); },
      [](const FileStatus& made) { return made.type == FileType::link; });
}

FsResult<Done> shareExtents(const QString& path, const FileStatus& expected, const QString& target,
                            const FileStatus& targetExpected) {
  if (auto same = alreadyOneFile(path, expected, target, targetExpected)) return *same;
  const FsResult<int> source = openExpected(target, targetExpected);
  if (!source.ok()) return failure(source.error);
  const Fd sourceFd(*source.value);
  // Read-only is enough: the kernel lets the file's owner (and whoever may
  // write it) share its extents, and nothing here ever writes a byte.
  const FsResult<int> copy = openExpected(path, expected);
  if (!copy.ok()) return failure(copy.error);
  const Fd copyFd(*copy.value);
  if (expected.size != targetExpected.size) return failure(changedError());

  // One range and the one copy it is compared with, as the call lays them out.
  alignas(file_dedupe_range) unsigned char buffer[sizeof(file_dedupe_range) + sizeof(file_dedupe_range_info)];
  auto* range = reinterpret_cast<file_dedupe_range*>(buffer);
  for (std::int64_t offset = 0; offset < expected.size;) {
    std::memset(buffer, 0, sizeof buffer);
    range->src_offset = static_cast<__u64>(offset);
    range->src_length = static_cast<__u64>(std::min(kDedupeChunk, expected.size - offset));
    range->dest_count = 1;
    file_dedupe_range_info& info = range->info[0];
    info.dest_fd = copyFd.fd;
    info.dest_offset = static_cast<__u64>(offset);
    if (::ioctl(sourceFd.fd, FIDEDUPERANGE, range) != 0) {
      if (errno == EINTR) continue;
      return failure(dedupeError(errno));
    }
    if (info.status == FILE_DEDUPE_RANGE_DIFFERS) {
      return failure(FsError{QStringLiteral("The contents differ from the original's"), true});
    }
    if (info.status < 0) return failure(dedupeError(-info.status));
    if (info.bytes_deduped == 0) return failure(FsError{noSharedExtentsReason()});
    offset += static_cast<std::int64_t>(info.bytes_deduped);
  }
  return done();
}

}  // namespace linux_fs
