#pragma once
// The folders a scan starts from, checked before anything is scanned or
// removed: an empty or relative text would silently mean the current folder,
// and a file, device, FIFO or kernel file system (proc, sysfs, ...) holds no
// files of the user's. The command line refuses such a root; the window and
// the engines leave it out. Thread-safe (no state of its own).
#include "core/src/platform/file_system.h"

#include <QString>

#include <optional>

enum class RootProblem { empty, relative, missing, notFolder, kernelFileSystem };

struct CheckedRoot {
  std::optional<RootProblem> problem;
  QString realPath;  // the canonical folder when there is no problem
};

// Checks `root` as given (a link to a folder is fine: its target is scanned).
CheckedRoot checkScanRoot(const FileSystem& fs, const QString& root);

// `path` without the slashes that end it, but "/" itself: a folder given
// as "a/" names the same folder as "a", and paths built below it would
// double the slash.
QString withoutTrailingSlashes(QString path);

// For messages on standard error, in English like the rest of them.
const char* rootProblemText(RootProblem problem);
