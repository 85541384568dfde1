/*
 * Runs the scanner with --link-copies and checks on disk, in the text and in the JSON that copies
 * became links to the oldest file while their bytes stayed readable. Most tests start from a fresh
 * set of one original and two copies, run the program once and then compare inode numbers, file
 * types and contents. Reflinks need a file system that can share extents, so one test expects a
 * clean failure where there is none and another mounts an XFS image of its own.
 */
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"
#include "app/cli/src/tests/scan_run.h"
#include "testing/temp_tree.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // Opening follows links, so for a symbolic link this reads the file it points to; a dangling
  // link would give an empty string and fail the comparison.
  out << in.rdbuf();
  return out.str();
}

struct stat lstatOf(const std::string& path) {
  // Zeroed first, so a path that cannot be read gives mode 0, which is not a link. lstat looks at
  // the link itself; stat would follow it and a symbolic link would never be seen.
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

// An original (the oldest) and two copies under data/.
struct Copies {
  TempTree tree;
  Copies(const std::string& content = "same content") {
    tree.mkdir("home");
    original = tree.write("data/a/one.bin", content);
    tree.touch("data/a/one.bin", 1000);
    // Kept in path order, b before c, because the JSON test compares this list with the reported
    // paths in order. Both files keep their fresh write time, which makes them newer than the
    // original dated 1000.
    copies = {tree.write("data/b/one.bin", content), tree.write("data/c/one.bin", content)};
  }
  QString data() const { return QString::fromStdString(tree.path("data")); }
  std::string original;
  std::vector<std::string> copies;
};

TEST(CliLinks, HardAndSymbolicLinksReplaceEveryCopyAndADryRunChangesNothing) {
  const struct {
    const char* kind;
    bool dryRun;
    std::string line;
  } cases[] = {
      {"hard", false, "linked (hard): "},
      {"symbolic", false, "linked (symbolic): "},
      {"hard", true, "would link (hard): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.dryRun ? " dry run" : ""));
    // Each case needs its own files, since the run before has already turned the copies into
    // links.
    const Copies files;
    QStringList args{"--link-copies", c.kind};
    if (c.dryRun) args << "--dry-run";
    const ScanRun run = runScan(args << files.data(), files.tree);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const struct stat original = lstatOf(files.original);
    for (const std::string& copy : files.copies) {
      EXPECT_NE(run.out.find(c.line + copy + "\n"), std::string::npos) << run.out;
      EXPECT_EQ(contentOf(copy), "same content");
      const struct stat st = lstatOf(copy);
      // A hard link shares the original's inode number, while a symbolic link has its own inode
      // and shows in the file type. std::string makes the kind compare by its letters, not by
      // pointer.
      const bool isLink = c.kind == std::string("hard") ? st.st_ino == original.st_ino : S_ISLNK(st.st_mode);
      EXPECT_EQ(isLink, !c.dryRun);
    }
    EXPECT_NE(run.out.find(c.dryRun ? "2 would be linked, 0 skipped, 0 failed" : "2 linked, 0 skipped, 0 failed"),
              std::string::npos)
        << run.out;
  }
}

TEST(CliLinks, TheJsonNamesTheKindAndTheOriginalEachCopyNowLinksTo) {
  const Copies files;
  const ScanRun run = runScan({"--json", "--link-copies", "symbolic", files.data()}, files.tree);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> linked;
  std::istringstream lines(run.out);
  for (std::string text; std::getline(lines, text);) {
    const auto j = nlohmann::json::parse(text);
    if (j.contains("removal")) {
      EXPECT_EQ(j["removal"]["action"], "link-symbolic");
      EXPECT_EQ(j["removal"]["removed"], 2);
    }
    // Group and summary lines carry no status; only the line of a single file does.
    if (!j.contains("status")) continue;
    EXPECT_EQ(j["action"], "link-symbolic");
    EXPECT_EQ(j["status"], "linked");
    EXPECT_EQ(j["target"], files.original);
    linked.push_back(j["path"]);
  }
  EXPECT_EQ(linked, files.copies);
}

TEST(CliLinks, ReflinksWhereTheFileSystemHasNoneFailWithTheReasonAndTheJsonSaysSo) {
  const Copies files;
  const ScanRun run = runScan({"--json", "--link-copies=reflink", files.data()}, files.tree);
  int failed = 0;
  std::istringstream lines(run.out);
  for (std::string text; std::getline(lines, text);) {
    const auto j = nlohmann::json::parse(text);
    if (!j.contains("status")) continue;
    // Whether extents can be shared depends on where the temporary folder lies. If the link worked
    // there is no failure to test, and the skip leaves the whole test from inside the loop.
    if (j["status"] == "linked") GTEST_SKIP() << "the test folder's volume shares extents";
    EXPECT_EQ(j["action"], "link-reflink");
    EXPECT_EQ(j["status"], "failed");
    EXPECT_EQ(j["reason"], noSharedExtentsReason().toStdString());
    ++failed;
  }
  EXPECT_EQ(failed, 2) << run.out;
  EXPECT_EQ(run.exitCode, 1);
  for (const std::string& copy : files.copies) EXPECT_EQ(contentOf(copy), "same content");
}

TEST(CliLinks, SimilarModesRefuseLinksBeforeScanning) {
  const Copies files;
  const ScanRun run = runScan({"--mode", "images", "--link-copies", "hard", files.data()}, files.tree);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--mode exact"), std::string::npos) << run.err;
  // Empty output shows that the refusal came before any group was listed.
  EXPECT_TRUE(run.out.empty());
}

TEST(CliLinks, ReflinksOnAnXfsVolumeFreeTheCopiesSpaceAndKeepEveryPathsBytes) {
  TempTree tree;
  tree.mkdir("home");
  // Declared after tree, so it is destroyed first, while the tree that holds the image and the
  // mount point is still alive.
  const ScopedImageMount volume(tree.path("xfs.img"), tree.mkdir("volume"), "xfs", "-m reflink=1");
  if (!volume.ok()) GTEST_SKIP() << "no XFS volume to test on: " << volume.why();
  const auto [bytes, paths] = writeSeparateCopies(tree, 8 << 20, 3);
  struct statvfs before {};
  ::statvfs(tree.path("volume").c_str(), &before);

  const ScanRun run = runScan({"--link-copies", "reflink", QString::fromStdString(tree.path("volume"))}, tree);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("2 linked, 0 skipped, 0 failed"), std::string::npos) << run.out;
  ::sync();
  struct statvfs after {};
  ::statvfs(tree.path("volume").c_str(), &after);
  // Block counts are unsigned, so both are made signed before subtracting: if free space had
  // shrunk, the difference would otherwise wrap to a huge number and pass. The count is in units
  // of f_frsize.
  const auto freed = (static_cast<std::int64_t>(after.f_bfree) - static_cast<std::int64_t>(before.f_bfree)) *
                     static_cast<std::int64_t>(after.f_frsize);
  // Three separate files of 8 MiB become one set of extents, so at least two files' worth,
  // 16777216 bytes, must come back. The sync before the second reading lets the freed blocks show
  // in the count.
  EXPECT_GE(freed, 2 * (8 << 20));
  for (const std::string& path : paths) EXPECT_EQ(contentOf(path), bytes) << path;
}

}  // namespace
