#pragma once
// The machine's own file system behind a FileSystem of a test's own: every
// call the base requires goes to localFileSystem(), so a test overrides only
// the calls it changes (a hook on reads, a volume it names) and keeps the
// base's defaults for everything else.
#include "core/src/platform/file_system.h"

class LocalFileSystemView : public FileSystem {
 public:
  std::optional<FileStatus> status(const QString& path) const override { return local().status(path); }
  FolderListing listFolder(const QString& folder) const override { return local().listFolder(folder); }
  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    return local().openForReading(path, expected);
  }
  FsResult<Done> removeFile(const QString& path, const FileStatus& expected) const override {
    return local().removeFile(path, expected);
  }
  FsResult<TrashedFile> moveToTrash(const QString& path, const FileStatus& expected) const override {
    return local().moveToTrash(path, expected);
  }
  FsResult<Done> restoreFromTrash(const TrashedFile& trashed, const QString& path,
                                  const FileStatus& expected) const override {
    return local().restoreFromTrash(trashed, path, expected);
  }
  std::optional<QString> realFolderPath(const QString& path) const override { return local().realFolderPath(path); }
  FsResult<std::unique_ptr<FileLock>> lockFile(const QString& path, const FileStatus& expected,
                                               const std::function<bool()>& giveUp) const override {
    return local().lockFile(path, expected, giveUp);
  }
  Storage storageOf(const QString& path) const override { return local().storageOf(path); }
  std::vector<FileId> homeTrashFolders() const override { return local().homeTrashFolders(); }

 protected:
  static const FileSystem& local() { return localFileSystem(); }
};
