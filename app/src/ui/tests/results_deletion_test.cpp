#include "app/src/ui/results_deletion.h"

#include "app/src/l10n/app_strings.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace {

const AppStrings& en() { return appStringsFor(TovrelLocale::en); }

// Fake file operations: which paths fail, what the trash reports, and what
// the interface saw.
class DeletionFixture : public ::testing::Test {
 protected:
  DeletionHooks hooks() {
    DeletionHooks h;
    h.moveToTrash = [this](const QStringList& paths) {
      trashed = paths;
      return trashResult;
    };
    h.deleteFile = [this](const QString& path) {
      if (path == throwOn) throw std::runtime_error("broken");
      return !failing.contains(path);
    };
    h.existsOnDisk = [this](const QString& path) { return !vanished.contains(path); };
    h.confirm = [this](int count) {
      asked = count;
      return answer;
    };
    h.notify = [this](const QString& text) { notices << text; };
    h.applyDeleted = [this](const QStringList& paths) { applied << paths; };
    return h;
  }

  // Starts an action and waits for its report.
  bool run(const QStringList& paths, bool toRecycleBin) {
    ResultsDeletion deletion(hooks());
    QEventLoop loop;
    QObject::connect(&deletion, &ResultsDeletion::finished, &loop, &QEventLoop::quit);
    if (!deletion.start(paths, toRecycleBin, en())) return false;
    EXPECT_TRUE(deletion.isBusy());
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(deletion.isBusy());
    return true;
  }

  const QStringList five{"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"};
  QSet<QString> failing, vanished;
  QString throwOn;
  RecycleBinResult trashResult;
  bool answer = true;
  int asked = 0;
  QStringList trashed, notices;
  QList<QStringList> applied;
};

TEST_F(DeletionFixture, PermanentDeletionDeclinedChangesNothing) {
  answer = false;
  EXPECT_FALSE(run(five, false));
  EXPECT_EQ(asked, 5);
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(applied.isEmpty());
}

TEST_F(DeletionFixture, PartialFailureReportsOnlyWhatWasDeleted) {
  failing = {"/d/2", "/d/4"};
  ASSERT_TRUE(run(five, false));
  EXPECT_EQ(notices, QStringList({"2 of 5 files could not be deleted", "3 files deleted permanently"}));
  ASSERT_EQ(applied.size(), 1);
  EXPECT_EQ(applied[0], QStringList({"/d/1", "/d/3", "/d/5"}));
}

TEST_F(DeletionFixture, NothingDeletedGivesOnlyTheFailure) {
  failing = {"/d/1"};
  ASSERT_TRUE(run({"/d/1"}, false));
  EXPECT_EQ(notices, QStringList({"1 of 1 file could not be deleted"}));
  EXPECT_TRUE(applied.isEmpty());
}

TEST_F(DeletionFixture, UnexpectedErrorEndsSilently) {
  throwOn = "/d/3";
  ASSERT_TRUE(run(five, false));
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_TRUE(applied.isEmpty());
}

TEST_F(DeletionFixture, RecycleBinOutcomes) {
  const struct {
    const char* name;
    RecycleBinResult result;
    QSet<QString> vanished;
    QStringList notices;
    QList<QStringList> applied;
  } cases[] = {
      {"ok", {0, false}, {}, {"5 files moved to the Recycle Bin"}, {QStringList{"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"}}},
      {"aborted before anything moved", {0, true}, {}, {"Operation cancelled"}, {}},
      {"failed after moving two", {3, false}, {"/d/2", "/d/5"}, {"Failed to move files to the Recycle Bin"},
       {QStringList{"/d/2", "/d/5"}}},
      {"aborted after moving one", {1, true}, {"/d/1"}, {"Operation cancelled"}, {QStringList{"/d/1"}}},
  };
  for (const auto& c : cases) {
    trashResult = c.result;
    vanished = c.vanished;
    notices.clear();
    applied.clear();
    ASSERT_TRUE(run(five, true)) << c.name;
    EXPECT_EQ(trashed, five) << c.name;  // one batch, never split
    EXPECT_EQ(notices, c.notices) << c.name;
    EXPECT_EQ(applied, c.applied) << c.name;
  }
  EXPECT_EQ(asked, 0);  // the recycle bin never asks
}

TEST_F(DeletionFixture, NothingToDoStartsNothing) {
  EXPECT_FALSE(run({}, true));
  EXPECT_FALSE(run({}, false));
  EXPECT_EQ(asked, 0);
}

TEST(DeletionOnDisk, DeletesThroughNativePaths) {
  TempTree tree;
  const QString plain = pathFromNative(tree.write("a.txt", "x"));
  const QString odd = pathFromNative(tree.write("b\xff\xfe.txt", "y"));  // not valid UTF-8
  const QString missing = pathFromNative(tree.path("never.txt"));
  QStringList notices, applied;
  DeletionHooks hooks = platformDeletionHooks([](int) { return true; },
                                              [&](const QString& text) { notices << text; },
                                              [&](const QStringList& paths) { applied << paths; });
  ResultsDeletion deletion(hooks);
  QEventLoop loop;
  QObject::connect(&deletion, &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  ASSERT_TRUE(deletion.start({plain, odd, missing}, false, en()));
  loop.exec();
  EXPECT_EQ(applied, QStringList({plain, odd}));
  EXPECT_EQ(notices, QStringList({"1 of 3 files could not be deleted", "2 files deleted permanently"}));
  struct stat info {};
  EXPECT_NE(::lstat(toNativePath(odd).c_str(), &info), 0);
  EXPECT_TRUE(hooks.existsOnDisk(pathFromNative(tree.root())));
  EXPECT_FALSE(hooks.existsOnDisk(odd));
}

}  // namespace
