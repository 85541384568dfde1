#pragma once
// How the Linux door names a volume and keeps the program's own files (a
// cache of its results); the contracts are those of the FileSystem methods of
// the same names. Not for use outside the platform.
#include "core/src/platform/file_system.h"

namespace linux_fs {

std::optional<QByteArray> volumeIdentity(const QString& path, std::uint64_t device);
FsResult<Done> makePrivateFolders(const QString& folder);
FsResult<bool> createPrivateFile(const QString& path);
FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to);

}  // namespace linux_fs
