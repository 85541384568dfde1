/*
 * Drives ResultsDeletion and checks what the interface learns from it: the questions asked, the
 * notices, the paths taken off the list and the paths kept with a reason. The fixture tests build
 * removal requests and hand them to run(), which starts the action over a file system in memory
 * and waits in an event loop for its end. The hooks write into fields of the fixture, and these
 * add up over several runs within one test. The last test uses real files in a temporary folder
 * and the platform's own hooks instead.
 */
#include "app/src/ui/results_deletion.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/desktop_terms.h"
#include "core/src/platform/native_path.h"
#include "testing/memory_file_system.h"
#include "testing/temp_tree.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace {

const AppStrings& en() { return appStringsFor(TovrelLocale::en); }

// The window's part of an action does not depend on how the guard compares a
// pair: here every pair of files in memory (which have no bytes) is alike.
class AnyPairAlike final : public MemberComparison {
 public:
  bool identicalOnly() const override { return false; }
  // Every argument is ignored, so a comparison here neither reads a file nor stops on the cancel
  // token.
  Likeness compare(const FileSystem&, const ComparedFile&, const ComparedFile&, MemberReading&,
                   const CancelToken*) const override {
    return Likeness::alike;
  }
};

std::shared_ptr<const MemberComparison> anyPairAlike() { return std::make_shared<AnyPairAlike>(); }

// An English notice with the trash named as this build's desktop names it.
QString onThisDesktop(const char* windowsText) {
  QString text = QString::fromUtf8(windowsText);
  // Only the exact words are swapped: "5 files moved to the Recycle Bin" becomes "5 files moved to
  // the Trash" on a freedesktop build, and stays as it is elsewhere.
  if (l10n::kDesktop == l10n::Desktop::freedesktop) text.replace(QStringLiteral("Recycle Bin"), QStringLiteral("Trash"));
  return text;
}

// The first path becomes the original and the others its copies. The size of 10 has to match the
// size the tests give to addAll(), because each file carries a status made from it as its state at
// scan time.
DuplicateGroup group(const QString& key, const QStringList& paths) {
  DuplicateGroup g;
  g.key = key;
  g.size = 10;
  for (int i = 0; i < paths.size(); ++i) {
    g.files.append({paths[i], 10, QDateTime::fromSecsSinceEpoch(1000 + i), i == 0, {},
                    MemoryFileSystem::statusFor(paths[i], 10)});
  }
  return g;
}

// Five groups of two; the copy of each is selected.
QList<RemovalRequest> fiveCopies() {
  QList<RemovalRequest> requests;
  for (int i = 1; i <= 5; ++i) {
    const QString copy = QStringLiteral("/d/%1").arg(i);
    // For i = 2 the group holds /o/2 as the original and /d/2 as the copy, and only /d/2 is asked
    // for, so one file of each group remains.
    requests.append(RemovalRequest{group(copy, {QStringLiteral("/o/%1").arg(i), copy}), {copy}, false});
  }
  return requests;
}

// The file operations in memory, the questions answered by the test, and
// what the interface saw.
class DeletionFixture : public ::testing::Test {
 protected:
  DeletionFixture() {
    // GoogleTest builds a new fixture for each test, so each one begins with these ten files
    // whatever an earlier test removed.
    for (int i = 1; i <= 5; ++i) fs.addAll({QStringLiteral("/o/%1").arg(i), QStringLiteral("/d/%1").arg(i)}, 10);
  }

  // The hooks hold pointers to this fixture, so it must outlive the ResultsDeletion that uses
  // them; run() ensures that by keeping the deletion as a local.
  DeletionHooks hooks() {
    DeletionHooks h;
    h.fileSystem = &fs;
    h.confirm = [this](int count) {
      asked = count;
      return answer;
    };
    h.confirmEveryCopy = [this](int groups) {
      askedEveryCopy = groups;
      return answerEveryCopy;
    };
    h.notify = [this](const QString& text) { notices << text; };
    h.applyDeleted = [this](const QStringList& paths) { applied << paths; };
    h.markKept = [this](const QHash<QString, QString>& reasons) { kept.insert(reasons); };
    return h;
  }

