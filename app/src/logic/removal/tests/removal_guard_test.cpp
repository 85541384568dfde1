#include "app/src/logic/removal/removal_guard.h"

#include "app/src/logic/scan/hashing.h"
#include "core/src/platform/native_path.h"
#include "testing/local_file_system_view.h"
#include "testing/memory_file_system.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"
#include "testing/test_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

bool exists(const QString& path) {
  struct stat st;
  return ::lstat(toNativePath(path).c_str(), &st) == 0;
}

// Sets a file's modification time back to what it was (ns precision), so a
// content change hides behind the same size and time.
void restoreTime(const QString& path, const FileStatus& was) {
  const timespec times[2] = {{0, UTIME_OMIT}, {was.modifiedNs / 1000000000, was.modifiedNs % 1000000000}};
  ::utimensat(AT_FDCWD, toNativePath(path).c_str(), times, 0);
}

// A group as the exact engine reports it: members on disk, key = digest.
DuplicateGroup scannedOn(const FileSystem& fs, const QStringList& paths) {
  DuplicateGroup group;
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *fs.status(paths[i]);
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  group.key = *hashFileContent(fs, paths[0]);
  group.size = group.files[0].size;
  return group;
}

DuplicateGroup scanned(const QStringList& paths) { return scannedOn(localFileSystem(), paths); }

// A comparison that finds every pair alike: what stands between a copy and
// its removal is then the guard's own checks.
class EveryPairAlike final : public MemberComparison {
 public:
  bool identicalOnly() const override { return false; }
  Likeness compare(const FileSystem&, const ComparedFile&, const ComparedFile&, MemberReading&,
                   const CancelToken*) const override {
    return Likeness::alike;
  }
};

std::shared_ptr<const MemberComparison> comparisonFor(bool exact) {
  if (exact) return memberComparisonFor(ExactScanOptions());
  return std::make_shared<EveryPairAlike>();
}

RemovalGuard guardOn(const FileSystem& fs, bool exact = true, RemovalRules rules = {}) {
  return RemovalGuard(fs, comparisonFor(exact), std::move(rules));
}

std::vector<RemovalOutcome> removeCopiesOn(const FileSystem& fs, const DuplicateGroup& group, bool exact = true,
                                           bool dryRun = false) {
  return guardOn(fs, exact, RemovalRules{dryRun}).run(copiesOf({group}), RemovalMethod::permanent);
}

// Three identical files, on real files or in memory: the original (oldest)
// and two copies.
struct Disk {
  explicit Disk(DiskKind kind) : disk(TestDisk::make(kind)) {
    disk->write("keep/a.bin", "same bytes");
    disk->write("copies/a.bin", "same bytes");
    disk->write("copies/b.bin", "same bytes");
  }
  const FileSystem& fs() const { return disk->fileSystem(); }
  bool exists(const QString& path) const { return disk->exists(path); }
  DuplicateGroup scanned(const QStringList& paths) const { return scannedOn(fs(), paths); }
  std::vector<RemovalOutcome> removeCopies(const DuplicateGroup& group, bool exact = true, bool dryRun = false) const {
    return removeCopiesOn(fs(), group, exact, dryRun);
  }

  std::unique_ptr<TestDisk> disk;
  QString original = disk->path("keep/a.bin");
  QString copy = disk->path("copies/a.bin");
  QString third = disk->path("copies/b.bin");
};

