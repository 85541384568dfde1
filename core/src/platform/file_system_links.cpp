/*
 * Default answers of the FileSystem base for optional operations: making links and removing
 * folders fail with a reason, and the access and stacking queries give their "cannot tell" and
 * "no" values. Beside them stand the check that a file is unchanged and the shared refusal texts.
 */
#include "core/src/platform/file_system.h"

namespace {

// error.changed stays false, which tells this refusal from a file that was swapped.
FsResult<Done> refused() { return {std::nullopt, FsError{QStringLiteral("This file system cannot make links")}}; }

}  // namespace

FsResult<Done> FileSystem::replaceWithHardLink(const QString&, const FileStatus&, const QString&,
                                               const FileStatus&) const {
  return refused();
}

FsResult<Done> FileSystem::replaceWithSymbolicLink(const QString&, const FileStatus&, const QString&,
                                                   const FileStatus&) const {
  return refused();
}

FsResult<Done> FileSystem::shareExtents(const QString&, const FileStatus&, const QString&, const FileStatus&) const {
  return refused();
}

std::optional<FileAccess> FileSystem::accessOf(const QString&) const { return std::nullopt; }

bool FileSystem::isStackedVolume(const QString&) const { return false; }

bool isUnchangedRegularFile(const std::optional<FileStatus>& now, const FileStatus& expected) {
  // An empty `now` ends the test before it is dereferenced. The type is tested separately because
  // sameContentStamp does not compare it.
  return now && now->type == FileType::regular && now->sameContentStamp(expected);
}

FsResult<Done> FileSystem::removeEmptyFolder(const QString&, const FileId&) const {
  return {std::nullopt, FsError{QStringLiteral("This file system cannot remove folders")}};
}

QString crossFileSystemLinkReason() { return QStringLiteral("A hard link cannot join two file systems"); }

QString noSharedExtentsReason() { return QStringLiteral("The file system cannot share extents"); }
