// The Folders view and "Not duplicates" in the results area, on real files.
#include "results_fixture.h"

#include "app/src/di/hidden_groups_controller.h"
#include "app/src/logic/engines/engine_factory.h"
#include "app/src/ui/folder_groups_view.h"
#include "app/src/ui/notices.h"
#include "testing/scoped_env.h"

#include <QEventLoop>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

class ResultsFolders : public ::testing::Test {
 protected:
  ResultsFolders()
      : home_("HOME", h_.tree().mkdir("home")), data_("XDG_DATA_HOME", h_.tree().path("home/data")) {
    for (const char* folder : {"data/keep", "data/copy"}) {
      h_.tree().write(std::string(folder) + "/a.txt", "first file");
      h_.tree().write(std::string(folder) + "/b.txt", "second file");
      h_.tree().write(std::string(folder) + "/sub/c.txt", "third file");
    }
    h_.tree().write("data/other/unique.txt", "only here");
    DeletionHooks hooks;
    hooks.fileSystem = &localFileSystem();
    hooks.applyDeleted = [this](const QStringList& paths) { h_.scan().applyDeleted(paths); };
    hooks.offerUndo = [this](const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
      h_.area().offerUndo(items, before);
    };
    h_.area().setDeletionHooks(hooks);
  }

  // An exact scan of data/ as the window runs it, its folders listed.
  void scan() {
    ExactScanOptions options{{q(h_.tree().path("data"))}, 1};
    options.listFolders = true;
    runEngineFor(localFileSystem(), options, CancelToken(), [this](const ScanEvent& e) { h_.scan().onEvent(e); });
    h_.area().flush();
  }

  // Keeps data/keep, trashes the other folder of the first group and waits
  // until the emptied folders are removed.
  void trashCopy() {
    const FolderGroup& group = h_.scan().state().folderGroups.at(0);
    const int keep = group.folders[0].path.endsWith("/keep") ? 0 : 1;
    QEventLoop removed;
    QObject::connect(&h_.area(), &ResultsArea::foldersRemoved, &removed, &QEventLoop::quit);
    h_.area().foldersView()->chooseKept(0, keep);
    h_.area().foldersView()->trashButton(0)->click();
    removed.exec();
    h_.area().flush();
  }

  void undo() {
    QEventLoop undone;
    QObject::connect(&h_.area(), &ResultsArea::undoFinished, &undone, &QEventLoop::quit);
    ASSERT_TRUE(h_.area().canUndo());
    h_.area().undoLastTrash();
    undone.exec();
    h_.area().flush();
  }

  bool noticed(const QString& text) {
    const NoticeBar& notices = *h_.area().notices();
    return notices.current() == text || notices.waiting().contains(text);
  }

  std::string path(const std::string& relative) const { return h_.tree().path("data/" + relative); }

  ResultsHarness h_;
  ScopedEnv home_;
  ScopedEnv data_;
};

TEST_F(ResultsFolders, TrashesTheOtherFolderAndUndoPutsItBack) {
  scan();
  ASSERT_EQ(h_.scan().state().folderGroups.size(), 1);
  EXPECT_FALSE(h_.area().findChild<QWidget*>("resultsViewSwitch")->isHidden());
  h_.area().showFolders(true);
  EXPECT_TRUE(h_.area().showsFolders());

  trashCopy();
  EXPECT_FALSE(exists(path("copy")));
  EXPECT_EQ(readText(path("keep/sub/c.txt")), "third file");
  EXPECT_TRUE(h_.scan().state().folderGroups.isEmpty());
  EXPECT_TRUE(h_.scan().state().groups.isEmpty());
  EXPECT_TRUE(noticed("Folders moved to the trash: 1"));

  undo();
  EXPECT_EQ(readText(path("copy/a.txt")), "first file");
  EXPECT_EQ(readText(path("copy/sub/c.txt")), "third file");
  EXPECT_EQ(h_.scan().state().groups.size(), 3);
  ASSERT_EQ(h_.scan().state().folderGroups.size(), 1);
}

// A file arrived in the folder between the scan and the removal: the copies
// go, the folder stays with the newcomer (and the subfolder it sits in).
TEST_F(ResultsFolders, AFolderThatGainedAFileIsKeptWithIt) {
  scan();
  h_.tree().write("data/copy/sub/arrived.txt", "new since the scan");
  trashCopy();
  EXPECT_FALSE(exists(path("copy/a.txt")));
  EXPECT_FALSE(exists(path("copy/sub/c.txt")));
  EXPECT_EQ(readText(path("copy/sub/arrived.txt")), "new since the scan");
  EXPECT_TRUE(noticed("Folders kept because they hold other files: 1"));
  undo();
  EXPECT_EQ(readText(path("copy/a.txt")), "first file");
  EXPECT_EQ(readText(path("copy/sub/arrived.txt")), "new since the scan");
}

// "Not duplicates" on a group: it leaves the list at once, and the list of
// hidden groups kept in the cache's file has it for the next run.
TEST_F(ResultsFolders, NotDuplicatesHidesTheGroupForLaterRuns) {
  const QString database = q(h_.tree().path("cache/scan-cache.sqlite3"));
  HiddenGroupsController hidden(localFileSystem(), database);
  h_.scan().setHiddenGroups(&hidden);
  scan();
  h_.scan().showReview({ExactScanOptions{{q(h_.tree().path("data"))}, 1}}, QDateTime::currentDateTimeUtc(),
                       h_.scan().state().groups);
  h_.area().flush();
  const QList<DuplicateGroup> before = h_.scan().state().groups;
  ASSERT_EQ(before.size(), 3);
  h_.area().hideAsNotDuplicates(before[0].key);
  EXPECT_EQ(h_.scan().state().groups.size(), 2);
  EXPECT_TRUE(noticed("Hidden from this and later scans; “Hidden groups” in the menu brings it back"));
  h_.area().hideAsNotDuplicates(before[1].key, before[1].files[1].path);
  // One member left is no group.
  EXPECT_EQ(h_.scan().state().groups.size(), 1);

  const HiddenGroupsController restarted(localFileSystem(), database);
  const QList<HiddenEntry> entries = restarted.value().entries();
  ASSERT_EQ(entries.size(), 2);
  const qsizetype group = entries[0].scope == HiddenScope::group ? 0 : 1;
  EXPECT_EQ(entries[group].key, before[0].key);
  EXPECT_EQ(entries[1 - group].member, before[1].files[1].path);
}

}  // namespace
