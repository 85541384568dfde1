/*
 * Checks how RemovalGuard replaces copies with links to the original instead of deleting them. A
 * fixture runs the same tests for hard and symbolic links, on real files and in memory: it writes
 * three equal files, records them as a scan would, runs the guard and then looks at the disk. Two
 * further tests use real files to cover hard links across file systems and shared extents. The
 * refusals matter as much as the links: where the guard declines, the tests check that the files
 * were left as they were.
 */
#include "app/src/logic/removal/removal_guard.h"

#include "app/src/logic/scan/hashing.h"
#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"
#include "testing/test_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }
const FileSystem& fs() { return localFileSystem(); }

std::shared_ptr<const MemberComparison> bytes() { return memberComparisonFor(ExactScanOptions()); }

// A group as the exact engine reports it: members as they are on `on`, the
// first one the original.
DuplicateGroup scannedOn(const FileSystem& on, const QStringList& paths) {
  DuplicateGroup group;
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *on.status(paths[i]);
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  // Just the first file is hashed. The other members are taken to be identical without a check,
  // which lets a test describe a group whose files really differ.
  group.key = *hashFileContent(on, paths[0]);
  group.size = group.files[0].size;
  return group;
}

DuplicateGroup scanned(const QStringList& paths) { return scannedOn(fs(), paths); }

struct LinkCase {
  DiskKind disk;
  RemovalMethod method;
};

std::string linkCaseName(const ::testing::TestParamInfo<LinkCase>& info) {
  // Gives names such as HardRealFiles or SymbolicInMemory. GoogleTest requires them to be unique
  // and made of letters, digits and underscores.
  return std::string(info.param.method == RemovalMethod::hardLink ? "Hard" : "Symbolic") +
         (info.param.disk == DiskKind::real ? "RealFiles" : "InMemory");
}

// Three identical files on either disk: the original and two copies.
class LinkGuardTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  const FileSystem& disk() const { return files->fileSystem(); }
  RemovalMethod method() const { return GetParam().method; }
  // Hides the free function of the same name, so tests in this fixture record the files of their
  // own disk rather than those of the machine.
  DuplicateGroup scanned(const QStringList& paths) const { return scannedOn(disk(), paths); }
  std::vector<RemovalOutcome> link(const DuplicateGroup& group, bool exact = true, RemovalRules rules = {}) const {
    // The flag picks the comparison the guard works with: bytes, or the image mode as an example
    // of a mode that accepts files that are merely similar.
    const ScanOptions options = exact ? ScanOptions(ExactScanOptions()) : ScanOptions(ImageScanOptions());
    return RemovalGuard(disk(), memberComparisonFor(options), std::move(rules)).run(copiesOf({group}), method());
  }
  // Whether `path` is now a link of the test's kind to `target`.
  bool linkedTo(const QString& path, const QString& target) const {
    const std::optional<FileStatus> now = disk().status(path);
    if (!now) return false;
    // A hard link is the same file under a second name, so both paths must report the same id. The
    // target must exist here.
    if (method() == RemovalMethod::hardLink) return now->id == disk().status(target)->id;
    // The cast relies on the fixture's disk being the in-memory one for this kind. There the
    // link's target is asked for directly, as readlink works on real paths alone.
    if (GetParam().disk == DiskKind::memory) {
      return static_cast<const MemoryFileSystem&>(disk()).linkTarget(path) == std::optional(target);
    }
    // readlink does not end its result with a zero byte. The buffer starts zeroed and its last
    // byte is held back, so the text is terminated at any length.
    char text[4096] = {};
    return now->type == FileType::link && ::readlink(toNativePath(path).c_str(), text, sizeof text - 1) > 0 &&
           q(text) == target;
  }
  std::optional<QByteArray> contentOf(const QString& path) const { return readWholeFile(disk(), path, 1 << 20); }
  // Gives the file at `path` this owner, group and mode.
  void setAccess(const QString& path, std::uint32_t owner, std::uint32_t group, std::uint32_t mode) {
    if (GetParam().disk == DiskKind::memory) {
      static_cast<MemoryDisk&>(*files).memory().setAccess(path, FileAccess{owner, group, mode, {}});
      return;
    }
    // Giving a file to another owner needs root rights on Linux. A failed assertion leaves just
    // this helper, so the calling test goes on with the failure recorded.
    ASSERT_EQ(::lchown(toNativePath(path).c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(toNativePath(path).c_str(), mode), 0);
  }

  // Must be declared before the three paths below, because members are initialised in the order of
  // their declaration and the paths are asked from this disk.
  std::unique_ptr<TestDisk> files = [this] {
    std::unique_ptr<TestDisk> made = TestDisk::make(GetParam().disk);
    made->write("keep/a.bin", "same bytes");
    made->write("copies/a.bin", "same bytes");
    made->write("copies/b.bin", "same bytes");
    return made;
  }();
  QString original = files->path("keep/a.bin");
  QString copy = files->path("copies/a.bin");
  QString third = files->path("copies/b.bin");
};