  // Starts an action and waits for its report.
  bool run(const QList<RemovalRequest>& requests, bool toRecycleBin) {
    ResultsDeletion deletion(hooks());
    QEventLoop loop;
    // Connected before start(), so the end of the action cannot be missed.
    QObject::connect(&deletion, &ResultsDeletion::finished, &loop, &QEventLoop::quit);
    // A false result means no action began, because it was declined or had nothing to do. No
    // finished signal is awaited then.
    if (!deletion.start(requests, toRecycleBin ? RemovalMethod::trash : RemovalMethod::permanent, anyPairAlike(), en())) {
      return false;
    }
    EXPECT_TRUE(deletion.isBusy());
    // Stops the wait after ten seconds if the signal does not come; the isBusy() check below then
    // fails instead of the test hanging. The loop is the timer's context, so a timer left over
    // dies with it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(deletion.isBusy());
    return true;
  }

  MemoryFileSystem fs;
  bool answer = true;
  bool answerEveryCopy = true;
  int asked = 0;
  int askedEveryCopy = 0;
  QStringList notices;
  // One entry for each call of the hook, not for each path, so a size of 1 shows that the removed
  // files were reported together.
  QList<QStringList> applied;
  // Reasons by path; a later reason for the same path replaces the earlier one.
  QHash<QString, QString> kept;
};

TEST_F(DeletionFixture, PermanentDeletionDeclinedChangesNothing) {
  answer = false;
  EXPECT_FALSE(run(fiveCopies(), false));
  EXPECT_EQ(asked, 5);
  // Each group keeps its original, so the question about losing every copy does not come up.
  EXPECT_EQ(askedEveryCopy, 0);
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(applied.isEmpty());
  EXPECT_TRUE(fs.exists("/d/1"));
}

TEST_F(DeletionFixture, PartialFailureReportsOnlyWhatWasDeleted) {
  fs.failRemoval("/d/2", "Permission denied");
  fs.failRemoval("/d/4", "Permission denied");
  ASSERT_TRUE(run(fiveCopies(), false));
  // Two of the five removals fail and 5 - 2 = 3 succeed; the failure is announced before the
  // success.
  EXPECT_EQ(notices, QStringList({"2 of 5 files could not be deleted", "3 files deleted permanently"}));
  ASSERT_EQ(applied.size(), 1);
  EXPECT_EQ(applied[0], QStringList({"/d/1", "/d/3", "/d/5"}));
  EXPECT_EQ(kept.value("/d/2"), "Not removed: Permission denied");
  EXPECT_EQ(fs.deleted(), QStringList({"/d/1", "/d/3", "/d/5"}));
}

// What happened on disk between the scan and the click decides what the
// guard lets through; nothing it keeps is reported as removed.
TEST_F(DeletionFixture, GuardKeepsFilesWhoseCopyOrSelfChanged) {
  // Each case alters the disk after the files are set up and before the action starts, while the
  // requests still describe the old state. If /o/1 is gone or changed, nothing vouches for /d/1
  // and it is kept, so four of five go. If /d/1 itself changed or vanished, it is kept for that
  // reason instead.
  const struct {
    const char* name;
    std::function<void(MemoryFileSystem&)> meanwhile;
    QStringList notices;
    QStringList applied;
    QString keptReason;  // of /d/1
  } cases[] = {
      {"nothing changed", [](MemoryFileSystem&) {}, {onThisDesktop("5 files moved to the Recycle Bin")},
       {"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"}, ""},
      // The original that could not be checked stays listed (with its reason).
      {"original removed elsewhere", [](MemoryFileSystem& f) { f.erase("/o/1"); },
       {"Skipped, no verified copy left: 1", onThisDesktop("4 files moved to the Recycle Bin")},
       {"/d/2", "/d/3", "/d/4", "/d/5"}, "No verified copy left"},
      {"original changed", [](MemoryFileSystem& f) { f.change("/o/1"); },
       {"Skipped, no verified copy left: 1", onThisDesktop("4 files moved to the Recycle Bin")}, {"/d/2", "/d/3", "/d/4", "/d/5"},
       "No verified copy left"},
      {"copy changed", [](MemoryFileSystem& f) { f.change("/d/1"); },
       {"Skipped, changed since the scan: 1", onThisDesktop("4 files moved to the Recycle Bin")}, {"/d/2", "/d/3", "/d/4", "/d/5"},
       "Changed since the scan"},
      {"copy gone", [](MemoryFileSystem& f) { f.erase("/d/1"); },
       {"Skipped, changed since the scan: 1", onThisDesktop("4 files moved to the Recycle Bin")},
       {"/d/2", "/d/3", "/d/4", "/d/5"}, "Changed since the scan"},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so the files and the records are set back each time. The count
    // in asked is left alone, because the check after the loop covers all cases together.
    fs.reset();
    for (int i = 1; i <= 5; ++i) fs.addAll({QStringLiteral("/o/%1").arg(i), QStringLiteral("/d/%1").arg(i)}, 10);
    c.meanwhile(fs);
    notices.clear();
    applied.clear();
    kept.clear();
    ASSERT_TRUE(run(fiveCopies(), true)) << c.name;
    EXPECT_EQ(notices, c.notices) << c.name;
    ASSERT_EQ(applied.size(), 1) << c.name;
    EXPECT_EQ(applied[0], c.applied) << c.name;
    EXPECT_EQ(kept.value("/d/1"), c.keptReason) << c.name;
    QStringList trashed = c.applied;
    trashed.removeAll("/o/1");
    trashed.removeAll(c.keptReason == "Changed since the scan" ? "/d/1" : "");
    EXPECT_EQ(fs.trashed(), trashed) << c.name;
  }
  EXPECT_EQ(asked, 0);  // the trash never asks when copies remain
}

