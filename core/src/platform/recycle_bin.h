#pragma once
// Moving files to the desktop's recycle bin (the freedesktop trash on Linux).
// Blocking: the caller runs it on a worker thread. Uses no shared state, so
// any thread may call it.
#include "core/src/platform/file_system.h"

#include <QString>
#include <QStringList>

struct RecycleBinResult {
  // 0 when every file reached the recycle bin. On Linux it counts the files
  // that did not (missing, unreadable, or on a volume without a usable
  // trash; such files stay where they are, they are never deleted instead).
  int code = 0;
  // True when the user or the system cancelled part of the operation.
  bool aborted = false;

  bool ok() const { return code == 0 && !aborted; }
};

// Moves every path (lossless path text, see native_path.h) to the recycle
// bin through `fs`. An empty list succeeds without touching anything.
RecycleBinResult moveToRecycleBin(const FileSystem& fs, const QStringList& paths);
