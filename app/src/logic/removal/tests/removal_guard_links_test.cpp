#include "app/src/logic/removal/removal_guard.h"

#include "app/src/logic/scan/hashing.h"
#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }
const FileSystem& fs() { return localFileSystem(); }

std::string contentOf(const QString& path) {
  std::ifstream in(toNativePath(path), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A group as the exact engine reports it: members on disk, key = digest,
// the first one the original.
DuplicateGroup scanned(const QStringList& paths) {
  DuplicateGroup group;
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *fs().status(paths[i]);
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  group.key = *hashFileContent(localFileSystem(), paths[0]);
  group.size = group.files[0].size;
  return group;
}

struct Disk {
  TempTree tree;
  QString original = q(tree.write("keep/a.bin", "same bytes"));
  QString copy = q(tree.write("copies/a.bin", "same bytes"));
  QString third = q(tree.write("copies/b.bin", "same bytes"));
};

// Whether `path` is now a link of `method`'s kind to `original`.
bool linkedTo(const QString& path, const QString& original, RemovalMethod method) {
  const FileStatus now = *fs().status(path);
  if (method == RemovalMethod::hardLink) return now.id == fs().status(original)->id;
  if (method == RemovalMethod::symbolicLink) {
    char text[4096] = {};
    return now.type == FileType::link &&
           ::readlink(toNativePath(path).c_str(), text, sizeof text - 1) > 0 && q(text) == original;
  }
  return false;
}

class LinkGuardTest : public ::testing::TestWithParam<RemovalMethod>, public Disk {
 protected:
  std::vector<RemovalOutcome> link(const DuplicateGroup& group, bool exact = true, bool dryRun = false) const {
    return RemovalGuard(fs(), exact, dryRun).run(copiesOf({group}), GetParam());
  }
};

TEST_P(LinkGuardTest, EveryCopyBecomesALinkToTheOriginal) {
  const DuplicateGroup group = scanned({original, copy, third});
  const std::vector<RemovalOutcome> outcomes = link(group);
  ASSERT_EQ(outcomes.size(), 2u);
  for (const RemovalOutcome& outcome : outcomes) {
    // The second one too: the first hard link moved the original's change time.
    EXPECT_EQ(outcome.status, RemovalStatus::removed) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.linkedTo, original);
    EXPECT_TRUE(linkedTo(outcome.path, original, GetParam()));
    EXPECT_EQ(contentOf(outcome.path), "same bytes");
  }
}

TEST_P(LinkGuardTest, NothingIsLinkedWhenTheOriginalMovedAwayOrTheCopyChanged) {
  const DuplicateGroup group = scanned({original, copy, third});
  const FileStatus copyWas = *fs().status(copy);
  tree.write("copies/b.bin", "new bytes!");
  ASSERT_EQ(::rename(toNativePath(original).c_str(), tree.path("moved.bin").c_str()), 0);
  const std::vector<RemovalOutcome> outcomes = link(group);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(outcomes[1].status, RemovalStatus::changedSinceScan);
  EXPECT_TRUE(fs().status(copy)->sameContentStamp(copyWas));
  EXPECT_EQ(contentOf(third), "new bytes!");
}

TEST_P(LinkGuardTest, SimilarModesAndDryRunsLinkNothing) {
  const DuplicateGroup group = scanned({original, copy});
  const FileStatus copyWas = *fs().status(copy);
  const std::vector<RemovalOutcome> similar = link(group, /*exact=*/false);
  ASSERT_EQ(similar.size(), 1u);
  EXPECT_EQ(similar[0].status, RemovalStatus::failed);
  const std::vector<RemovalOutcome> dry = link(group, true, /*dryRun=*/true);
  ASSERT_EQ(dry.size(), 1u);
  EXPECT_EQ(dry[0].status, RemovalStatus::removed);
  EXPECT_EQ(dry[0].linkedTo, original);
  EXPECT_TRUE(fs().status(copy)->sameContentStamp(copyWas));
}

TEST_P(LinkGuardTest, AGroupCannotLoseEveryCopyToLinks) {
  const DuplicateGroup group = scanned({original, copy});
  RemovalRequest everything{group, {original, copy}, /*mayRemoveEveryCopy=*/true};
  const std::vector<RemovalOutcome> outcomes = RemovalGuard(fs(), true).run({everything}, GetParam());
  ASSERT_EQ(outcomes.size(), 2u);
  for (const RemovalOutcome& outcome : outcomes) EXPECT_EQ(outcome.status, RemovalStatus::noVerifiedCopyLeft);
  EXPECT_EQ(fs().status(original)->type, FileType::regular);
  EXPECT_EQ(fs().status(copy)->type, FileType::regular);
}

TEST_P(LinkGuardTest, ACopyThatIsAlreadyASecondNameOfTheOriginalCountsAsLinked) {
  const QString name = q(tree.path("copies/second-name.bin"));
  ASSERT_EQ(::link(toNativePath(original).c_str(), toNativePath(name).c_str()), 0);
  const std::vector<RemovalOutcome> outcomes = link(scanned({original, name}));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_EQ(fs().status(name)->id, fs().status(original)->id);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkGuardTest, ::testing::Values(RemovalMethod::hardLink, RemovalMethod::symbolicLink),
                         [](const auto& info) {
                           return std::string(info.param == RemovalMethod::hardLink ? "hard" : "symbolic");
                         });

TEST(LinkGuardFileSystemsTest, HardLinksSkipSurvivorsOnAnotherFileSystemAndSaySoWhenNoneIsLeft) {
  TempTree tree;
  const QString original = q(tree.write("keep/a.bin", "same bytes"));
  const ScopedMount memory("none", tree.mkdir("memory"), "tmpfs", 0);
  if (!memory.ok()) GTEST_SKIP() << "cannot mount a tmpfs here: " << memory.why();
  const QString inMemory = q(tree.write("memory/a.bin", "same bytes"));
  // On tmpfs, with only a survivor on disk: no hard link can reach it, not
  // even in a dry run.
  const DuplicateGroup group = scanned({original, inMemory});
  for (const bool dryRun : {true, false}) {
    const std::vector<RemovalOutcome> outcomes =
        RemovalGuard(fs(), true, dryRun).run(copiesOf({group}), RemovalMethod::hardLink);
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
      RemovalGuard(fs(), true).run(copiesOf({group}), RemovalMethod::sharedExtents);
  ASSERT_EQ(outcomes.size(), 1u);
  if (outcomes[0].status == RemovalStatus::removed) GTEST_SKIP() << "the test folder's volume shares extents";
  EXPECT_EQ(outcomes[0].status, RemovalStatus::failed);
  EXPECT_EQ(outcomes[0].reason, noSharedExtentsReason());
  EXPECT_TRUE(fs().status(disk.copy)->sameContentStamp(group.files[1].disk));
}

}  // namespace