// Only files this action removed leave the list: a member that could not be
// checked afterwards (gone for a moment, behind a folder that was briefly a
// link) is kept with a reason, whether it was asked for or not.
TEST_F(DeletionFixture, MembersThatCannotBeCheckedStayListed) {
  // Only /d/2 is asked for; /o/1 and /d/1 are there as the files that could vouch for it.
  const QList<RemovalRequest> requests = {
      RemovalRequest{group("g", {"/o/1", "/d/1", "/d/2"}), {"/d/2"}, false}};
  fs.addAll({"/d/2"}, 10);
  fs.erase("/o/1");
  fs.erase("/d/1");
  ASSERT_TRUE(run(requests, true));
  EXPECT_TRUE(applied.isEmpty());
  EXPECT_TRUE(fs.trashed().isEmpty());
  EXPECT_EQ(kept.value("/o/1"), "Changed since the scan");
  EXPECT_EQ(kept.value("/d/1"), "Changed since the scan");
  // With both other members gone, /d/2 would be the last copy, so it is not removed although it is
  // unchanged itself.
  EXPECT_EQ(kept.value("/d/2"), "No verified copy left");

  // The copy goes; the unreadable original stays with its reason.
  fs.reset();
  fs.addAll({"/d/1", "/d/2"}, 10);
  applied.clear();
  kept.clear();
  ASSERT_TRUE(run({RemovalRequest{group("g", {"/o/1", "/d/1", "/d/2"}), {"/d/2"}, false}}, true));
  ASSERT_EQ(applied.size(), 1);
  EXPECT_EQ(applied[0], QStringList({"/d/2"}));
  EXPECT_EQ(kept.value("/o/1"), "Changed since the scan");
  // This member was found unchanged and was not asked for, so it vouches for /d/2 and needs no
  // reason.
  EXPECT_FALSE(kept.contains("/d/1"));
}

TEST_F(DeletionFixture, EveryCopyOfAGroupIsRemovedOnlyAfterConfirmation) {
  // Group 1 entirely, group 2 only its copy.
  const QList<RemovalRequest> requests = {
      RemovalRequest{group("g1", {"/o/1", "/d/1"}), {"/o/1", "/d/1"}, false},
      RemovalRequest{group("g2", {"/o/2", "/d/2"}), {"/d/2"}, false}};
  // The question comes for the trash as well as for permanent deletion. The plain confirmation is
  // still answered with yes, so the refusal comes from this question alone.
  for (const bool toTrash : {true, false}) {
    answerEveryCopy = false;
    askedEveryCopy = 0;
    EXPECT_FALSE(run(requests, toTrash));
    // Counts groups, not files: only g1 would lose all its members.
    EXPECT_EQ(askedEveryCopy, 1);
    EXPECT_TRUE(fs.exists("/o/1") && fs.exists("/d/1") && fs.exists("/d/2"));
  }
  answerEveryCopy = true;
  ASSERT_TRUE(run(requests, true));
  EXPECT_EQ(fs.trashed(), QStringList({"/o/1", "/d/1", "/d/2"}));
  EXPECT_EQ(notices, QStringList({onThisDesktop("3 files moved to the Recycle Bin")}));
}

