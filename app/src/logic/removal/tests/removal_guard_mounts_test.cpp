// The guard where one file shows through two mounts: an overlay over the
// folder it stacks on, and a bind mount of a reference folder.
#include "app/src/logic/removal/removal_guard.h"

#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }
const FileSystem& fs() { return localFileSystem(); }

// The members as they are now, the first the original.
DuplicateGroup groupOf(const QStringList& paths) {
  DuplicateGroup group;
  group.key = QStringLiteral("k");
  // Each path must exist. The status is taken through the path as given, so one file reached
  // through two mounts enters the group with two different statuses.
  for (int i = 0; i < paths.size(); ++i) {
    const FileStatus st = *fs().status(paths[i]);
    group.files.append({paths[i], st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), i == 0, {}, st});
  }
  return group;
}

// Compares bytes, so a refusal in these tests cannot come from contents that differ.
RemovalGuard guard(RemovalRules rules = {}) {
  return RemovalGuard(fs(), memberComparisonFor(ExactScanOptions()), std::move(rules));
}

TEST(RemovalGuardMountsTest, AnOverlayAndTheFolderBelowItAreOneFile) {
  TempTree tree;
  const std::string lower = tree.mkdir("lower");
  tree.write("lower/doc.txt", "the only copy");
  tree.mkdir("upper");
  tree.mkdir("work");
  const std::string merged = tree.mkdir("merged");
  // An overlay needs its upper and work folders on one file system, which the shared tree
  // provides. The mount is declared after the tree, so it is undone before the tree goes.
  const ScopedMount overlay("overlay", merged, "overlay", 0,
                            "lowerdir=" + lower + ",upperdir=" + tree.path("upper") + ",workdir=" + tree.path("work"));
  if (!overlay.ok()) GTEST_SKIP() << "cannot mount an overlay here: " << overlay.why();
  const QString throughOverlay = q(tree.path("merged/doc.txt"));
  const QString below = q(tree.path("lower/doc.txt"));
  // Makes sure the set-up shows what the test is about: a path on a stacked volume and the same
  // file on the plain one below.
  ASSERT_TRUE(fs().isStackedVolume(throughOverlay));
  ASSERT_FALSE(fs().isStackedVolume(below));

  // Either way round: the "copy" is the survivor itself.
  for (const bool keepOverlay : {true, false}) {
    const DuplicateGroup group = keepOverlay ? groupOf({throughOverlay, below}) : groupOf({below, throughOverlay});
    // The device numbers differ, so comparing ids would take the two paths for two separate files.
    ASSERT_NE(group.files[0].disk.id.device, group.files[1].disk.id.device);
    // Both methods would lose the content: deleting removes the one file there is, and a symbolic
    // link would put a link in its place.
    for (const RemovalMethod method : {RemovalMethod::permanent, RemovalMethod::symbolicLink}) {
      const std::vector<RemovalOutcome> outcomes = guard().run(copiesOf({group}), method);
      ASSERT_EQ(outcomes.size(), 1u);
      EXPECT_EQ(outcomes[0].status, RemovalStatus::noVerifiedCopyLeft) << (keepOverlay ? "keeping the overlay" : "keeping the folder below");
    }
  }
  EXPECT_EQ(fs().status(below)->type, FileType::regular);
  EXPECT_EQ(fs().status(throughOverlay)->type, FileType::regular);

  // A real copy beside them still counts.
  const QString copy = q(tree.write("elsewhere/doc.txt", "the only copy"));
  // The new file lies outside the lower folder and holds content of its own, so it may go while
  // the overlay's file survives.
  const std::vector<RemovalOutcome> outcomes = guard().run(copiesOf({groupOf({throughOverlay, copy})}), RemovalMethod::permanent);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::removed);
  EXPECT_TRUE(fs().status(below).has_value());
}

TEST(RemovalGuardMountsTest, AReferenceFolderIsKnownThroughABindMount) {
  // mount --bind ref mnt/bind: mnt/bind/r is ref/r under another path.
  TempTree tree;
  const std::string ref = tree.mkdir("ref");
  const QString kept = q(tree.write("ref/r", "reference bytes"));
  const QString work = q(tree.write("work/r", "reference bytes"));
  const std::string mountPoint = tree.mkdir("mnt/bind");
  // A bind mount shows an existing folder, so no file system type is given.
  const ScopedMount bind(ref, mountPoint, nullptr, MS_BIND);
  if (!bind.ok()) GTEST_SKIP() << "cannot bind-mount here: " << bind.why();
  const QString throughBind = q(tree.path("mnt/bind/r"));
  // Two folders below the reference folder, so a check of the direct parent alone would miss it.
  // It is written after the mount and still shows through it.
  const QString deeper = q(tree.write("ref/sub/deeper/s", "reference bytes"));
  const QString deeperThroughBind = q(tree.path("mnt/bind/sub/deeper/s"));

  for (const bool dryRun : {true, false}) {
    const DuplicateGroup group = groupOf({work, throughBind, deeperThroughBind});
    // The rule names the folder as ref while the copies are listed under mnt/bind. Their paths do
    // not begin with the rule's path, so a comparison of path text would let both be removed.
    const std::vector<RemovalOutcome> outcomes =
        guard(RemovalRules{dryRun, {q(ref)}}).run(copiesOf({group}), RemovalMethod::permanent);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].status, RemovalStatus::inReferenceFolder);
    EXPECT_EQ(outcomes[1].status, RemovalStatus::inReferenceFolder);
  }
  // Deleting through the bind mount would have removed these same files, so they are checked by
  // their paths in the reference folder.
  EXPECT_TRUE(fs().status(kept).has_value());
  EXPECT_TRUE(fs().status(deeper).has_value());

  // Named through the bind mount, the reference folder is the same folder.
  const std::vector<RemovalOutcome> outcomes = guard(RemovalRules{false, {q(mountPoint)}})
                                                   .run(copiesOf({groupOf({work, kept})}), RemovalMethod::permanent);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, RemovalStatus::inReferenceFolder);
  EXPECT_TRUE(fs().status(kept).has_value());
}

}  // namespace
