#pragma once
// The one door to the file system for everything that lists, reads, removes
// or trashes the user's files. Paths are lossless path texts (native_path.h);
// every call works at any depth, also past PATH_MAX, by walking relative to
// folder descriptors.
//
// A file is its (device, inode), not its path text: listing reports both, and
// every operation that acts on a listed file takes the status seen at listing
// time and refuses to act when the path now names something else.
//
// Thread rules: FileSystem implementations hold no mutable state; every
// method may be called from any thread at once. Nothing here throws: failures
// come back as values with the system's reason.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FileId&, const FileId&) = default;
};

struct FileIdHash {
  std::size_t operator()(const FileId& id) const noexcept {
    return static_cast<std::size_t>(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
  }
};

enum class FileType { regular, folder, link, other };

struct FileStatus {
  FileId id;
  FileType type = FileType::other;
  std::int64_t size = 0;
  // Nanoseconds since the epoch.
  std::int64_t modifiedNs = 0;

  // Same file, same size, same modification time: unchanged since it was seen.
  bool sameContentStamp(const FileStatus& other) const {
    return id == other.id && size == other.size && modifiedNs == other.modifiedNs;
  }
};

struct FolderEntry {
  QString name;       // lossless name text, no folder part
  FileStatus status;  // not following links: a link is FileType::link
  // Names the file has (hard links). A file with one is reached by one path.
  std::uint32_t links = 1;
};

struct FolderListing {
  bool ok = false;             // false: vanished, denied or not a folder
  FileStatus self;             // the folder itself
  bool isMountTop = false;     // its parent is on another device (or it is "/")
  bool isPseudoFileSystem = false;  // proc, sysfs, cgroup, debugfs and the like
  std::vector<FolderEntry> entries;  // "." and ".." left out
};

// An open, verified regular file. Closes its descriptor once, on destruction.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(int fd, FileStatus status) : fd_(fd), status_(status) {}
  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  const FileStatus& status() const { return status_; }
  // Gives up ownership of the descriptor (for a library that closes it).
  int release();

 private:
  int fd_ = -1;
  FileStatus status_;
};

// A failed operation's reason, in the system's words ("Permission denied").
struct FsError {
  QString reason;
  // The path no longer names the file that was expected there.
  bool changed = false;
};

template <typename T>
struct FsResult {
  std::optional<T> value;
  FsError error;

  bool ok() const { return value.has_value(); }
};

struct Done {};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The status of what is at `path`, not following a final link.
  virtual std::optional<FileStatus> status(const QString& path) const = 0;

  // The folder's entries with their status, read whole.
  virtual FolderListing listFolder(const QString& folder) const = 0;

  // Opens a regular file for reading. Never blocks (a FIFO or device swapped
  // in is refused, not opened for reading), never follows a final link. With
  // `expected`, refuses a file whose identity, size or modification time
  // differ from it.
  virtual FsResult<OpenFile> openForReading(const QString& path,
                                            const std::optional<FileStatus>& expected = std::nullopt) const = 0;

  // Removes the file for good, only if it is still `expected`.
  virtual FsResult<Done> removeFile(const QString& path, const FileStatus& expected) const = 0;

  // Moves the file to the freedesktop trash of its volume, only if it is
  // still `expected`. Never copies across devices, never retries forever.
  virtual FsResult<Done> moveToTrash(const QString& path, const FileStatus& expected) const = 0;

  // The canonical absolute path of an existing folder (links and "." / ".."
  // resolved), or nothing.
  virtual std::optional<QString> realFolderPath(const QString& path) const = 0;

  // Identities of the trash folders that must never be scanned as the
  // user's files: the home trash (when it exists).
  virtual std::vector<FileId> homeTrashFolders() const = 0;
};

// The machine's own file system.
const FileSystem& localFileSystem();

// Path identity of this platform: names compare byte-exact on Linux (the
// lossless text as it is); Windows builds fold letter case here.
QString pathIdentity(const QString& path);

// Reads the whole of an open file from its start; nothing on a read error or
// when it would exceed `maxBytes`.
std::optional<QByteArray> readAll(const OpenFile& file, std::int64_t maxBytes);

// The whole of the regular file at `path` through localFileSystem(); nothing
// when it cannot be opened or read, or would exceed `maxBytes`. Never blocks:
// a FIFO or device swapped in for the file is refused, not waited on.
std::optional<QByteArray> readWholeFile(const QString& path, std::int64_t maxBytes);
