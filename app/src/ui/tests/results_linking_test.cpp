/*
 * Checks replacing the copies of an exact group with links, from the deletion object up to the
 * whole results area. The first tests build a group by hand from three real files, run
 * ResultsDeletion with hooks that record what it reports, then compare inodes, notices and kept
 * reasons with the disk. A header test covers when the link button can be used and what its menu
 * requests. The last tests scan a real folder, tick the copies and trigger that menu, so scan,
 * list, header and deletion work as one. Linking finishes asynchronously, so the tests wait in an
 * event loop with a time limit.
 */
#include "app/src/ui/results_deletion.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/tests/results_fixture.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/logic/scan/hashing.h"
#include "core/src/platform/native_path.h"
#include "app/src/logic/modes/exact_mode.h"
#include "testing/scoped_mount.h"
#include "testing/temp_tree.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const AppStrings& en() { return appStringsFor(TovrelLocale::en); }

// An original and two copies on disk, scanned as the exact engine reports them.
struct ScannedDisk {
  TempTree tree;
  DuplicateGroup group;

  // The files must exist before their status is read, as the result is dereferenced unchecked. The
  // status stays in each member, so the group records the files as they were at the "scan".
  ScannedDisk() {
    for (const char* name : {"keep/a.bin", "copies/a.bin", "copies/b.bin"}) {
      const QString path = pathFromNative(tree.write(name, "same bytes"));
      const FileStatus st = *localFileSystem().status(path);
      // files.isEmpty() is true just for the first append, which makes keep/a.bin the one
      // original. Nanoseconds divided by 1,000,000 give the milliseconds Qt expects.
      group.files.append(
          {path, st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), group.files.isEmpty(), {}, st});
    }
    // One digest stands for the whole group, since all three files hold the same bytes.
    group.key = *hashFileContent(localFileSystem(), group.files[0].path);
    group.size = group.files[0].size;
  }
  QString original() const { return group.files[0].path; }
  QStringList copies() const { return {group.files[1].path, group.files[2].path}; }
  // lstat does not follow a symbolic link, so a link reports its own inode. An inode equal to the
  // original's therefore means a hard link. A failed call leaves the zeroed struct and yields 0.
  ino_t inodeOf(const QString& path) const {
    struct stat st {};
    ::lstat(toNativePath(path).c_str(), &st);
    return st.st_ino;
  }
};

// The window's linking as the results area runs it, with the question
// answered by the test and what the interface saw.
class LinkingFixture : public ::testing::Test, public ScannedDisk {
 protected:
  // Returns false when start() refuses. True means the removal started and the wait ended, by
  // finishing or by the time limit, so callers must still check the effects. The recorded lists
  // grow from one call to the next unless a test clears them.
  bool link(RemovalMethod kind, bool exactMode) {
    DeletionHooks hooks = platformDeletionHooks(localFileSystem(), [](int) { return true; }, [](int) { return true; },
                                                [this](const QString& text) { notices << text; },
                                                [this](const QStringList& paths) { applied << paths; },
                                                [this](const QHash<QString, QString>& r) { kept.insert(r); });
    // Set before the deletion object receives the hooks. Recording the count and kind lets a test
    // tell a question that was declined from one that was never asked.
    hooks.confirmLink = [this](int count, RemovalMethod asked) {
      askedCount = count;
      askedKind = asked;
      return answer;
    };
    ResultsDeletion deletion(hooks);
    QEventLoop loop;
    QObject::connect(&deletion, &ResultsDeletion::finished, &loop, &QEventLoop::quit);
    // Image options stand for a mode whose members are merely similar; the comparison derived from
    // them makes start() refuse.
    const ScanOptions scanned = exactMode ? ScanOptions(ExactScanOptions()) : ScanOptions(ImageScanOptions());
    if (!deletion.start({RemovalRequest{group, copies(), false}}, kind, memberComparisonFor(scanned), *texts)) {
      return false;
    }
    // Ends the wait after ten seconds if finished never comes. The loop is the timer's receiver,
    // so a shot still pending when link() returns is dropped with the loop.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return true;
  }

  bool answer = true;
  // A pointer, so that a test can switch the language between two calls of link().
  const AppStrings* texts = &en();
  int askedCount = 0;
  // Stays empty until the question is asked.
  std::optional<RemovalMethod> askedKind;
  QStringList notices;
  QStringList applied;
  QHash<QString, QString> kept;
};

