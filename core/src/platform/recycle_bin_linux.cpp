// Freedesktop trash through the file-system layer: the home trash for files
// on the home volume, the trash at the top of their mount for the others.
#include "core/src/platform/recycle_bin.h"


RecycleBinResult moveToRecycleBin(const FileSystem& fs, const QStringList& paths) {
  RecycleBinResult result;
  for (const QString& path : paths) {
    const std::optional<FileStatus> now = fs.status(path);
    const bool moved = now && now->type == FileType::regular && fs.moveToTrash(path, *now).ok();
    if (!moved) ++result.code;
  }
  return result;
}
