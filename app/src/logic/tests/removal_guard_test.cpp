/*
 * Checks on real files in a temporary tree when RemovalGuard removes a duplicate and when it
 * refuses. Each test takes a group snapshot with scanned(), which may be followed by a change on
 * disk, then runs the guard and compares both the reported outcomes and what is left in the tree.
 * The order matters: the snapshot stands for the scan, so a change meant to happen after the scan
 * has to follow it. Removal is permanent here, so outside a dry run the files really go.
 */
#include "app/src/logic/removal_guard.h"

#include "app/src/logic/hashing.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

// Uses lstat, so a symbolic link counts as present even when its target is gone. A failed call of
// any kind reads as absent.
bool exists(const QString& path) {
  struct stat st;
  return ::lstat(toNativePath(path).c_str(), &st) == 0;
}

// Sets a file's modification time back to what it was (ns precision), so a
// content change hides behind the same size and time.
void restoreTime(const QString& path, const FileStatus& was) {
  // UTIME_OMIT leaves the access time alone. The stored nanoseconds are split into seconds and
  // remainder: 5000000007 becomes 5 s and 7 ns.
  const timespec times[2] = {{0, UTIME_OMIT}, {was.modifiedNs / 1000000000, was.modifiedNs % 1000000000}};
  ::utimensat(AT_FDCWD, toNativePath(path).c_str(), times, 0);
}

// A group as the exact engine reports it: members on disk, key = digest.
DuplicateGroup scanned(const QStringList& paths) {
  // Expects a non-empty list of existing paths with equal content: the status is dereferenced
  // unchecked, and only the first file is hashed for the key.
  DuplicateGroup group;
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *localFileSystem().status(paths[i]);
    // The date is cut to milliseconds, but the full status is stored beside it and keeps the
    // nanoseconds. Only the first path gets the true flag, so callers pass the original first.
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  group.key = *hashFileContent(paths[0]);
  group.size = group.files[0].size;
  return group;
}

std::vector<RemovalOutcome> removeCopies(const DuplicateGroup& group, bool exact = true, bool dryRun = false) {
  const RemovalGuard guard(localFileSystem(), exact, dryRun);
  return guard.run(copiesOf({group}), RemovalMethod::permanent);
}

// Three identical files: the original (oldest) and two copies.
struct Disk {
  // Declared first because the initializers below write through it, and members are initialized in
  // declaration order.
  TempTree tree;
  QString original = q(tree.write("keep/a.bin", "same bytes"));
  QString copy = q(tree.write("copies/a.bin", "same bytes"));
  QString third = q(tree.write("copies/b.bin", "same bytes"));
};

class RemovalGuardTest : public ::testing::Test, public Disk {};

TEST_F(RemovalGuardTest, WhatHappenedSinceTheScanDecides) {
  const struct {
    const char* name;
    std::function<void(Disk&)> meanwhile;
    RemovalStatus copyStatus, thirdStatus;
  } cases[] = {
      {"nothing", [](Disk&) {}, RemovalStatus::removed, RemovalStatus::removed},
      {"original removed elsewhere", [](Disk& t) { ::unlink(toNativePath(t.original).c_str()); },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"original rewritten, same size and time",
       [](Disk& t) {
         // Taken before the write, which would otherwise overwrite the time to be restored. The
         // new text also has 10 bytes, so the size stays equal.
         const FileStatus was = *localFileSystem().status(t.original);
         t.tree.write("keep/a.bin", "SAME BYTES");
         restoreTime(t.original, was);
       },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"original replaced by another file",
       [](Disk& t) {
         // The rename puts a different file with equal bytes under the original's name, so
         // matching content alone is not enough to pass.
         t.tree.write("other.bin", "same bytes");
         ::rename(t.tree.path("other.bin").c_str(), toNativePath(t.original).c_str());
       },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"a copy changed", [](Disk& t) { t.tree.write("copies/a.bin", "new bytes!"); },
       RemovalStatus::changedSinceScan, RemovalStatus::removed},
  };
  for (const auto& c : cases) {
    // A new tree for each case, hiding nothing from the fixture's own files, because a case may
    // delete or rewrite members.
    Disk t;
    const DuplicateGroup group = scanned({t.original, t.copy, t.third});
    c.meanwhile(t);
    const std::vector<RemovalOutcome> outcomes = removeCopies(group);
    ASSERT_EQ(outcomes.size(), 2u) << c.name;
    EXPECT_EQ(outcomes[0].status, c.copyStatus) << c.name;
    EXPECT_EQ(outcomes[1].status, c.thirdStatus) << c.name;
    // The disk must agree with the report: a copy is gone exactly when its status says removed.
    EXPECT_EQ(exists(t.copy), c.copyStatus != RemovalStatus::removed) << c.name;
    EXPECT_EQ(exists(t.third), c.thirdStatus != RemovalStatus::removed) << c.name;
  }
}