TEST_P(LinkGuardTest, EveryCopyBecomesALinkToTheOriginal) {
  const DuplicateGroup group = scanned({original, copy, third});
  const std::vector<RemovalOutcome> outcomes = link(group);
  // Two outcomes for three files: the original is not among the copies to replace.
  ASSERT_EQ(outcomes.size(), 2u);
  for (const RemovalOutcome& outcome : outcomes) {
    // The second one too: the first hard link moved the original's change time.
    EXPECT_EQ(outcome.status, RemovalStatus::linked) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.linkedTo, original);
    EXPECT_TRUE(linkedTo(outcome.path, original));
  }
  EXPECT_EQ(contentOf(original), QByteArray("same bytes"));
}

TEST_P(LinkGuardTest, NothingIsLinkedWhenTheOriginalMovedAwayOrTheCopyChanged) {
  const DuplicateGroup group = scanned({original, copy, third});
  const FileStatus copyWas = *disk().status(copy);
  // Eleven bytes in place of ten, so this copy no longer fits the status recorded above.
  files->write("copies/b.bin", "new bytes!");
  // The new file at this path has the same bytes, but it is not the one that was scanned. The
  // guard must not accept it as the original to link to.
  files->replace("keep/a.bin", "same bytes");
  const std::vector<RemovalOutcome> outcomes = link(group);
  ASSERT_EQ(outcomes.size(), 2u);
  // The outcomes follow the order of the group: first the untouched copy that has lost its
  // original, then the copy that was rewritten.
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::changedSinceScan);
  EXPECT_TRUE(disk().status(copy)->sameContentStamp(copyWas));
  EXPECT_EQ(contentOf(third), QByteArray("new bytes!"));
}

TEST_P(LinkGuardTest, ACopyWithOtherBytesThanTheOriginalIsNotLinked) {
  // The listed group says identical; the bytes on disk say otherwise.
  files->write("copies/a.bin", "SAME BYTES");
  // Recorded after the write, so the statuses are current and both sizes are 10 bytes. Reading the
  // bytes is what is left to find the difference.
  const DuplicateGroup group = scanned({original, copy});
  const std::vector<RemovalOutcome> outcomes = link(group);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(contentOf(copy), QByteArray("SAME BYTES"));
}

TEST_P(LinkGuardTest, SimilarModesAndDryRunsLinkNothing) {
  const DuplicateGroup group = scanned({original, copy});
  const FileStatus copyWas = *disk().status(copy);
  // The two files are in fact identical, so the refusal comes from the mode. A similar match does
  // not promise equal bytes, and a link would replace one content with the other.
  const std::vector<RemovalOutcome> similar = link(group, /*exact=*/false);
  ASSERT_EQ(similar.size(), 1u);
  EXPECT_EQ(similar[0].status, RemovalStatus::failed);
  // A dry run reports the outcome and the link target a real run would give, while the stamp
  // checked below shows that the copy was not touched.
  const std::vector<RemovalOutcome> dry = link(group, true, RemovalRules{/*dryRun=*/true});
  ASSERT_EQ(dry.size(), 1u);
  EXPECT_EQ(dry[0].status, RemovalStatus::linked);
  EXPECT_EQ(dry[0].linkedTo, original);
  EXPECT_TRUE(disk().status(copy)->sameContentStamp(copyWas));
}

TEST_P(LinkGuardTest, AGroupCannotLoseEveryCopyToLinks) {
  const DuplicateGroup group = scanned({original, copy});
  // Lists the original among the files to replace and allows every copy to go. Linking still needs
  // one real file to point to, so both requests must be refused.
  RemovalRequest everything{group, {original, copy}, /*mayRemoveEveryCopy=*/true};
  const std::vector<RemovalOutcome> outcomes = RemovalGuard(disk(), bytes()).run({everything}, method());
  ASSERT_EQ(outcomes.size(), 2u);
  for (const RemovalOutcome& outcome : outcomes) EXPECT_EQ(outcome.status, RemovalStatus::noVerifiedCopyLeft);
  // The status of a symbolic link has the type link, so this also rules out a file replaced by
  // one.
  EXPECT_EQ(disk().status(original)->type, FileType::regular);
  EXPECT_EQ(disk().status(copy)->type, FileType::regular);
}

