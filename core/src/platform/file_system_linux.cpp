#include "core/src/platform/file_system.h"

#include "core/src/platform/file_access_linux.h"
#include "core/src/platform/file_links_linux.h"
#include "core/src/platform/native_path.h"
#include "core/src/platform/own_files_linux.h"
#include "core/src/platform/saved_documents_linux.h"

#include <QByteArray>
#include <QDateTime>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace linux_fs;

constexpr int kTrashNameAttempts = 1000;
constexpr std::string_view kTrashInfoSuffix = ".trashinfo";
// The longest name a file may take in the trash: its info file's name, this
// plus the suffix, must still fit the 255 bytes a name may have.
constexpr std::size_t kLongestTrashName = 255 - kTrashInfoSuffix.size();
// An ending longer than this is part of the name, not its type.
constexpr std::size_t kLongestExtension = 32;

// Where a UTF-8 text may be cut at or before `at`: never inside a character.
std::size_t characterBoundary(const std::string& text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) --at;
  return at;
}

// The name the file `name` takes in the trash on the `attempt`-th try: its
// own, then numbered (".2", ".3", ...). A name too long for its info file is
// cut short and numbered before its extension, which stays where it fits
// ("long…~1.jpg"); the info file keeps the whole original path.
std::string trashName(const std::string& name, int attempt) {
  const std::string number = attempt == 1 ? std::string() : "." + std::to_string(attempt);
  if (name.size() + number.size() <= kLongestTrashName) return name + number;
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension;
  const std::string extension = hasExtension ? name.substr(dot) : std::string();
  const std::string tag = "~" + std::to_string(attempt);
  const std::size_t keep = characterBoundary(name, kLongestTrashName - extension.size() - tag.size());
  return name.substr(0, keep) + tag + extension;
}

// Room for a few hundred entries per getdents64 call.
constexpr std::size_t kListingBufferBytes = 32768;
// What a listing needs of each entry; the rest is never asked of the kernel.
constexpr unsigned kListedFields = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_NLINK;

// Links and special files are never compared or entered: the folder's own
// word on their type is all a listing needs, and saves a status call each.
// Nothing for files and folders, and for file systems that do not say.
std::optional<FileStatus> typeOnlyStatus(unsigned char type, dev_t device, ino64_t inode) {
  if (type != DT_LNK && type != DT_FIFO && type != DT_SOCK && type != DT_CHR && type != DT_BLK) return std::nullopt;
  FileStatus status;
  status.id = FileId{static_cast<std::uint64_t>(device), static_cast<std::uint64_t>(inode)};
  status.type = type == DT_LNK ? FileType::link : FileType::other;
  return status;
}

bool isPseudoFileSystemType(long type) {
  // File systems that describe the kernel, not the user's files.
  static constexpr std::array<long, 18> kPseudo = {
      PROC_SUPER_MAGIC, SYSFS_MAGIC,      CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC,
      TRACEFS_MAGIC,    SECURITYFS_MAGIC, PSTOREFS_MAGIC,     BPF_FS_MAGIC,        DEVPTS_SUPER_MAGIC,
      0x62656570 /* configfs */, EFIVARFS_MAGIC, 0x65735543 /* fusectl */, HUGETLBFS_MAGIC,
      0x19800202 /* mqueue */,   BINFMTFS_MAGIC, SELINUX_MAGIC, 0x0187 /* autofs */};
  for (const long magic : kPseudo) {
    if (type == magic) return true;
  }
  return false;
}

// The names of a file's extended attributes, in name order; an empty list
// where the file system keeps none.
std::optional<std::vector<std::string>> attributeNames(const std::string& path) {
  for (;;) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ::listxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    std::sort(names.begin(), names.end());
    return names;
  }
}

std::optional<QByteArray> attributeValue(const std::string& path, const std::string& name) {
  for (;;) {
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    QByteArray value(static_cast<qsizetype>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    value.truncate(got);
    return value;
  }
}

std::string dataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.local/share";
}

// mkdir -p for the few folders of a trash; existing folders are fine.
bool makeFolders(const std::string& path, mode_t mode) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// A trash folder we may use: a real folder (not a link) owned by us.
bool isOwnFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

std::string parentText(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// The kernel's id of the mount that holds `path` (following links), or
// nothing where the kernel does not tell. Bind mounts of one file system share
// the device number but not the mount id, and a rename between them fails.
std::optional<std::uint64_t> mountIdOf(const std::string& path) {
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID)) return std::nullopt;
  return sx.stx_mnt_id;
}

