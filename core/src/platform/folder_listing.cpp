/*
 * Converts an entry's native name bytes to lossless path text.
 */
#include "core/src/platform/file_system.h"

#include "core/src/platform/native_path.h"

QString FolderListing::name(const FolderEntry& entry) const {
  return pathFromNative(std::string(nativeName(entry)));
}
