#pragma once
// A file system in memory for tests: files are a path, a status and (when a
// test wrote them) their bytes; folders are the paths above the files, so a
// whole scan can list and read it. Removals are recorded, and any path can be
// made to fail, to change under the caller's feet or to fail a read at a
// given offset. Copies can be replaced by hard or symbolic links, and every
// file has an access record (owner 0, group 0, mode 644 unless set). Locks are held in memory, so threads sharing one instance
// exclude each other as processes do on disk. Safe to use from several
// threads at once.
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QWaitCondition>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

class MemoryFileSystem final : public FileSystem {
 public:
  // The status a test file of `path` gets: stable, so groups built by hand
  // and the file system agree.
  static FileStatus statusFor(const QString& path, std::int64_t size) {
    return FileStatus{FileId{7, static_cast<std::uint64_t>(qHash(path)) + 1}, FileType::regular, size,
                      1700000000000000000};
  }

  // Back to no files, no failures, nothing removed.
  void reset() {
    QMutexLocker lock(&mutex_);
    files_.clear();
    failures_.clear();
    readFailures_.clear();
    trashed_.clear();
    deleted_.clear();
    beforeRemoval_ = {};
    volatilePaths_.clear();
    inTrash_.clear();
    access_.clear();
    linkTargets_.clear();
  }