TEST_P(LinkGuardTest, ACopyOfAnotherOwnerOrModeIsLinkedOnlyWhenAllowed) {
  // A private copy owned by someone else must not become a second name of a
  // world-writable original, nor a link to it.
  const struct {
    const char* name;
    std::uint32_t owner, group, mode;
    bool linked;
  } cases[] = {
      {"same owner, group and mode", 0, 0, 0644, true},
      {"another owner", 65534, 0, 0644, false},
      {"another group", 0, 65534, 0644, false},
      {"another mode", 0, 0, 0600, false},
  };
  for (const auto& c : cases) {
    for (const bool allowed : {false, true}) {
      // Each of the eight rounds gets a new disk, since a linked copy would spoil the next round.
      // The fixture's own paths belong to the replaced disk, so the paths are asked for again
      // here.
      files = TestDisk::make(GetParam().disk);
      files->write("keep/a.bin", "same bytes");
      files->write("copies/a.bin", "same bytes");
      const QString kept = files->path("keep/a.bin");
      const QString copied = files->path("copies/a.bin");
      // The original gets a fixed owner and mode as well, so the result does not depend on the
      // user or the umask the test runs under.
      setAccess(kept, 0, 0, 0644);
      setAccess(copied, c.owner, c.group, c.mode);
      const std::vector<RemovalOutcome> outcomes =
          link(scanned({kept, copied}), true, RemovalRules{false, {}, /*linkDespiteOwner=*/allowed});
      ASSERT_EQ(outcomes.size(), 1u);
      // For example, "another mode" (0600 against 0644) is refused with the rule off and linked
      // with it on, while the equal case is linked both times.
      const bool linked = c.linked || allowed;
      EXPECT_EQ(outcomes[0].status, linked ? RemovalStatus::linked : RemovalStatus::differentOwnerOrPermissions)
          << c.name << (allowed ? ", allowed" : "");
      EXPECT_EQ(linkedTo(copied, kept), linked) << c.name;
    }
  }
}

TEST_P(LinkGuardTest, ACopyThatIsAlreadyASecondNameOfTheOriginalCountsAsLinked) {
  if (GetParam().disk == DiskKind::memory) GTEST_SKIP() << "second names are made on real files";
  const QString name = files->path("copies/second-name.bin");
  // Makes the second name before the scan, so the group lists one file under two paths.
  ASSERT_EQ(::link(toNativePath(original).c_str(), toNativePath(name).c_str()), 0);
  const std::vector<RemovalOutcome> outcomes = link(scanned({original, name}));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::linked);
  // Holds for the symbolic method too: the second name still has the original's id, so it was not
  // replaced by a symbolic link, which would have an id of its own.
  EXPECT_EQ(disk().status(name)->id, disk().status(original)->id);
}

// Runs the fixture's tests for the four pairs of disk and link kind.
INSTANTIATE_TEST_SUITE_P(KindsAndDisks, LinkGuardTest,
                         ::testing::Values(LinkCase{DiskKind::real, RemovalMethod::hardLink},
                                           LinkCase{DiskKind::memory, RemovalMethod::hardLink},
                                           LinkCase{DiskKind::real, RemovalMethod::symbolicLink},
                                           LinkCase{DiskKind::memory, RemovalMethod::symbolicLink}),
                         linkCaseName);

struct Disk {
  // Declared first, because the two paths below are made by writing into it.
  TempTree tree;
  QString original = q(tree.write("keep/a.bin", "same bytes"));
  QString copy = q(tree.write("copies/a.bin", "same bytes"));
};

TEST(LinkGuardFileSystemsTest, HardLinksSkipSurvivorsOnAnotherFileSystemAndSaySoWhenNoneIsLeft) {
  TempTree tree;
  const QString original = q(tree.write("keep/a.bin", "same bytes"));
  // Declared after the tree so that it is destroyed first, and the file system is unmounted before
  // the folder it sits in goes away.
  const ScopedMount memory("none", tree.mkdir("memory"), "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  // Written after the mount, so the file lands on the tmpfs. Before it, the same path would have
  // been on the disk of the original.
  const QString inMemory = q(tree.write("memory/a.bin", "same bytes"));
  // On tmpfs, with only a survivor on disk: no hard link can reach it, not
  // even in a dry run.
  const DuplicateGroup group = scanned({original, inMemory});
  // The dry run goes first and changes nothing, so the real run starts from the same files and has
  // to give the same answer.
  for (const bool dryRun : {true, false}) {
    const std::vector<RemovalOutcome> outcomes =
        RemovalGuard(fs(), bytes(), RemovalRules{dryRun}).run(copiesOf({group}), RemovalMethod::hardLink);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, RemovalStatus::failed);
    EXPECT_EQ(outcomes[0].reason, crossFileSystemLinkReason());
  }
  EXPECT_TRUE(fs().status(inMemory)->sameContentStamp(group.files[1].disk));
}

TEST(LinkGuardFileSystemsTest, SharedExtentsWhereTheFileSystemHasNoneFailWithTheReason) {
  const Disk disk;
  const DuplicateGroup group = scanned({disk.original, disk.copy});
  const std::vector<RemovalOutcome> outcomes =
      RemovalGuard(fs(), bytes()).run(copiesOf({group}), RemovalMethod::sharedExtents);
  ASSERT_EQ(outcomes.size(), 1u);
  // Whether the volume can share extents shows in the result of the run. Where it can, the copy is
  // reported as linked and the failure expected below cannot be tested.
  if (outcomes[0].status == RemovalStatus::linked) GTEST_SKIP() << "the test folder's volume shares extents";
  EXPECT_EQ(outcomes[0].status, RemovalStatus::failed);
  EXPECT_EQ(outcomes[0].reason, noSharedExtentsReason());
  EXPECT_TRUE(fs().status(disk.copy)->sameContentStamp(group.files[1].disk));
}

}  // namespace
