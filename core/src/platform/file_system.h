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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  // Status change time (ctime), nanoseconds since the epoch. Unlike the
  // modification time it cannot be set back by a program, so content
  // rewritten in place behind a restored modification time still shows here.
  // It also moves when the file is renamed or a hard link to it is added or
  // removed: a caller that does either to a file it later checks must take
  // the new value as its own doing.
  std::int64_t changedNs = 0;

  // Same file, same size, same modification and change times: unchanged since
  // it was seen.
  bool sameContentStamp(const FileStatus& other) const {
    return id == other.id && size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
  }
};

// Whether `now` is still the regular file `expected`, unchanged
// (sameContentStamp). Nothing at all counts as changed.
bool isUnchangedRegularFile(const std::optional<FileStatus>& now, const FileStatus& expected);

// Who may read and change a file: owner, group and mode bits (permissions
// with the set-id and sticky bits), and every extended attribute it carries
// (access control lists among them) as one text of names and values in name
// order. Two files with equal access records grant the same rights.
struct FileAccess {
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
  QByteArray attributes;

  friend bool operator==(const FileAccess&, const FileAccess&) = default;
};

// One entry of a listing; its name is bytes in the listing's name arena.
struct FolderEntry {
  std::uint32_t nameAt = 0;  // offset in FolderListing::names
  std::uint32_t nameLength = 0;
  // Not following links: a link is FileType::link. Links, devices, FIFOs and
  // sockets that the folder itself says are such carry only their type and
  // identity (size and times 0): nothing of theirs is ever compared.
  FileStatus status;
  // Names the file has (hard links). A file with one is reached by one path.
  std::uint32_t links = 1;
};

struct FolderListing {
  bool ok = false;             // false: vanished, denied or not a folder
  FileStatus self;             // the folder itself
  bool isMountTop = false;     // its parent is on another device (or it is "/")
  bool isPseudoFileSystem = false;  // proc, sysfs, cgroup, debugfs and the like
  std::vector<FolderEntry> entries;  // "." and ".." left out
  // Every entry's name as the native bytes the folder holds, back to back:
  // one allocation per folder instead of one per entry.
  std::string names;

  std::string_view nativeName(const FolderEntry& entry) const {
    return std::string_view(names).substr(entry.nameAt, entry.nameLength);
  }
  // The entry's name as lossless text (native_path.h).
  QString name(const FolderEntry& entry) const;
  void add(std::string_view nativeName, const FileStatus& status, std::uint32_t links) {
    entries.push_back(FolderEntry{static_cast<std::uint32_t>(names.size()),
                                  static_cast<std::uint32_t>(nativeName.size()), status, links});
    names.append(nativeName);
  }
};

// How an open file's bytes are read: a descriptor on disk, bytes in memory
// in tests. Reads carry their own offset, so one reader may serve several
// threads at once.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to `length` bytes at `offset` into `buffer`, fewer only at the
  // file's end; the count read, or -1 on a read error.
  virtual std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const = 0;
  // A hint that the range will soon be read front to back.
  virtual void expectSequentialRead(std::int64_t /*offset*/, std::int64_t /*length*/) const {}
};

// An open, verified regular file: its status when opened and its reader.
// Closes the file once, on destruction.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(std::unique_ptr<FileReader> reader, FileStatus status) : reader_(std::move(reader)), status_(status) {}

  bool isOpen() const { return reader_ != nullptr; }
  const FileStatus& status() const { return status_; }
  std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const {
    return reader_ ? reader_->readAt(offset, buffer, length) : -1;
  }
  void expectSequentialRead(std::int64_t offset, std::int64_t length) const {
    if (reader_) reader_->expectSequentialRead(offset, length);
  }

 private:
  std::unique_ptr<FileReader> reader_;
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

// Where a file moved to the trash went: its name in the trash's files folder
// and the info file that says where it came from.
struct TrashedFile {
  QString path;
  QString infoPath;
};