TEST_F(DeletionFixture, UnexpectedErrorEndsSilently) {
  fs.beforeRemoval([](const QString& path) {
    if (path == "/d/3") throw std::runtime_error("broken");
  });
  // The start was accepted, so run() returns true, and its checks also require that the action
  // stops being busy after the exception.
  ASSERT_TRUE(run(fiveCopies(), false));
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(applied.isEmpty());
}

TEST_F(DeletionFixture, TrashFailureIsNamedAndTheFileStaysListed) {
  fs.failRemoval("/d/5", "File name too long");
  ASSERT_TRUE(run(fiveCopies(), true));
  // Unlike the notice for permanent deletion, the failure notice for the trash gives no count.
  EXPECT_EQ(notices, QStringList({onThisDesktop("Failed to move files to the Recycle Bin"), onThisDesktop("4 files moved to the Recycle Bin")}));
  EXPECT_EQ(kept.value("/d/5"), "Not removed: File name too long");
  ASSERT_EQ(applied.size(), 1);
  EXPECT_FALSE(applied[0].contains("/d/5"));
}

TEST_F(DeletionFixture, NothingToDoStartsNothing) {
  EXPECT_FALSE(run({}, true));
  EXPECT_FALSE(run({RemovalRequest{group("g", {"/o/1", "/d/1"}), {}, false}}, false));
  // Both an empty list and a request with no selected path are turned away before the user is
  // asked.
  EXPECT_EQ(asked, 0);
}

TEST(DeletionOnDisk, DeletesThroughNativePathsAndKeepsTheLastCopy) {
  TempTree tree;
  const FileSystem& fs = localFileSystem();
  // Writes the file first and then records its real status, so the guard finds it unchanged. The
  // four bytes of "same" match the group's size of 4.
  const auto member = [&](const std::string& name, bool original) {
    const QString path = pathFromNative(tree.write(name, "same"));
    const FileStatus st = *fs.status(path);
    // The status holds nanoseconds, and dividing by 1000000 gives the milliseconds that QDateTime
    // expects.
    return DuplicateFile{path, st.size, QDateTime::fromMSecsSinceEpoch(st.modifiedNs / 1000000), original, {}, st};
  };
  // A name that is not valid UTF-8 among the copies.
  DuplicateGroup g{"k", 4, {member("a.txt", true), member("b\xff\xfe.txt", false), member("c.txt", false)}};
  QStringList notices, applied;
  DeletionHooks hooks = platformDeletionHooks(localFileSystem(), [](int) { return true; }, [](int) { return true; },
                                              [&](const QString& text) { notices << text; },
                                              [&](const QStringList& paths) { applied << paths; },
                                              [](const QHash<QString, QString>&) {});
  ResultsDeletion deletion(hooks);
  QEventLoop loop;
  QObject::connect(&deletion, &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  ASSERT_TRUE(deletion.start({RemovalRequest{g, {g.files[1].path, g.files[2].path}, false}}, RemovalMethod::permanent,
                             memberComparisonFor(ExactScanOptions()), en()));
  loop.exec();
  EXPECT_EQ(applied, QStringList({g.files[1].path, g.files[2].path}));
  EXPECT_EQ(notices, QStringList({"2 files deleted permanently"}));
  struct stat info {};
  // Asks the system directly with the native bytes of the name, so a path damaged on its way
  // through QString would not pass for a deleted file unnoticed by the notices above. lstat()
  // fails once the entry is gone.
  EXPECT_NE(::lstat(toNativePath(g.files[1].path).c_str(), &info), 0);
  EXPECT_EQ(::lstat(toNativePath(g.files[0].path).c_str(), &info), 0);
}

}  // namespace