// The top folder of the mount that holds `folder`: the last ancestor on the
// same device and, where known, the same mount.
std::string mountTopOf(const std::string& folder, std::uint64_t device) {
  const std::optional<std::uint64_t> mount = mountIdOf(folder);
  std::string top = folder;
  while (top != "/") {
    const std::string up = parentText(top);
    struct stat st {};
    if (!statAnyLength(up, st) || static_cast<std::uint64_t>(st.st_dev) != device) break;
    if (mount && mountIdOf(up) != mount) break;
    top = up;
  }
  return top;
}

struct TrashPlace {
  std::string folder;         // holds files/ and info/
  std::string infoPathPrefix;  // "" for the home trash; else the mount top
};

// The nearest existing folder on the way to `path`.
std::optional<std::string> nearestExisting(std::string path) {
  for (;;) {
    struct stat st {};
    if (statAnyLength(path, st)) return path;
    if (path == "/" || path.empty()) return std::nullopt;
    path = parentText(path);
  }
}

// Whether the home trash at `home` can take files from `parent` on `device`
// by a rename: same device and, where the kernel tells, the same mount.
bool homeTrashReaches(const std::string& home, const std::string& parent, std::uint64_t device) {
  const std::optional<std::string> near = nearestExisting(home);
  struct stat st {};
  if (!near || !statAnyLength(*near, st) || static_cast<std::uint64_t>(st.st_dev) != device) return false;
  const std::optional<std::uint64_t> homeMount = mountIdOf(*near);
  const std::optional<std::uint64_t> fileMount = mountIdOf(parent);
  return !homeMount || !fileMount || homeMount == fileMount;
}

// The freedesktop trash for a file on `device` whose folder is `parent`: the
// home trash for the home volume, else the trash at the top of its mount (a
// bind mount of the home volume counts as another volume: its top is the
// bind mount's root).
std::optional<TrashPlace> trashFor(const std::string& parent, std::uint64_t device, FsError& error) {
  const std::string home = dataHome();
  if (home.size() > 1 && homeTrashReaches(home, parent, device)) {
    if (makeFolders(home + "/Trash", 0700)) return TrashPlace{home + "/Trash", ""};
    error = systemError(errno);
    return std::nullopt;
  }
  const std::string top = mountTopOf(parent, device);
  const std::string topPrefix = top == "/" ? std::string() : top;
  const std::string uid = std::to_string(::getuid());
  const std::string shared = topPrefix + "/.Trash";
  struct stat st {};
  // A shared .Trash is used only when it is a real sticky folder, never a link.
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const std::string own = shared + "/" + uid;
    if ((::mkdir(own.c_str(), 0700) == 0 || errno == EEXIST) && isOwnFolder(own)) return TrashPlace{own, top};
  }
  const std::string personal = topPrefix + "/.Trash-" + uid;
  if (::mkdir(personal.c_str(), 0700) != 0 && errno != EEXIST) {
    // The system's words say why ("Read-only file system", "Permission denied").
    error = systemError(errno);
    return std::nullopt;
  }
  if (isOwnFolder(personal)) return TrashPlace{personal, top};
  error = FsError{QStringLiteral("No usable trash folder on this volume")};
  return std::nullopt;
}