class RemovalGuardTest : public ::testing::TestWithParam<DiskKind>, public Disk {
 protected:
  RemovalGuardTest() : Disk(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Disks, RemovalGuardTest, ::testing::Values(DiskKind::real, DiskKind::memory), diskName);

TEST_P(RemovalGuardTest, WhatHappenedSinceTheScanDecides) {
  const struct {
    const char* name;
    std::function<void(Disk&)> meanwhile;
    RemovalStatus copyStatus, thirdStatus;
  } cases[] = {
      {"nothing", [](Disk&) {}, RemovalStatus::removed, RemovalStatus::removed},
      {"original removed elsewhere", [](Disk& t) { t.disk->remove("keep/a.bin"); },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"original rewritten, same size and time",
       [](Disk& t) { t.disk->rewriteKeepingTime("keep/a.bin", "SAME BYTES"); },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"original replaced by another file", [](Disk& t) { t.disk->replace("keep/a.bin", "same bytes"); },
       RemovalStatus::noVerifiedCopyLeft, RemovalStatus::noVerifiedCopyLeft},
      {"a copy changed", [](Disk& t) { t.disk->write("copies/a.bin", "new bytes!"); },
       RemovalStatus::changedSinceScan, RemovalStatus::removed},
  };
  for (const auto& c : cases) {
    Disk t(GetParam());
    const DuplicateGroup group = t.scanned({t.original, t.copy, t.third});
    c.meanwhile(t);
    const std::vector<RemovalOutcome> outcomes = t.removeCopies(group);
    ASSERT_EQ(outcomes.size(), 2u) << c.name;
    EXPECT_EQ(outcomes[0].status, c.copyStatus) << c.name;
    EXPECT_EQ(outcomes[1].status, c.thirdStatus) << c.name;
    EXPECT_EQ(t.exists(t.copy), c.copyStatus != RemovalStatus::removed) << c.name;
    EXPECT_EQ(t.exists(t.third), c.thirdStatus != RemovalStatus::removed) << c.name;
  }
}

TEST_P(RemovalGuardTest, ACopyIsComparedWithItsSurvivorByteForByteWhateverTheGroupSays) {
  // Same size and stamps as listed, and the group's digest is the original's:
  // only reading the copy itself shows that its bytes exist nowhere else, as
  // after a stale cache entry or in an edited report.
  disk->write("copies/a.bin", "SAME BYTES");
  DuplicateGroup group = scanned({original, copy, third});
  group.key = *hashFileContent(fs(), original);
  const std::vector<RemovalOutcome> outcomes = removeCopies(group);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::removed);
  EXPECT_TRUE(exists(copy));
  EXPECT_FALSE(exists(third));
}

