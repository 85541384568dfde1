#pragma once
// How the Linux door replaces a copy by a link (hard, symbolic or shared
// extents); the contracts are those of the FileSystem methods of the same
// names. Not for use outside the platform.
#include "core/src/platform/file_system.h"

namespace linux_fs {

FsResult<Done> replaceWithHardLink(const QString& path, const FileStatus& expected, const QString& target,
                                   const FileStatus& targetExpected);
FsResult<Done> replaceWithSymbolicLink(const QString& path, const FileStatus& expected, const QString& target,
                                       const FileStatus& targetExpected);
FsResult<Done> shareExtents(const QString& path, const FileStatus& expected, const QString& target,
                            const FileStatus& targetExpected);

}  // namespace linux_fs
