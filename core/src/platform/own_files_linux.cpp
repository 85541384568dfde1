#include "core/src/platform/own_files_linux.h"

#include "core/src/platform/file_access_linux.h"
#include "core/src/platform/native_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <string>

namespace linux_fs {

namespace {

// The UUID of the file system on the block device `device`, from the names
// udev keeps for it; nothing without udev or for volumes with no block device.
std::optional<std::string> blockDeviceUuid(std::uint64_t device) {
  DIR* dir = ::opendir("/dev/disk/by-uuid");
  if (!dir) return std::nullopt;
  std::optional<std::string> uuid;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISBLK(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_rdev) == device) {
      uuid = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return uuid;
}

}  // namespace

std::optional<QByteArray> volumeIdentity(const QString& path, std::uint64_t device) {
  const Fd fd(openAnyLength(toNativePath(path), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  struct statfs fs {};
  if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || static_cast<std::uint64_t>(st.st_dev) != device ||
      ::fstatfs(fd.fd, &fs) != 0) {
    return std::nullopt;
  }
  // The type and the kernel's file-system id: from the file system's UUID on
  // ext2/3/4 and btrfs (one per subvolume), from the device number on some
  // others (XFS, FAT), so there a re-plugged volume counts as another (a miss,
  // never a wrong hit). The UUID, where udev tells it, tells apart two FAT
  // cards read one after the other in the same reader.
  QByteArray identity = QByteArray::number(static_cast<qulonglong>(fs.f_type), 16) + ' ' +
                        QByteArray::number(static_cast<uint>(fs.f_fsid.__val[0]), 16) + ':' +
                        QByteArray::number(static_cast<uint>(fs.f_fsid.__val[1]), 16);
  if (const std::optional<std::string> uuid = blockDeviceUuid(device)) {
    identity += " uuid " + QByteArray::fromStdString(*uuid);
  } else if (fs.f_fsid.__val[0] == 0 && fs.f_fsid.__val[1] == 0) {
    // No id at all (some FUSE and memory file systems): the device number,
    // which is new at each mount.
    identity += " device " + QByteArray::number(static_cast<qulonglong>(device));
  }
  return identity;
}

FsResult<Done> makePrivateFolders(const QString& folder) {
  const std::string native = toNativePath(folder);
  for (std::size_t i = 1; i <= native.size(); ++i) {
    if (i != native.size() && native[i] != '/') continue;
    if (::mkdir(native.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return {std::nullopt, systemError(errno)};
  }
  struct stat st {};
  if (!statAnyLength(native, st)) return {std::nullopt, systemError(errno)};
  if (!S_ISDIR(st.st_mode)) return {std::nullopt, systemError(ENOTDIR)};
  return {Done{}, {}};
}

FsResult<bool> createPrivateFile(const QString& path) {
  const int fd = openAnyLength(toNativePath(path), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return {true, {}};
  }
  if (errno == EEXIST) return {false, {}};
  return {std::nullopt, systemError(errno)};
}

FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to) {
  const std::string source = toNativePath(from);
  const std::string target = toNativePath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {Done{}, {}};
  if (errno != EINVAL) return {std::nullopt, systemError(errno)};
  // A file system without no-replace renames: a hard link fails on a taken
  // name, then the old name goes.
  if (::link(source.c_str(), target.c_str()) != 0) return {std::nullopt, systemError(errno)};
  if (::unlink(source.c_str()) != 0) {
    const int code = errno;
    ::unlink(target.c_str());
    return {std::nullopt, systemError(code)};
  }
  return {Done{}, {}};
}

}  // namespace linux_fs