TEST(RemovalGuardOnRealFilesTest, AHardLinkIsNotASurvivor) {
  // Two names of one file: removing one leaves the same single copy.
  Disk t(DiskKind::real);
  ASSERT_EQ(::unlink(toNativePath(t.original).c_str()), 0);
  ASSERT_EQ(::link(toNativePath(t.copy).c_str(), toNativePath(t.original).c_str()), 0);
  const DuplicateGroup group = t.scanned({t.original, t.copy});
  EXPECT_EQ(t.removeCopies(group)[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(t.exists(t.copy));
}

TEST_P(RemovalGuardTest, EveryMemberGoesOnlyWhenConfirmed) {
  const DuplicateGroup group = scanned({original, copy});
  const QList<RemovalRequest> everything = {RemovalRequest{group, {original, copy}, false}};
  EXPECT_EQ(groupsLosingEveryCopy(everything), 1);
  EXPECT_EQ(groupsLosingEveryCopy(copiesOf({group})), 0);

  const RemovalGuard guard = guardOn(fs());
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

TEST_P(RemovalGuardTest, ADryRunChecksEverythingAndRemovesNothing) {
  const DuplicateGroup group = scanned({original, copy, third});
  disk->write("copies/b.bin", "changed!!!");
  const std::vector<RemovalOutcome> outcomes = removeCopies(group, true, /*dryRun=*/true);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::changedSinceScan);
  EXPECT_TRUE(exists(copy));
}

TEST(RemovalGuardOnRealFilesTest, NothingInAReferenceFolderIsRemovedWhoeverAsks) {
  // The request names the reference copy directly and even confirms losing
  // every copy; a link to the folder does not get around it either.
  Disk t(DiskKind::real);
  const QString viaLink = t.disk->path("via-link");
  ASSERT_EQ(::symlink(toNativePath(t.disk->path("copies")).c_str(), toNativePath(viaLink).c_str()), 0);
  const DuplicateGroup group = t.scanned({t.original, t.copy, t.third});
  for (const bool everyCopy : {false, true}) {
    for (const bool dryRun : {false, true}) {
      const RemovalGuard guard = guardOn(t.fs(), true, RemovalRules{dryRun, {viaLink}});
      const std::vector<RemovalOutcome> outcomes =
          guard.run({RemovalRequest{group, {t.copy, t.third}, everyCopy}}, RemovalMethod::permanent);
      ASSERT_EQ(outcomes.size(), 2u);
      EXPECT_EQ(outcomes[0].status, RemovalStatus::inReferenceFolder);
      EXPECT_EQ(outcomes[1].status, RemovalStatus::inReferenceFolder);
      EXPECT_TRUE(t.exists(t.copy) && t.exists(t.third));
    }
  }
  // Outside the reference folder the guard goes on as always.
  const RemovalGuard guard = guardOn(t.fs(), true, RemovalRules{false, {t.disk->path("copies/")}});
  const std::vector<RemovalOutcome> outcomes =
      guard.run({RemovalRequest{group, {t.original, t.copy}, false}}, RemovalMethod::permanent);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::inReferenceFolder);
  EXPECT_FALSE(t.exists(t.original));
  EXPECT_TRUE(t.exists(t.copy));
}

TEST_P(RemovalGuardTest, CancelStopsBeforeTheNextFile) {
  const DuplicateGroup group = scanned({original, copy, third});
  CancelToken cancel;
  const RemovalGuard guard = guardOn(fs());
  const std::vector<RemovalOutcome> outcomes =
      guard.run(copiesOf({group}), RemovalMethod::permanent, [&](const RemovalOutcome&) { cancel.cancel(); }, &cancel);
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(exists(third));
}

// A survivor whose disk fails while it is compared is no verified copy: the
// copy stays.
TEST(RemovalGuardInMemoryTest, ASurvivorThatCannotBeReadToItsEndKeepsTheCopy) {
  Disk t(DiskKind::memory);
  const DuplicateGroup group = t.scanned({t.original, t.copy});
  static_cast<MemoryDisk&>(*t.disk).memory().failReadAt(t.original, 4);
  const std::vector<RemovalOutcome> outcomes = t.removeCopies(group);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(t.exists(t.copy));
}

// The machine's file system, with a hook that runs each time a file has been
// opened for reading, before it is read: a survivor that takes long to read,
// or one rewritten while it is read.
class HookedReads final : public LocalFileSystemView {
 public:
  explicit HookedReads(std::function<void(const QString&)> hook) : hook_(std::move(hook)) {}

  FsResult<OpenFile> openForReading(const QString& path, const std::optional<FileStatus>& expected) const override {
    FsResult<OpenFile> opened = local().openForReading(path, expected);
    if (opened.ok()) hook_(path);
    return opened;
  }

 private:
  std::function<void(const QString&)> hook_;
};

// Writes the same size again in place and sets the modification time back.
void rewriteBehindSameTime(const QString& path, const std::string& content) {
  const FileStatus was = *localFileSystem().status(path);
  std::ofstream(toNativePath(path), std::ios::trunc) << content;
  restoreTime(path, was);
}

TEST(RemovalGuardRaceTest, TwoRemoversTakingEachOtherAsTheOriginalLeaveACopyOfEveryGroup) {
  TempTree tree;
  // Pairs written in both orders, so that the file to remove comes first in
  // (device, inode) order for one remover and second for the other.
  QList<DuplicateGroup> mine;
  QList<DuplicateGroup> theirs;
  std::vector<std::pair<QString, QString>> pairs;
  for (int i = 0; i < 4; ++i) {
    const std::string content = "pair " + std::to_string(i);
    const std::string n = std::to_string(i);
    QString a, b;
    if (i % 2 == 0) {
      a = q(tree.write("a" + n, content));
      b = q(tree.write("b" + n, content));
    } else {
      b = q(tree.write("b" + n, content));
      a = q(tree.write("a" + n, content));
    }
    pairs.emplace_back(a, b);
    mine.append(scanned({a, b}));    // keeps a, removes b
    theirs.append(scanned({b, a}));  // keeps b, removes a
  }
  // Each survivor takes a while to read (as a large file does), so both
  // removers are between their check and their removal at once.
  const HookedReads slow([](const QString&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });

  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    guardOn(slow).run(copiesOf(theirs), RemovalMethod::permanent);
    ::_exit(0);
  }
  const std::vector<RemovalOutcome> outcomes = guardOn(slow).run(copiesOf(mine), RemovalMethod::permanent);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  for (const auto& [a, b] : pairs) EXPECT_TRUE(exists(a) || exists(b)) << toNativePath(a) << " lost every copy";
  EXPECT_EQ(outcomes.size(), pairs.size());
}

TEST(RemovalGuardChangeTest, ASurvivorRewrittenBehindItsTimeStopsTheAction) {
  // The original is rewritten in place (same size, time set back) after the
  // tenth copy is gone: no later copy may rely on it, in any mode.
  for (const bool exact : {true, false}) {
    TempTree tree;
    QStringList paths{q(tree.write("original", "same bytes"))};
    for (int i = 0; i < 30; ++i) paths.append(q(tree.write("copy" + std::to_string(i), "same bytes")));
    DuplicateGroup group = scanned(paths);
    if (!exact) group.key = QStringLiteral("ph:1");
    int removed = 0;
    const std::vector<RemovalOutcome> outcomes =
        guardOn(localFileSystem(), exact).run(copiesOf({group}), RemovalMethod::permanent, [&](const RemovalOutcome& o) {
          if (o.status == RemovalStatus::removed && ++removed == 10) rewriteBehindSameTime(paths[0], "SAME BYTES");
        });
    ASSERT_EQ(outcomes.size(), 30u);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      EXPECT_EQ(outcomes[i].status, i < 10 ? RemovalStatus::removed : RemovalStatus::noVerifiedCopyLeft)
          << (exact ? "exact, copy " : "similar, copy ") << i;
      EXPECT_EQ(exists(paths[static_cast<int>(i) + 1]), i >= 10);
    }
  }
}

