/*
 * Fixed answers for a FileSystem that does not write: each operation touches no disk, and all but
 * volumeIdentity return an error with an empty value.
 */
#include "core/src/platform/file_system.h"

namespace {

FsError refusal() { return FsError{QStringLiteral("This file system keeps no files of the program's own")}; }

}  // namespace

// An engaged optional holding an empty array, so has_value() is true; linux_fs::volumeIdentity
// gives nullopt on failure.
std::optional<QByteArray> FileSystem::volumeIdentity(const QString&, std::uint64_t) const { return QByteArray(); }

FsResult<Done> FileSystem::makePrivateFolders(const QString&) const { return {std::nullopt, refusal()}; }

// Not false, which in linux_fs means the name is taken.
FsResult<bool> FileSystem::createPrivateFile(const QString&) const { return {std::nullopt, refusal()}; }

FsResult<Done> FileSystem::renameWithoutReplacing(const QString&, const QString&) const {
  return {std::nullopt, refusal()};
}

FsResult<Done> FileSystem::saveDocument(const QString&, const std::string&) const {
  return {std::nullopt, FsError{QStringLiteral("This file system saves no documents")}};
}

FsResult<Done> FileSystem::makeFolder(const QString&) const {
  return {std::nullopt, FsError{QStringLiteral("This file system makes no folders")}};
}
