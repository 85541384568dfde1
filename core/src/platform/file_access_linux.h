#pragma once
// The Linux door's own helpers, shared by its source files: descriptors that
// close themselves, status records from stat(2), and opening by paths of any
// length relative to folder descriptors. Not for use outside the platform.
#include "core/src/platform/file_system.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace linux_fs {

// Paths at least this long are opened step by step relative to folder
// descriptors; one system call cannot take more than PATH_MAX bytes.
constexpr std::size_t kDirectPathLimit = 4000;

FsError systemError(int code);
FsError changedError();

// Closes a descriptor once, keeping errno intact for the caller.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
    }
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

FileStatus statusOf(const struct stat& st);
// The same from statx(2): the device number as stat(2) gives it.
FileStatus statusOf(const struct statx& sx);

// open(2) for a path of any length: long paths are opened relative to
// descriptors of prefixes that each fit into one call.
int openAnyLength(const std::string& native, int flags, mode_t mode = 0);

// stat(2), following links, for a path of any length.
bool statAnyLength(const std::string& path, struct stat& st);

// A path split into its folder (opened) and its last name, so that the name
// can be checked and acted on with the *at calls in one place.
struct ParentAndName {
  int dir = -1;
  std::string name;
};

// dir < 0 with errno set when the folder cannot be opened or the name is
// empty, "." or "..".
ParentAndName openParent(const std::string& native);

// The status of `name` in the folder `dir`, not following a final link.
std::optional<FileStatus> statAt(int dir, const std::string& name);

// `native` made absolute against the current folder.
std::string absoluteNative(const std::string& native);

}  // namespace linux_fs