TEST(RemovalGuardChangeTest, ASurvivorRewrittenWhileItIsReadDoesNotCount) {
  // The content ends up the same, but what was read may be anything.
  TempTree tree;
  const QString original = q(tree.write("original", "same bytes"));
  const QString copy = q(tree.write("copy", "same bytes"));
  const DuplicateGroup group = scanned({original, copy});
  const HookedReads rewriting([&](const QString& path) {
    if (path == original) rewriteBehindSameTime(original, "same bytes");
  });
  EXPECT_EQ(guardOn(rewriting).run(copiesOf({group}), RemovalMethod::permanent)[0].status,
            RemovalStatus::noVerifiedCopyLeft);
  EXPECT_TRUE(exists(copy));
}

TEST(RemovalGuardChangeTest, ItsOwnTrashingOfOneNameDoesNotMakeTheOtherNameLookChanged) {
  // Trashing renames, and a rename moves the change time of the file and so
  // of its other names.
  TempTree tree;
  ScopedEnv home("HOME", tree.mkdir("home"));
  ScopedEnv data("XDG_DATA_HOME", tree.path("home/data"));
  const QString first = q(tree.write("a.bin", "same bytes"));
  const QString second = q(tree.path("b.bin"));
  ASSERT_EQ(::link(toNativePath(first).c_str(), toNativePath(second).c_str()), 0);
  const DuplicateGroup group = scanned({first, second});
  const std::vector<RemovalOutcome> outcomes =
      guardOn(localFileSystem()).run({RemovalRequest{group, {first, second}, true}}, RemovalMethod::trash);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed) << outcomes[0].reason.toStdString();
  EXPECT_EQ(outcomes[1].status, RemovalStatus::removed) << outcomes[1].reason.toStdString();
}

TEST(RemovalGuardStorageTest, ACopyInMemoryIsNoSurvivorForAFileOnDisk) {
  const struct {
    const char* name;
    QStringList inMemory;
    bool confirmed;
    RemovalStatus status;
  } cases[] = {
      {"survivor in memory", {"/m/keep"}, false, RemovalStatus::noVerifiedCopyLeft},
      {"confirmed loss of every copy", {"/m/keep"}, true, RemovalStatus::removed},
      {"both in memory", {"/m/keep", "/m/copy"}, false, RemovalStatus::removed},
      {"only the removed file in memory", {"/m/copy"}, false, RemovalStatus::removed},
      {"both on disk", {}, false, RemovalStatus::removed},
  };
  for (const auto& c : cases) {
    MemoryFileSystem memory;
    DuplicateGroup group;
    group.key = QStringLiteral("ph:1");
    for (const QString& path : {QStringLiteral("/m/keep"), QStringLiteral("/m/copy")}) {
      memory.add(path, 10);
      if (c.inMemory.contains(path)) memory.makeVolatile(path);
      group.files.append({path, 10, {}, group.files.isEmpty(), {}, MemoryFileSystem::statusFor(path, 10)});
    }
    const RemovalRequest request{group, {QStringLiteral("/m/copy")}, c.confirmed};
    EXPECT_EQ(guardOn(memory, false).run({request}, RemovalMethod::trash)[0].status, c.status) << c.name;
  }
}

TEST(RemovalGuardStorageTest, TheMemoryFileSystemOnlyCountsAnUnchangedSurvivor) {
  MemoryFileSystem memory;
  DuplicateGroup group;
  group.key = QStringLiteral("ph:1");
  QStringList copies;
  for (int i = 0; i < 4; ++i) {
    const QString path = QStringLiteral("/f/%1").arg(i);
    memory.add(path, 10);
    group.files.append({path, 10, {}, i == 0, {}, MemoryFileSystem::statusFor(path, 10)});
    if (i > 0) copies.append(path);
  }
  memory.beforeRemoval([&](const QString& path) {
    if (path == QStringLiteral("/f/1")) memory.rewriteBehindSameTime(QStringLiteral("/f/0"));
  });
  const std::vector<RemovalOutcome> outcomes =
      guardOn(memory, false).run({RemovalRequest{group, copies, false}}, RemovalMethod::permanent);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(outcomes[2].status, RemovalStatus::noVerifiedCopyLeft);
}

}  // namespace
