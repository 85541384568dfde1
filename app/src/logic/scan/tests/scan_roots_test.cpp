/*
 * Runs checkScanRoot over a table of roots on the local file system and compares the resolved
 * folder or the reason for refusal. A temporary tree supplies a folder, a file, a pipe and two
 * links, while /dev/null, /proc and /sys come from the running system, which must have them.
 */
#include "app/src/logic/scan/scan_roots.h"

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(ScanRoots, RefusesWhatWouldScanTheWrongPlace) {
  TempTree tree;
  tree.write("folder/file.txt", "x");
  ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(tree.path("folder").c_str(), tree.path("link").c_str()), 0);
  // The target is never created. The link itself exists, so the expected answer is notFolder
  // rather than missing.
  ASSERT_EQ(::symlink(tree.path("gone").c_str(), tree.path("dangling").c_str()), 0);
  const QString folder = pathFromNative(tree.path("folder"));
  // No problem means the root is accepted and realPath is the folder it resolves to; a refused
  // root must leave realPath empty.
  const struct {
    QString root;
    std::optional<RootProblem> problem;
    QString realPath;
  } cases[] = {
      {folder, std::nullopt, folder},
      {folder + "/../folder/", std::nullopt, folder},
      {pathFromNative(tree.path("link")), std::nullopt, folder},  // a link to a folder scans its target
      {QString(), RootProblem::empty, {}},
      {QStringLiteral("."), RootProblem::relative, {}},
      {QStringLiteral("folder"), RootProblem::relative, {}},
      {pathFromNative(tree.path("missing")), RootProblem::missing, {}},
      {pathFromNative(tree.path("folder/file.txt")), RootProblem::notFolder, {}},
      {pathFromNative(tree.path("fifo")), RootProblem::notFolder, {}},
      {pathFromNative(tree.path("dangling")), RootProblem::notFolder, {}},
      {QStringLiteral("/dev/null"), RootProblem::notFolder, {}},
      {QStringLiteral("/proc"), RootProblem::kernelFileSystem, {}},
      {QStringLiteral("/proc/self"), RootProblem::kernelFileSystem, {}},
      {QStringLiteral("/sys"), RootProblem::kernelFileSystem, {}},
  };
  for (const auto& c : cases) {
    const CheckedRoot checked = checkScanRoot(localFileSystem(), c.root);
    EXPECT_EQ(checked.problem, c.problem) << c.root.toStdString();
    EXPECT_EQ(checked.realPath, c.realPath) << c.root.toStdString();
  }
}

}  // namespace
