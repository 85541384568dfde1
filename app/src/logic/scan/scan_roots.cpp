/*
 * Checks a scan root from its text first and then on disk, returning either a problem or the
 * resolved folder, and words each problem for messages.
 */
#include "app/src/logic/scan/scan_roots.h"

#include <QDir>

CheckedRoot checkScanRoot(const FileSystem& fs, const QString& root) {
  if (root.isEmpty()) return {RootProblem::empty, {}};
  if (QDir::isRelativePath(root)) return {RootProblem::relative, {}};
  const std::optional<QString> real = fs.realFolderPath(root);
  // No real folder has two causes: if status() still finds something there, it is not a folder;
  // otherwise it is missing.
  if (!real) return {fs.status(root) ? RootProblem::notFolder : RootProblem::missing, {}};
  // A folder we may not list is left to the walk, which skips it quietly.
  if (fs.listFolder(*real).isPseudoFileSystem) return {RootProblem::kernelFileSystem, {}};
  return {std::nullopt, *real};
}

const char* rootProblemText(RootProblem problem) {
  switch (problem) {
    case RootProblem::empty: return "empty folder name";
    case RootProblem::relative: return "not an absolute path";
    case RootProblem::missing: return "no such folder";
    case RootProblem::notFolder: return "not a folder";
    case RootProblem::kernelFileSystem: return "a kernel file system, not the user's files";
  }
  return "not a folder";
}

// "a//" becomes "a" and "//" becomes "/"; an empty path stays empty.
QString withoutTrailingSlashes(QString path) {
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}
