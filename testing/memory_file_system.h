#pragma once
// A file system in memory for tests of code that removes files: files are a
// path and a status, removals are recorded, and any path can be made to fail
// or to change under the caller's feet. Locks are held in memory, so threads
// sharing one instance exclude each other as processes do on disk. Safe to
// use from a worker thread.
#include "core/src/platform/file_system.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QWaitCondition>

#include <functional>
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
    trashed_.clear();
    deleted_.clear();
    beforeRemoval_ = {};
    volatilePaths_.clear();
    inTrash_.clear();
  }

  void add(const QString& path, std::int64_t size) {
    QMutexLocker lock(&mutex_);
    files_.insert(path, statusFor(path, size));
  }
  void addAll(const QStringList& paths, std::int64_t size) {
    for (const QString& path : paths) add(path, size);
  }
  // The file at `path` is now another one (new content, new time).
  void change(const QString& path) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) {
      it->modifiedNs += 1000000000;
      it->changedNs += 1000000000;
    }
  }
  // The file at `path` was rewritten in place and its modification time set
  // back: only the change time shows it.
  void rewriteBehindSameTime(const QString& path) {
    QMutexLocker lock(&mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) it->changedNs += 1;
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
    if (it == files_.constEnd()) return std::nullopt;
    return *it;
  }
  FolderListing listFolder(const QString&) const override { return {}; }
  FsResult<OpenFile> openForReading(const QString&, const std::optional<FileStatus>&) const override {
    return {std::nullopt, FsError{QStringLiteral("no content in memory")}};
  }
  FsResult<Done> removeFile(const QString& path, const FileStatus& expected) const override {
    return remove(path, expected, deleted_);
  }
  FsResult<TrashedFile> moveToTrash(const QString& path, const FileStatus& expected) const override {
    const std::optional<FileStatus> before = status(path);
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
    if (it->first != path || !(it->second.id == expected.id)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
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
    if (!(it->id == expected.id)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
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
  std::optional<QString> realFolderPath(const QString&) const override { return std::nullopt; }
  std::vector<FileId> homeTrashFolders() const override { return {}; }

 private:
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

  FsResult<Done> remove(const QString& path, const FileStatus& expected, QStringList& log) const {
    if (beforeRemoval_) beforeRemoval_(path);
    QMutexLocker lock(&mutex_);
    const auto it = files_.constFind(path);
    if (it == files_.constEnd()) return {std::nullopt, FsError{QStringLiteral("No such file or directory")}};
    if (!it->sameContentStamp(expected)) return {std::nullopt, FsError{QStringLiteral("changed"), true}};
    if (failures_.contains(path)) return {std::nullopt, FsError{failures_.value(path)}};
    files_.remove(path);
    log.append(path);
    return {Done{}, {}};
  }

  mutable QMutex mutex_;
  mutable QWaitCondition unlocked_;
  mutable std::set<std::pair<std::uint64_t, std::uint64_t>> locked_;
  QSet<QString> volatilePaths_;
  mutable QHash<QString, FileStatus> files_;
  QHash<QString, QString> failures_;
  std::function<void(const QString&)> beforeRemoval_;
  mutable QStringList trashed_;
  mutable QStringList deleted_;
  mutable QHash<QString, std::pair<QString, FileStatus>> inTrash_;  // trash path -> (old path, status)
  mutable int trashCount_ = 0;
};