TEST_F(LinkingFixture, ConfirmedHardLinksReplaceTheCopiesWhichLeaveTheList) {
  // Checks both sides of the result: both copies are reported for removal from the list, and on
  // disk each one has become another name of the original's inode.
  ASSERT_TRUE(link(RemovalMethod::hardLink, true));
  EXPECT_EQ(askedCount, 2);
  EXPECT_EQ(askedKind, RemovalMethod::hardLink);
  EXPECT_EQ(applied, copies());
  EXPECT_EQ(notices, QStringList{"Replaced by links: 2"});
  for (const QString& copy : copies()) EXPECT_EQ(inodeOf(copy), inodeOf(original()));
}

TEST_F(LinkingFixture, AnOriginalMovedAwayAfterTheScanLinksNothing) {
  const ino_t before = inodeOf(copies()[0]);
  // The group still names the old path, so the original is missing when linking begins. The run
  // starts all the same and then skips both copies, each with its reason.
  ASSERT_EQ(std::rename(toNativePath(original()).c_str(), tree.path("moved.bin").c_str()), 0);
  ASSERT_TRUE(link(RemovalMethod::symbolicLink, true));
  EXPECT_TRUE(applied.isEmpty());
  EXPECT_EQ(notices, QStringList{"Skipped, no verified copy left: 2"});
  EXPECT_EQ(kept.value(copies()[0]), en().keptNoVerifiedCopy());
  EXPECT_EQ(inodeOf(copies()[0]), before);
  struct stat st {};
  ASSERT_EQ(::lstat(toNativePath(copies()[1]).c_str(), &st), 0);
  // Still a regular file: the copy was not swapped for a symbolic link to a path that no longer
  // exists.
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(LinkingFixture, SimilarModesAndADeclinedQuestionStartNothing) {
  EXPECT_FALSE(link(RemovalMethod::hardLink, /*exactMode=*/false));
  EXPECT_EQ(askedCount, 0);  // not even asked
  answer = false;
  // Exact mode gets as far as the question. The recorded kind proves it was asked, and the "no"
  // makes start() return false with the files untouched.
  EXPECT_FALSE(link(RemovalMethod::sharedExtents, true));
  EXPECT_EQ(askedKind, RemovalMethod::sharedExtents);
  EXPECT_TRUE(applied.isEmpty());
  EXPECT_NE(inodeOf(copies()[0]), inodeOf(original()));
}

TEST_F(LinkingFixture, AFileSystemWithoutSharedExtentsKeepsTheCopiesWithTheReason) {
  ASSERT_TRUE(link(RemovalMethod::sharedExtents, true));
  // Whether extents can be shared depends on the volume that holds the temporary tree. Where it
  // works there is no refusal to examine.
  if (!applied.isEmpty()) GTEST_SKIP() << "the test folder's volume shares extents";
  EXPECT_EQ(notices, QStringList{"Could not be replaced by links: 2"});
  EXPECT_EQ(kept.value(copies()[0]), en().keptNotLinked(noSharedExtentsReason()));
  // The system's reason reads in the interface language too.
  texts = &appStringsFor(TovrelLocale::de);
  // Emptied so that the reason read next comes from the second run. The first run left the copies
  // in place, so the same group can be tried again.
  kept.clear();
  ASSERT_TRUE(link(RemovalMethod::sharedExtents, true));
  EXPECT_EQ(kept.value(copies()[0]), QString::fromUtf8("Nicht verlinkt: Das Dateisystem kann keine Extents teilen"));
}

TEST(LinkButton, OffersTheThreeKindsOnlyForASelectionInExactMode) {
  ResultsHeader header;
  header.setStrings(en());
  QList<RemovalMethod> requested;
  QObject::connect(&header, &ResultsHeader::linkRequested, [&](RemovalMethod kind) { requested << kind; });
  // A selection alone is not enough: the button needs both ticked files and links being available.
  // The tooltip explains the second condition and is empty once that is met.
  header.setSelectedCount(3);
  EXPECT_FALSE(header.linkButton()->isEnabled());  // not known to be exact mode
  EXPECT_EQ(header.linkButton()->toolTip(), en().linkExactOnly());
  header.setLinksAvailable(true);
  EXPECT_TRUE(header.linkButton()->isEnabled());
  EXPECT_TRUE(header.linkButton()->toolTip().isEmpty());
  header.setSelectedCount(0);
  EXPECT_FALSE(header.linkButton()->isEnabled());

  const QList<QAction*> kinds = header.linkMenu()->actions();
  ASSERT_EQ(kinds.size(), 3);
  EXPECT_EQ(kinds[0]->text(), en().linkHard());
  EXPECT_EQ(kinds[2]->text(), en().linkReflink());
  // Triggered in menu order, so the requests also fix which position stands for which kind;
  // scanAndLink picks its menu item by that position.
  for (QAction* kind : kinds) kind->trigger();
  EXPECT_EQ(requested, (QList<RemovalMethod>{RemovalMethod::hardLink, RemovalMethod::symbolicLink,
                                             RemovalMethod::sharedExtents}));
}

// Scans `folder` for exact duplicates in the window, ticks the copies and
// replaces them by links of `kind` from the header's menu, answering yes.
// Returns the notices shown.
QStringList scanAndLink(ResultsHarness& h, const QString& folder, RemovalMethod kind) {
  h.scan().start({exact_mode::scanOptions({folder}, 1)});
  QEventLoop wait;
  QTimer poll;
  // Looks at the scan's state every 20 ms and leaves the loop once it has stopped running, or
  // after a minute at the latest.
  QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
    if (!h.scan().state().isRunning()) wait.quit();
  });
  poll.start(20);
  QTimer::singleShot(60000, &wait, &QEventLoop::quit);
  wait.exec();
  // Brings the area up to date with the finished scan before its copies are ticked.
  h.area().flush();

  QStringList notices;
  DeletionHooks hooks;
  hooks.notify = [&](const QString& text) { notices << text; };
  hooks.applyDeleted = [&](const QStringList& paths) { h.scan().applyDeleted(paths); };
  hooks.confirmLink = [](int, RemovalMethod) { return true; };
  h.area().setDeletionHooks(hooks);
  h.area().selectCopies();
  EXPECT_TRUE(h.area().header()->linkButton()->isEnabled());
  QEventLoop done;
  // Connected before the menu item is triggered, so the finish cannot slip by between the trigger
  // and the wait.
  QObject::connect(h.area().deletion(), &ResultsDeletion::finished, &done, &QEventLoop::quit);
  // Positions in the link menu: 0 hard link, 1 symbolic link, 2 shared extents.
  const int item = kind == RemovalMethod::hardLink ? 0 : kind == RemovalMethod::symbolicLink ? 1 : 2;
  h.area().header()->linkMenu()->actions()[item]->trigger();
  QTimer::singleShot(60000, &done, &QEventLoop::quit);
  done.exec();
  h.area().flush();
  return notices;
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ResultsAreaLinking, AScanOnDiskEndsWithItsCopiesHardLinkedAndOffTheList) {
  ResultsHarness h;
  TempTree tree;
  const std::string original = tree.write("a/one.bin", "same bytes");
  tree.touch("a/one.bin", 1000);
  const std::string copy = tree.write("b/one.bin", "same bytes");
  const QStringList notices = scanAndLink(h, pathFromNative(tree.root()), RemovalMethod::hardLink);
  EXPECT_EQ(notices, QStringList{"Replaced by links: 1"});
  // stat follows links, so equal inodes say that both paths lead to one file, whichever of the two
  // was kept.
  struct stat a {}, b {};
  ASSERT_EQ(::stat(original.c_str(), &a), 0);
  ASSERT_EQ(::stat(copy.c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_TRUE(h.scan().state().groups.isEmpty());
}

TEST(ResultsAreaLinking, AScanOfAnXfsVolumeSharesItsCopiesStorageAndFreesTheirSpace) {
  TempTree tree;
  // Locals are destroyed in reverse order: the harness goes first, then the mount, and last the
  // tree that holds the image and the mount point.
  const ScopedImageMount volume(tree.path("xfs.img"), tree.mkdir("volume"), "xfs", "-m reflink=1");
  if (!volume.ok()) GTEST_SKIP() << "no XFS volume to test on: " << volume.why();
  const auto [bytes, paths] = writeSeparateCopies(tree, 6 << 20, 5);
  struct statvfs before {};
  ::statvfs(tree.path("volume").c_str(), &before);

  ResultsHarness h;
  const QStringList notices = scanAndLink(h, pathFromNative(tree.path("volume")), RemovalMethod::sharedExtents);
  EXPECT_EQ(notices, QStringList{"Replaced by links: 2"});
  ::sync();
  struct statvfs after {};
  ::statvfs(tree.path("volume").c_str(), &after);
  // The block counts are unsigned, so they are cast before subtracting; a drop in free space would
  // otherwise wrap to a huge number. Multiplying by the fragment size turns blocks into bytes.
  const std::int64_t freed = (static_cast<std::int64_t>(after.f_bfree) - static_cast<std::int64_t>(before.f_bfree)) *
                             static_cast<std::int64_t>(after.f_frsize);
  // Two of the copies give up their storage: 2 × 6,291,456 = 12,582,912 bytes at least.
  EXPECT_GE(freed, 2 * (6 << 20));
  // Sharing storage must leave each path with its full content.
  for (const std::string& path : paths) EXPECT_EQ(contentOf(path), bytes) << path;
  EXPECT_TRUE(h.scan().state().groups.isEmpty());
}

}  // namespace
