#pragma once
// How the Linux door saves a document the user asked for; the contract is
// that of FileSystem::saveDocument. Not for use outside the platform.
#include "core/src/platform/file_system.h"

#include <string>

namespace linux_fs {

FsResult<Done> saveDocument(const QString& path, const std::string& bytes);

}  // namespace linux_fs