std::string percentEncoded(const std::string& path) {
  return QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The decoded "Path=" of a trash info file; nothing (errno set) when it
// cannot be read or has none.
std::optional<std::string> trashInfoOrigin(const std::string& infoPath) {
  const Fd fd(openAnyLength(infoPath, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
  if (fd.fd < 0) return std::nullopt;
  // An info file is a few lines; a path takes at most a few times PATH_MAX.
  std::string text(65536, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  const std::size_t key = text.find("\nPath=");
  errno = EINVAL;
  if (key == std::string::npos) return std::nullopt;
  const std::size_t start = key + 6;
  const std::size_t end = text.find('\n', start);
  const QByteArray encoded = QByteArray::fromStdString(text.substr(start, end == std::string::npos ? end : end - start));
  std::string decoded = QByteArray::fromPercentEncoding(encoded).toStdString();
  if (decoded.empty()) return std::nullopt;
  errno = 0;
  return decoded;
}

// One flock, released when its descriptor closes.
struct FlockLock final : FileLock {
  explicit FlockLock(int f) : fd(f) {}
  ~FlockLock() override {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

// Reads a file the file system opened; owns and closes its descriptor.
class DescriptorReader final : public FileReader {
 public:
  explicit DescriptorReader(int fd) : fd_(fd) {}
  ~DescriptorReader() override { ::close(fd_); }
  DescriptorReader(const DescriptorReader&) = delete;
  DescriptorReader& operator=(const DescriptorReader&) = delete;

  std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const override {
    auto* out = static_cast<char*>(buffer);
    std::int64_t got = 0;
    while (got < length) {
      const ssize_t n = ::pread(fd_, out + got, static_cast<std::size_t>(length - got), offset + got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (n == 0) break;
      got += n;
    }
    return got;
  }

  void expectSequentialRead(std::int64_t offset, std::int64_t length) const override {
    ::posix_fadvise(fd_, offset, length, POSIX_FADV_SEQUENTIAL);
  }

 private:
  int fd_;
};

class LocalFileSystem final : public FileSystem {
 public:
  std::optional<FileStatus> status(const QString& path) const override {
    const std::string native = toNativePath(path);
    if (native.size() < kDirectPathLimit) {
      struct stat st {};
      if (::lstat(native.c_str(), &st) != 0) return std::nullopt;
      return statusOf(st);
    }
    const ParentAndName at = openParent(native);
    if (at.dir < 0) return std::nullopt;
    const Fd parent(at.dir);
    return statAt(parent.fd, at.name);
  }

  FolderListing listFolder(const QString& folder) const override {
    FolderListing listing;
    const Fd dir(openAnyLength(toNativePath(folder), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (dir.fd < 0) return listing;
    struct stat self {};
    struct stat up {};
    struct statfs fs {};
    if (::fstat(dir.fd, &self) != 0) return listing;
    listing.ok = true;
    listing.self = statusOf(self);
    listing.isMountTop = ::fstatat(dir.fd, "..", &up, 0) != 0 || up.st_dev != self.st_dev || up.st_ino == self.st_ino;
    listing.isPseudoFileSystem = ::fstatfs(dir.fd, &fs) == 0 && isPseudoFileSystemType(static_cast<long>(fs.f_type));
    // One buffer per thread, reused for every folder it lists.
    thread_local std::vector<char> buffer(kListingBufferBytes);
    for (;;) {
      const ssize_t got = ::getdents64(dir.fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // the end, or a folder that went bad: what was read stands
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        std::optional<FileStatus> status = typeOnlyStatus(entry->d_type, self.st_dev, entry->d_ino);
        std::uint32_t links = 1;
        if (!status) {
          struct statx sx {};
          // An entry that vanished since the listing is left out.
          if (::statx(dir.fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kListedFields, &sx) != 0) continue;
          status = statusOf(sx);
          links = sx.stx_nlink;
        }
        listing.add(name, *status, links);
      }
    }
    return listing;
  }

  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is
    // then refused below. Regular files ignore the flag.
    const int fd = openAnyLength(toNativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) return {std::nullopt, systemError(errno)};
    auto reader = std::make_unique<DescriptorReader>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {std::nullopt, systemError(errno)};
    const FileStatus now = statusOf(st);
    if (now.type != FileType::regular) return {std::nullopt, FsError{QStringLiteral("Not a regular file")}};
    if (expected && !now.sameContentStamp(*expected)) return {std::nullopt, changedError()};
    return {OpenFile(std::move(reader), now), {}};
  }

  FsResult<Done> removeFile(const QString& path, const FileStatus& expected) const override {
    const ParentAndName at = openParent(toNativePath(path));
    if (at.dir < 0) return {std::nullopt, systemError(errno)};
    const Fd parent(at.dir);
    const std::optional<FileStatus> now = statAt(parent.fd, at.name);
    if (!now) return {std::nullopt, systemError(errno)};
    if (!now->sameContentStamp(expected)) return {std::nullopt, changedError()};
    if (::unlinkat(parent.fd, at.name.c_str(), 0) != 0) return {std::nullopt, systemError(errno)};
    return {Done{}, {}};
  }

  FsResult<Done> removeEmptyFolder(const QString& path, const FileId& expected) const override {
    const ParentAndName at = openParent(toNativePath(path));
    if (at.dir < 0) return {std::nullopt, systemError(errno)};
    const Fd parent(at.dir);
    const std::optional<FileStatus> now = statAt(parent.fd, at.name);
    if (!now) return {std::nullopt, systemError(errno)};
    if (now->type != FileType::folder || now->id != expected) return {std::nullopt, changedError()};
    // The system refuses a folder that is not empty: whatever reached it meanwhile stays.
    if (::unlinkat(parent.fd, at.name.c_str(), AT_REMOVEDIR) != 0) return {std::nullopt, systemError(errno)};
    return {Done{}, {}};
  }

  FsResult<TrashedFile> moveToTrash(const QString& path, const FileStatus& expected) const override {
    const std::string native = absoluteNative(toNativePath(path));
    const ParentAndName at = openParent(native);
    if (at.dir < 0) return {std::nullopt, systemError(errno)};
    const Fd parent(at.dir);
    const std::optional<FileStatus> now = statAt(parent.fd, at.name);
    if (!now) return {std::nullopt, systemError(errno)};
    if (!now->sameContentStamp(expected)) return {std::nullopt, changedError()};

    FsError error;
    const std::optional<TrashPlace> place = trashFor(parentText(native), now->id.device, error);
    if (!place) return {std::nullopt, error};
    const std::string filesDir = place->folder + "/files";
    const std::string infoDir = place->folder + "/info";
    if (!makeFolders(filesDir, 0700) || !makeFolders(infoDir, 0700)) return {std::nullopt, systemError(errno)};
    const Fd files(::open(filesDir.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Fd info(::open(infoDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (files.fd < 0 || info.fd < 0) return {std::nullopt, systemError(errno)};
    struct stat filesStat {};
    if (::fstat(files.fd, &filesStat) != 0) return {std::nullopt, systemError(errno)};
    // A move, never a copy: the trash must be on the file's own device.
    if (static_cast<std::uint64_t>(filesStat.st_dev) != now->id.device) {
      return {std::nullopt, FsError{QStringLiteral("No trash folder on the file's own volume")}};
    }

    const std::string original = trashInfoPath(native, place->infoPathPrefix);
    const std::string date =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toStdString();
    const std::string infoText = "[Trash Info]\nPath=" + percentEncoded(original) + "\nDeletionDate=" + date + "\n";

    for (int attempt = 1; attempt <= kTrashNameAttempts; ++attempt) {
      const std::string name = trashName(at.name, attempt);
      const std::string infoName = name + std::string(kTrashInfoSuffix);
      // The exclusive create reserves the name; only "exists" is worth
      // another name, every other error fails this file at once.
      const int infoFd = ::openat(info.fd, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (infoFd < 0) {
        if (errno == EEXIST) continue;
        return {std::nullopt, systemError(errno)};
      }
      const bool written = writeAll(infoFd, infoText);
      const int writeErrno = errno;
      const bool closed = ::close(infoFd) == 0;
      if (!written || !closed) {
        const int code = written ? errno : writeErrno;
        ::unlinkat(info.fd, infoName.c_str(), 0);
        return {std::nullopt, systemError(code)};
      }
      const TrashedFile trashed{pathFromNative(filesDir + "/" + name), pathFromNative(infoDir + "/" + infoName)};
      int code = 0;
      if (::renameat2(parent.fd, at.name.c_str(), files.fd, name.c_str(), RENAME_NOREPLACE) == 0) return {trashed, {}};
      code = errno;
      if (code == EINVAL && !statAt(files.fd, name)) {
        // A file system without no-replace renames; the name was just seen free.
        if (::renameat(parent.fd, at.name.c_str(), files.fd, name.c_str()) == 0) return {trashed, {}};
        code = errno;
      } else if (code == EINVAL) {
        code = EEXIST;
      }
      ::unlinkat(info.fd, infoName.c_str(), 0);
      if (code == EEXIST) continue;  // a file without an info file holds the name
      return {std::nullopt, systemError(code)};
    }
    return {std::nullopt, FsError{QStringLiteral("Too many files of this name in the trash")}};
  }

  FsResult<Done> restoreFromTrash(const TrashedFile& trashed, const QString& path,
                                  const FileStatus& expected) const override {
    const std::string target = absoluteNative(toNativePath(path));
    const std::optional<std::string> origin = trashInfoOrigin(toNativePath(trashed.infoPath));
    if (!origin) return {std::nullopt, systemError(errno ? errno : EINVAL)};
    // Relative to the top of the trash's mount, or absolute for the home trash.
    const bool namesTarget =
        origin->front() == '/' ? *origin == target : target.size() > origin->size() && target.ends_with("/" + *origin);
    if (!namesTarget) return {std::nullopt, FsError{QStringLiteral("The trash info names another place"), true}};

    const ParentAndName from = openParent(toNativePath(trashed.path));
    if (from.dir < 0) return {std::nullopt, systemError(errno)};
    const Fd fromParent(from.dir);
    const std::optional<FileStatus> now = statAt(fromParent.fd, from.name);
    if (!now) return {std::nullopt, systemError(errno)};
    if (now->type != FileType::regular || !(now->id == expected.id) || now->size != expected.size ||
        now->modifiedNs != expected.modifiedNs) {
      return {std::nullopt, changedError()};
    }
    const ParentAndName to = openParent(target);
    if (to.dir < 0) return {std::nullopt, systemError(errno)};
    const Fd toParent(to.dir);
    if (::renameat2(fromParent.fd, from.name.c_str(), toParent.fd, to.name.c_str(), RENAME_NOREPLACE) != 0) {
      int code = errno;
      if (code != EINVAL) return {std::nullopt, systemError(code)};
      // A file system without no-replace renames: only onto a free name.
      if (statAt(toParent.fd, to.name)) return {std::nullopt, systemError(EEXIST)};
      if (::renameat(fromParent.fd, from.name.c_str(), toParent.fd, to.name.c_str()) != 0) {
        return {std::nullopt, systemError(errno)};
      }
    }
    // The file is back; a leftover info file only shows as an empty entry.
    ::unlink(toNativePath(trashed.infoPath).c_str());
    return {Done{}, {}};
  }

  FsResult<std::unique_ptr<FileLock>> lockFile(const QString& path, const FileStatus& expected,
                                                const std::function<bool()>& giveUp) const override {
    // Read-only and non-blocking: a FIFO swapped in opens at once and is then
    // refused; closing the descriptor changes nothing on the file.
    auto lock = std::make_unique<FlockLock>(
        openAnyLength(toNativePath(path), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
    if (lock->fd < 0) return {std::nullopt, systemError(errno)};
    struct stat st {};
    if (::fstat(lock->fd, &st) != 0) return {std::nullopt, systemError(errno)};
    const FileStatus now = statusOf(st);
    if (now.type != FileType::regular || !(now.id == expected.id)) return {std::nullopt, changedError()};
    // Polled rather than blocking, so that a caller can give up (cancel).
    while (::flock(lock->fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      // Network shares that lock through byte-range locks refuse them on a
      // read-only descriptor, or have no lock service: there nothing is locked
      // and the caller's checks right before acting are all there is.
      if (errno == EBADF || errno == ENOLCK || errno == EOPNOTSUPP) break;
      if (errno != EWOULDBLOCK) return {std::nullopt, systemError(errno)};
      if (giveUp && giveUp()) return {std::nullopt, systemError(EWOULDBLOCK)};
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {std::unique_ptr<FileLock>(std::move(lock)), {}};
  }

  Storage storageOf(const QString& path) const override {
    struct statfs fs {};
    const Fd target(openAnyLength(toNativePath(path), O_PATH | O_NOFOLLOW));
    if (target.fd < 0 || ::fstatfs(target.fd, &fs) != 0) return Storage::persistent;
    const auto type = static_cast<long>(fs.f_type);
    return type == TMPFS_MAGIC || type == RAMFS_MAGIC ? Storage::volatileMemory : Storage::persistent;
  }

  std::optional<FileAccess> accessOf(const QString& path) const override {
    const Fd target(openAnyLength(toNativePath(path), O_PATH | O_NOFOLLOW));
    struct stat st {};
    if (target.fd < 0 || ::fstat(target.fd, &st) != 0) return std::nullopt;
    FileAccess access{st.st_uid, st.st_gid, static_cast<std::uint32_t>(st.st_mode & 07777), {}};
    // A descriptor opened for its path only takes no attribute calls; its
    // entry under /proc names the very file it holds.
    if (S_ISLNK(st.st_mode)) return access;
    const std::string self = "/proc/self/fd/" + std::to_string(target.fd);
    const std::optional<std::vector<std::string>> names = attributeNames(self);
    if (!names) return std::nullopt;
    for (const std::string& name : *names) {
      const std::optional<QByteArray> value = attributeValue(self, name);
      if (!value) return std::nullopt;
      access.attributes.append(name.data(), static_cast<qsizetype>(name.size() + 1));
      access.attributes.append(*value);
      access.attributes.append('\0');
    }
    return access;
  }

  bool isStackedVolume(const QString& path) const override {
    // overlayfs, FUSE, aufs and eCryptfs all show files that live on another volume.
    constexpr long kStacked[] = {OVERLAYFS_SUPER_MAGIC, FUSE_SUPER_MAGIC, 0x61756673 /* aufs */, ECRYPTFS_SUPER_MAGIC};
    struct statfs fs {};
    const Fd target(openAnyLength(toNativePath(path), O_PATH | O_NOFOLLOW));
    if (target.fd < 0 || ::fstatfs(target.fd, &fs) != 0) return false;
    return std::find(std::begin(kStacked), std::end(kStacked), static_cast<long>(fs.f_type)) != std::end(kStacked);
  }

  std::optional<QString> realFolderPath(const QString& path) const override {
    char* real = ::realpath(toNativePath(path).c_str(), nullptr);
    if (!real) return std::nullopt;
    const std::string resolved(real);
    std::free(real);
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return pathFromNative(resolved);
  }

  std::vector<FileId> homeTrashFolders() const override {
    struct stat st {};
    const std::string trash = dataHome() + "/Trash";
    if (::stat(trash.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return {FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
  }

  std::optional<QByteArray> volumeIdentity(const QString& path, std::uint64_t device) const override {
    return linux_fs::volumeIdentity(path, device);
  }
  FsResult<Done> makePrivateFolders(const QString& folder) const override {
    return linux_fs::makePrivateFolders(folder);
  }
  FsResult<bool> createPrivateFile(const QString& path) const override { return linux_fs::createPrivateFile(path); }
  FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to) const override {
    return linux_fs::renameWithoutReplacing(from, to);
  }
  FsResult<Done> makeFolder(const QString& path) const override {
    // 0777 less the umask, as mkdir(1) makes it.
    if (::mkdir(toNativePath(path).c_str(), 0777) != 0) return {std::nullopt, systemError(errno)};
    return {Done{}, {}};
  }
  FsResult<Done> saveDocument(const QString& path, const std::string& bytes) const override {
    return linux_fs::saveDocument(path, bytes);
  }

  FsResult<Done> replaceWithHardLink(const QString& path, const FileStatus& expected, const QString& target,
                                     const FileStatus& targetExpected) const override {
    return linux_fs::replaceWithHardLink(path, expected, target, targetExpected);
  }
  FsResult<Done> replaceWithSymbolicLink(const QString& path, const FileStatus& expected, const QString& target,
                                         const FileStatus& targetExpected) const override {
    return linux_fs::replaceWithSymbolicLink(path, expected, target, targetExpected);
  }
  FsResult<Done> shareExtents(const QString& path, const FileStatus& expected, const QString& target,
                              const FileStatus& targetExpected) const override {
    return linux_fs::shareExtents(path, expected, target, targetExpected);
  }
};

}  // namespace

const FileSystem& localFileSystem() {
  static const LocalFileSystem instance;
  return instance;
}

QString pathIdentity(const QString& path) { return path; }

std::string trashInfoPath(const std::string& file, const std::string& mountTop) {
  if (mountTop.empty()) return file;
  // The root file system's top is "/" itself: everything after it is relative.
  const std::string prefix = mountTop.back() == '/' ? mountTop : mountTop + "/";
  if (file.compare(0, prefix.size(), prefix) != 0) return file;
  return file.substr(prefix.size());
}

std::optional<QByteArray> readAll(const OpenFile& file, std::int64_t maxBytes) {
  if (!file.isOpen()) return std::nullopt;
  QByteArray bytes;
  const std::int64_t expected = file.status().size;
  if (expected > maxBytes) return std::nullopt;
  bytes.reserve(static_cast<qsizetype>(expected) + 1);
  char buffer[65536];
  std::int64_t offset = 0;
  for (;;) {
    const std::int64_t got = file.readAt(offset, buffer, sizeof buffer);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    offset += got;
    if (offset > maxBytes) return std::nullopt;
    bytes.append(buffer, static_cast<qsizetype>(got));
  }
  return bytes;
}

std::optional<QByteArray> readWholeFile(const FileSystem& fs, const QString& path, std::int64_t maxBytes) {
  const FsResult<OpenFile> file = fs.openForReading(path);
  if (!file.ok()) return std::nullopt;
  return readAll(*file.value, maxBytes);
}