// An exclusive advisory lock (flock) on a file, held until destruction. They only
// keep out other holders of the same locks: removers of this program, in this
// or another process.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Where a file's volume keeps its data.
enum class Storage { persistent, volatileMemory };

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

  // Removes the folder at `path` only while it is still the folder `expected`
  // and empty; a folder that holds anything is kept, with the system's reason.
  // This base refuses: a file system that removes folders says so by overriding.
  virtual FsResult<Done> removeEmptyFolder(const QString& path, const FileId& expected) const;

  // Moves the file to the freedesktop trash of its volume, only if it is
  // still `expected`. Never copies across devices, never retries forever.
  virtual FsResult<TrashedFile> moveToTrash(const QString& path, const FileStatus& expected) const = 0;

  // Puts a file moved to the trash by moveToTrash back at `path`, never over
  // anything there. Refuses (error.changed) when the trashed file is no longer
  // `expected` (identity, size, modification time: the move itself changed its
  // change time) or when its info file names another place than `path`.
  virtual FsResult<Done> restoreFromTrash(const TrashedFile& trashed, const QString& path,
                                          const FileStatus& expected) const = 0;

  // The canonical absolute path of an existing folder (links and "." / ".."
  // resolved), or nothing.
  virtual std::optional<QString> realFolderPath(const QString& path) const = 0;

  // Takes an exclusive lock on the file at `path` if it still is the file
  // `expected` (identity only: the lock follows the file, not its content).
  // Waits while another holder has it, asking `giveUp` every few
  // milliseconds; fails with the system's reason when the file cannot be
  // opened, is no longer the expected one (error.changed) or `giveUp` said so.
  // A file system without locks (some network shares) gives a lock that
  // holds nothing. Each held lock keeps one descriptor open. A caller that holds several at
  // once takes them in (device, inode) order, so that callers locking
  // overlapping sets never wait on each other in a circle.
  virtual FsResult<std::unique_ptr<FileLock>> lockFile(const QString& path, const FileStatus& expected,
                                                        const std::function<bool()>& giveUp = {}) const = 0;

  // Whether the volume holding `path` lives in memory only (tmpfs, ramfs) and
  // is lost at power-off. Unknown volumes count as persistent.
  virtual Storage storageOf(const QString& path) const = 0;

  // The access record of the file at `path`, not following a final link;
  // nothing when it cannot be read. This base cannot tell.
  virtual std::optional<FileAccess> accessOf(const QString& path) const;

  // Whether the volume holding `path` is stacked on other volumes and may
  // show their files under its own device number (overlayfs, FUSE and the
  // like): a file seen there and one seen on another device with the same
  // inode number and change time may be one file. This base says no.
  virtual bool isStackedVolume(const QString& path) const;

  // Identities of the trash folders that must never be scanned as the
  // user's files: the home trash (when it exists).
  virtual std::vector<FileId> homeTrashFolders() const = 0;

  // The volume that holds `path` while `path` is on `device`: bytes that stay
  // the same wherever and whenever that volume is mounted, and differ for
  // another volume mounted in its place (a second card in the same reader).
  // Nothing when `path` is gone or on another device. This base is one
  // volume: an empty identity.
  virtual std::optional<QByteArray> volumeIdentity(const QString& path, std::uint64_t device) const;

  // ---- The program's own files (a cache of its results), never the user's ----
  // This base refuses each.

  // Makes the folder and its missing parents, each one made readable by its
  // owner only; folders that exist are left as they are.
  virtual FsResult<Done> makePrivateFolders(const QString& folder) const;
  // Makes an empty file readable by its owner only: true when made now, false
  // when something was there already (left as it is).
  virtual FsResult<bool> createPrivateFile(const QString& path) const;
  // Renames `from` to `to`, never over anything at `to` (refused instead).
  virtual FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to) const;

  // ---- Folders made again for files put back ----
  // Makes one folder at `path` (its parent must exist) with the permissions
  // any new folder of the user gets; refused when something is there. This
  // base refuses.
  virtual FsResult<Done> makeFolder(const QString& path) const;

  // ---- Documents the user saves (reviews, lists) ----
  // Writes `bytes` as the file at `path`. Whatever was there is replaced only
  // once the whole new content is on disk, so a failure leaves it as it was; a
  // file replaced keeps its permissions. This base refuses.
  virtual FsResult<Done> saveDocument(const QString& path, const std::string& bytes) const;

  // ---- Replacing a copy by a link to the file it copies ----
  // Each acts on the file at `path` only while it is still `expected`
  // (else error.changed), and links it to the file at `target` only while
  // that is still `targetExpected` (else error.changed). On any failure
  // `path` keeps the file it had. A copy that already is the target's file
  // (one inode, two names) counts as done. Lock both files first (lockFile)
  // to keep out other removers. This base refuses: a file system that can
  // make links says so by overriding.

  // Puts a hard link to the target (a second name of its file) in the copy's
  // place: made under a temporary name in the copy's folder and renamed over
  // it. Both must be on one file system, else refused
  // (crossFileSystemLinkReason()). Later edits through either path show in both.
  virtual FsResult<Done> replaceWithHardLink(const QString& path, const FileStatus& expected, const QString& target,
                                             const FileStatus& targetExpected) const;

  // Puts a symbolic link holding the target's absolute path in the copy's
  // place, made and renamed in the same way.
  virtual FsResult<Done> replaceWithSymbolicLink(const QString& path, const FileStatus& expected,
                                                 const QString& target, const FileStatus& targetExpected) const;

  // Makes the copy share the target's extents (the copy keeps its own inode
  // and path; a later edit of either is copied on write and reaches only that
  // one). The kernel compares the bytes itself and refuses when they differ
  // (error.changed: nothing shared, the copy as it was). A file system
  // without shared extents refuses with noSharedExtentsReason(); nothing is
  // ever copied. Extents already shared count as done.
  virtual FsResult<Done> shareExtents(const QString& path, const FileStatus& expected, const QString& target,
                                      const FileStatus& targetExpected) const;
};

// The text after "Path=" of a trash info file for the file at absolute
// `file` trashed into the trash at the top of the mount `mountTop`: relative
// to that top; absolute when `mountTop` is empty (the home trash).
std::string trashInfoPath(const std::string& file, const std::string& mountTop);

// Why a hard link was refused: the copy and the target are on different
// file systems.
QString crossFileSystemLinkReason();
// Why shared extents were refused: the file system cannot share them.
QString noSharedExtentsReason();

// The machine's own file system. Only the programs' entry points name it;
// everything else is handed the door it works through.
const FileSystem& localFileSystem();

// Path identity of this platform: names compare byte-exact on Linux (the
// lossless text as it is); Windows builds fold letter case here.
QString pathIdentity(const QString& path);

// Reads the whole of an open file from its start; nothing on a read error or
// when it would exceed `maxBytes`.
std::optional<QByteArray> readAll(const OpenFile& file, std::int64_t maxBytes);

// The whole of the regular file at `path`; nothing when it cannot be opened
// or read, or would exceed `maxBytes`. Never blocks: a FIFO or device swapped
// in for the file is refused, not waited on.
std::optional<QByteArray> readWholeFile(const FileSystem& fs, const QString& path, std::int64_t maxBytes);