TEST_F(RemovalGuardTest, OnlyTheExactModeReadsTheSurvivor) {
  // Similar-image groups have no digest to compare; an unchanged survivor is enough.
  DuplicateGroup group = scanned({original, copy});
  group.key = QStringLiteral("ph:12345");
  EXPECT_EQ(removeCopies(group, /*exact=*/false)[0].status, RemovalStatus::removed);
  EXPECT_FALSE(exists(copy));
}

TEST_F(RemovalGuardTest, AHardLinkIsNotASurvivor) {
  // Two names of one file: removing one leaves the same single copy.
  ASSERT_EQ(::unlink(toNativePath(original).c_str()), 0);
  // The second name is made before the scan, so the snapshot already describes the linked state
  // and nothing counts as changed later.
  ASSERT_EQ(::link(toNativePath(copy).c_str(), toNativePath(original).c_str()), 0);
  const DuplicateGroup group = scanned({original, copy});
  EXPECT_EQ(removeCopies(group)[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(exists(copy));
}

TEST_F(RemovalGuardTest, EveryMemberGoesOnlyWhenConfirmed) {
  const DuplicateGroup group = scanned({original, copy});
  // The last field is the confirmation to lose every copy. It is false here and true in the second
  // run below.
  const QList<RemovalRequest> everything = {RemovalRequest{group, {original, copy}, false}};
  EXPECT_EQ(groupsLosingEveryCopy(everything), 1);
  EXPECT_EQ(groupsLosingEveryCopy(copiesOf({group})), 0);

  const RemovalGuard guard(localFileSystem(), true);
  const std::vector<RemovalOutcome> refused = guard.run(everything, RemovalMethod::permanent);
  // Each is the other's only survivor and is itself being removed.
  EXPECT_EQ(refused[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(refused[1].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(exists(original) && exists(copy));

  const std::vector<RemovalOutcome> confirmed =
      guard.run({RemovalRequest{group, {original, copy}, true}}, RemovalMethod::permanent);
  EXPECT_EQ(confirmed[0].status, RemovalStatus::removed);
  EXPECT_EQ(confirmed[1].status, RemovalStatus::removed);
  EXPECT_FALSE(exists(original) || exists(copy));
}

TEST_F(RemovalGuardTest, ADryRunChecksEverythingAndRemovesNothing) {
  const DuplicateGroup group = scanned({original, copy, third});
  // Ten bytes again, so the size does not give the change away.
  tree.write("copies/b.bin", "changed!!!");
  const std::vector<RemovalOutcome> outcomes = removeCopies(group, true, /*dryRun=*/true);
  // In a dry run this status means the file passed the checks; the file itself stays.
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::changedSinceScan);
  EXPECT_TRUE(exists(copy));
}

TEST_F(RemovalGuardTest, CancelStopsBeforeTheNextFile) {
  const DuplicateGroup group = scanned({original, copy, third});
  // The callback cancels on the first outcome, so the second copy gets neither an outcome nor a
  // removal.
  CancelToken cancel;
  const RemovalGuard guard(localFileSystem(), true);
  const std::vector<RemovalOutcome> outcomes =
      guard.run(copiesOf({group}), RemovalMethod::permanent, [&](const RemovalOutcome&) { cancel.cancel(); }, &cancel);
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(exists(third));
}

}  // namespace