  // A file of `size` bytes whose content cannot be read.
  void add(const QString& path, std::int64_t size) {
    QMutexLocker lock(&mutex_);
    files_.insert(path, Entry{statusFor(path, size), nullptr});
  }
  void addAll(const QStringList& paths, std::int64_t size) {
    for (const QString& path : paths) add(path, size);
  }
  // A file with these bytes; rewriting one keeps its identity and moves its
  // times, as writing in place does.
  void write(const QString& path, const QByteArray& content) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) {
      files_.insert(path, Entry{statusFor(path, content.size()), std::make_shared<const QByteArray>(content)});
      return;
    }
    it->status.size = content.size();
    it->status.modifiedNs += 1000000000;
    it->status.changedNs += 1000000000;
    it->content = std::make_shared<const QByteArray>(content);
  }
  // Another file now has `path` (new identity, new times), as a rename over it
  // would leave.
  void replace(const QString& path, const QByteArray& content) {
    QMutexLocker lock(&mutex_);
    FileStatus status = statusFor(path, content.size());
    status.id.inode = nextInode_++;
    status.modifiedNs += 5000000000;
    status.changedNs = status.modifiedNs;
    files_.insert(path, Entry{status, std::make_shared<const QByteArray>(content)});
  }
  // Rewrites the bytes in place and sets the modification time back: only
  // the change time shows it.
  void rewriteKeepingTime(const QString& path, const QByteArray& content) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) return;
    it->status.size = content.size();
    it->status.changedNs += 1;
    it->content = std::make_shared<const QByteArray>(content);
  }
  // Sets the modification time, as touch(1) does.
  void touch(const QString& path, std::int64_t epochSeconds) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) {
      it->status.modifiedNs = epochSeconds * 1000000000;
      it->status.changedNs += 1;
    }
  }
  // The file at `path` is now another one (new content, new time).
  void change(const QString& path) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) {
      it->status.modifiedNs += 1000000000;
      it->status.changedNs += 1000000000;
    }
  }
  // The file at `path` was rewritten in place and its modification time set
  // back: only the change time shows it.
  void rewriteBehindSameTime(const QString& path) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) it->status.changedNs += 1;
  }
  // `path` lives on a file system in memory (tmpfs).
  void makeVolatile(const QString& path) {
    QMutexLocker lock(&mutex_);
    volatilePaths_.insert(path);
  }
  void erase(const QString& path) {
    QMutexLocker lock(&mutex_);
    files_.remove(path);
  }
  // Removing `path` fails with `reason`.
  void failRemoval(const QString& path, const QString& reason) {
    QMutexLocker lock(&mutex_);
    failures_.insert(path, reason);
  }
  // Every read of `path` that reaches byte `offset` fails, as a bad sector
  // would: the file opens and its first bytes read.
  void failReadAt(const QString& path, std::int64_t offset) {
    QMutexLocker lock(&mutex_);
    readFailures_.insert(path, offset);
  }
  // The access record of `path` from now on.
  void setAccess(const QString& path, const FileAccess& access) {
    QMutexLocker lock(&mutex_);
    access_.insert(path, access);
  }
  // What the symbolic link at `path` holds; nothing for anything else.
  std::optional<QString> linkTarget(const QString& path) const {
    QMutexLocker lock(&mutex_);
    const auto it = linkTargets_.constFind(path);
    return it == linkTargets_.constEnd() ? std::nullopt : std::optional(*it);
  }
  // Runs right before each removal, as another program would.
  void beforeRemoval(std::function<void(const QString&)> hook) { beforeRemoval_ = std::move(hook); }

  QStringList trashed() const {
    QMutexLocker lock(&mutex_);
    return trashed_;
  }
  QStringList deleted() const {
    QMutexLocker lock(&mutex_);
    return deleted_;
  }
  bool exists(const QString& path) const {
    QMutexLocker lock(&mutex_);
    return files_.contains(path);
  }

  std::optional<FileStatus> status(const QString& path) const override {
    QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(path);
    if (it != files_.constEnd()) return it->status;
    if (isFolderLocked(path)) return folderStatus(path);
    return std::nullopt;
  }
  FolderListing listFolder(const QString& folder) const override {
    QMutexLocker lock(&mutex_);
    FolderListing listing;
    if (!isFolderLocked(folder)) return listing;
    listing.ok = true;
    listing.self = folderStatus(folder);
    listing.isMountTop = folder == QStringLiteral("/");
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    std::map<QString, FileStatus> byName;  // listed in name order
    for (auto it = files_.constBegin(); it != files_.constEnd(); ++it) {
      if (!it.key().startsWith(prefix)) continue;
      const QString rest = it.key().mid(prefix.size());
      const qsizetype slash = rest.indexOf(u'/');
      if (slash < 0) {
        byName[rest] = it->status;
      } else {
        const QString name = rest.left(slash);
        byName.try_emplace(name, folderStatus(prefix + name));
      }
    }
    for (const auto& [name, status] : byName) listing.add(toNativePath(name), status, 1);
    return listing;
  }
  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(path);
    if (it == files_.constEnd()) {
      return {std::nullopt, FsError{isFolderLocked(path) ? QStringLiteral("Not a regular file")
                                                         : QStringLiteral("No such file or directory")}};
    }
    if (expected && !it->status.sameContentStamp(*expected)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
    if (!it->content) return {std::nullopt, FsError{QStringLiteral("no content in memory")}};
    const std::int64_t failAt = readFailures_.value(path, -1);
    return {OpenFile(std::make_unique<BytesReader>(it->content, failAt), it->status), {}};
  }
  // Folders are the paths above files: one made with nothing in it leaves no trace.
  FsResult<Done> makeFolder(const QString&) const override { return {Done{}, {}}; }
  // A saved document is another file at `path`, as the rename over it leaves;
  // a path set to fail removal fails saving too.
  FsResult<Done> saveDocument(const QString& path, const std::string& bytes) const override {
    QMutexLocker lock(&mutex_);
    if (const auto failure = failures_.constFind(path); failure != failures_.constEnd()) {
      return {std::nullopt, FsError{*failure}};
    }
    FileStatus status = statusFor(path, static_cast<std::int64_t>(bytes.size()));
    status.id.inode = nextInode_++;
    files_.insert(path, Entry{status, std::make_shared<const QByteArray>(QByteArray::fromStdString(bytes))});
    return {Done{}, {}};
  }
  FsResult<Done> removeFile(const QString& path, const FileStatus& expected) const override {
    return remove(path, expected, deleted_);
  }
  FsResult<TrashedFile> moveToTrash(const QString& path, const FileStatus& expected) const override {
    std::optional<Entry> before;
    {
      QMutexLocker lock(&mutex_);
      if (const auto it = files_.constFind(path); it != files_.constEnd()) before = *it;
    }
    const FsResult<Done> done = remove(path, expected, trashed_);
    if (!done.ok()) return {std::nullopt, done.error};
    QMutexLocker lock(&mutex_);
    const QString name = QStringLiteral("/trash/files/%1").arg(++trashCount_);
    inTrash_.insert(name, {path, *before});
    return {TrashedFile{name, QStringLiteral("/trash/info/%1.trashinfo").arg(trashCount_)}, {}};
  }
  FsResult<Done> restoreFromTrash(const TrashedFile& trashed, const QString& path,
                                  const FileStatus& expected) const override {
    QMutexLocker lock(&mutex_);
    const auto it = inTrash_.constFind(trashed.path);
    if (it == inTrash_.constEnd()) return {std::nullopt, FsError{QStringLiteral("No such file or directory")}};
    if (it->first != path || !(it->second.status.id == expected.id)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
    if (files_.contains(path)) return {std::nullopt, FsError{QStringLiteral("File exists")}};
    files_.insert(path, it->second);
    inTrash_.erase(it);
    return {Done{}, {}};
  }
  // Files in the trash, by their path there.
  QStringList inTrash() const {
    QMutexLocker lock(&mutex_);
    return inTrash_.keys();
  }
  FsResult<std::unique_ptr<FileLock>> lockFile(const QString& path, const FileStatus& expected,
                                               const std::function<bool()>& giveUp) const override {
    QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(path);
    if (it == files_.constEnd()) return {std::nullopt, FsError{QStringLiteral("No such file or directory")}};
    if (!(it->status.id == expected.id)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
    const std::pair<std::uint64_t, std::uint64_t> key{expected.id.device, expected.id.inode};
    while (locked_.count(key) != 0) {
      if (giveUp && giveUp()) return {std::nullopt, FsError{QStringLiteral("Resource temporarily unavailable")}};
      unlocked_.wait(&mutex_, 5);
    }
    locked_.insert(key);
    return {std::unique_ptr<FileLock>(std::make_unique<HeldLock>(*this, key)), {}};
  }
  Storage storageOf(const QString& path) const override {
    QMutexLocker lock(&mutex_);
    return volatilePaths_.contains(path) ? Storage::volatileMemory : Storage::persistent;
  }
  std::optional<QString> realFolderPath(const QString& path) const override {
    QMutexLocker lock(&mutex_);
    if (!isFolderLocked(path)) return std::nullopt;
    return path;
  }
  std::vector<FileId> homeTrashFolders() const override { return {}; }
  std::optional<FileAccess> accessOf(const QString& path) const override {
    QMutexLocker lock(&mutex_);
    if (!files_.contains(path)) return std::nullopt;
    return access_.value(path, FileAccess{0, 0, 0644, {}});
  }
  FsResult<Done> replaceWithHardLink(const QString& path, const FileStatus& expected, const QString& target,
                                     const FileStatus& targetExpected) const override {
    QMutexLocker lock(&mutex_);
    if (const std::optional<FsError> error = linkRefusedLocked(path, expected, target, targetExpected)) {
      return {std::nullopt, *error};
    }
    if (expected.id.device != targetExpected.id.device) {
      return {std::nullopt, FsError{crossFileSystemLinkReason()}};
    }
    // A new name moves the change time of the file, under each of its names.
    for (Entry& entry : files_) {
      if (entry.status.id == targetExpected.id) entry.status.changedNs += 1;
    }
    files_.insert(path, files_.value(target));
    access_.insert(path, access_.value(target, FileAccess{0, 0, 0644, {}}));
    return {Done{}, {}};
  }
  FsResult<Done> replaceWithSymbolicLink(const QString& path, const FileStatus& expected, const QString& target,
                                         const FileStatus& targetExpected) const override {
    QMutexLocker lock(&mutex_);
    if (const std::optional<FsError> error = linkRefusedLocked(path, expected, target, targetExpected)) {
      return {std::nullopt, *error};
    }
    FileStatus link = statusFor(path, target.size());
    link.id.inode = nextInode_++;
    link.type = FileType::link;
    files_.insert(path, Entry{link, nullptr});
    linkTargets_.insert(path, target);
    return {Done{}, {}};
  }

 private:
  struct Entry {
    FileStatus status;
    std::shared_ptr<const QByteArray> content;  // null: not readable
  };

  // Reads the bytes the file had when it was opened, as a descriptor keeps
  // reading the file it opened.
  class BytesReader final : public FileReader {
   public:
    BytesReader(std::shared_ptr<const QByteArray> bytes, std::int64_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t length) const override {
      if (offset < 0 || length < 0) return -1;
      const std::int64_t size = bytes_->size();
      const std::int64_t count = std::clamp<std::int64_t>(size - offset, 0, length);
      if (failAt_ >= 0 && failAt_ < offset + std::max<std::int64_t>(count, 1) && failAt_ >= offset) return -1;
      if (count > 0) std::memcpy(buffer, bytes_->constData() + offset, static_cast<std::size_t>(count));
      return count;
    }

   private:
    std::shared_ptr<const QByteArray> bytes_;
    std::int64_t failAt_;
  };

  struct HeldLock final : FileLock {
    HeldLock(const MemoryFileSystem& fs, std::pair<std::uint64_t, std::uint64_t> key) : fs_(fs), key_(key) {}
    ~HeldLock() override {
      QMutexLocker lock(&fs_.mutex_);
      fs_.locked_.erase(key_);
      fs_.unlocked_.wakeAll();
    }
    const MemoryFileSystem& fs_;
    std::pair<std::uint64_t, std::uint64_t> key_;
  };

  static FileStatus folderStatus(const QString& path) {
    return FileStatus{FileId{7, static_cast<std::uint64_t>(qHash(path)) + 1}, FileType::folder, 0,
                      1700000000000000000};
  }

  // A folder is any path some file lies below.
  bool isFolderLocked(const QString& path) const {
    if (path.isEmpty() || !path.startsWith(u'/')) return false;
    const QString prefix = path.endsWith(u'/') ? path : path + u'/';
    for (auto it = files_.constBegin(); it != files_.constEnd(); ++it) {
      if (it.key().startsWith(prefix)) return true;
    }
    return false;
  }

  // Why the copy at `path` may not become a link to `target` now, if it may not.
  std::optional<FsError> linkRefusedLocked(const QString& path, const FileStatus& expected, const QString& target,
                                           const FileStatus& targetExpected) const {
    const auto copy = files_.constFind(path);
    const auto original = files_.constFind(target);
    if (copy == files_.constEnd() || original == files_.constEnd()) {
      return FsError{QStringLiteral("No such file or directory")};
    }
    if (!copy->status.sameContentStamp(expected) || !original->status.sameContentStamp(targetExpected)) {
      return FsError{QStringLiteral("changed"), true};
    }
    if (failures_.contains(path)) return FsError{failures_.value(path)};
    return std::nullopt;
  }

  FsResult<Done> remove(const QString& path, const FileStatus& expected, QStringList& log) const {
    if (beforeRemoval_) beforeRemoval_(path);
    QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(path);
    if (it == files_.constEnd()) return {std::nullopt, FsError{QStringLiteral("No such file or directory")}};
    if (!it->status.sameContentStamp(expected)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
    if (failures_.contains(path)) return {std::nullopt, FsError{failures_.value(path)}};
    files_.remove(path);
    log.append(path);
    return {Done{}, {}};
  }

  mutable QMutex mutex_;
  mutable QWaitCondition unlocked_;
  mutable std::set<std::pair<std::uint64_t, std::uint64_t>> locked_;
  QSet<QString> volatilePaths_;
  mutable QHash<QString, Entry> files_;
  QHash<QString, QString> failures_;
  QHash<QString, std::int64_t> readFailures_;
  mutable std::uint64_t nextInode_ = std::uint64_t{1} << 48;
  mutable QHash<QString, FileAccess> access_;
  mutable QHash<QString, QString> linkTargets_;
  std::function<void(const QString&)> beforeRemoval_;
  mutable QStringList trashed_;
  mutable QStringList deleted_;
  mutable QHash<QString, std::pair<QString, Entry>> inTrash_;  // trash path -> (old path, the file)
  mutable int trashCount_ = 0;
};
