// The window's saved reviews and its undo of a move to the trash, on real
// files in a temporary tree (and a temporary trash).
#include "results_fixture.h"

#include "app/src/logic/review/review_report.h"
#include "app/src/logic/scan/hashing.h"
#include "app/src/ui/results_layout.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_model.h"
#include "testing/scoped_env.h"

#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

// An exact group of files on disk: key = their digest, the first the original.
DuplicateGroup groupOnDisk(const std::vector<std::string>& paths) {
  DuplicateGroup group;
  for (const std::string& path : paths) {
    const FileStatus status = *localFileSystem().status(q(path));
    group.files.append(DuplicateFile{q(path), status.size,
                                     QDateTime::fromMSecsSinceEpoch(status.modifiedNs / 1000000, Qt::UTC),
                                     group.files.isEmpty(), {}, status});
  }
  group.size = group.files.front().size;
  group.key = *hashOpenFile(*localFileSystem().openForReading(group.files.front().path).value);
  return group;
}

class ResultsReview : public ::testing::Test {
 protected:
  ResultsReview()
      : home_("HOME", h_.tree().mkdir("home")), data_("XDG_DATA_HOME", h_.tree().path("home/data")) {
    a_ = {write("a/one", "same content"), write("b/one\xff", "same content"), write("c/one", "same content")};
    b_ = {write("a/two", "other"), write("b/two", "other")};
    h_.scan().showReview({ExactScanOptions{{q(h_.tree().path("data"))}, 1}}, QDateTime::currentDateTimeUtc(),
                         {groupOnDisk(a_), groupOnDisk(b_)});
    h_.area().flush();
  }

  std::string write(const std::string& relative, const std::string& content) {
    return h_.tree().write("data/" + relative, content);
  }
  // Removals act on the disk and offer their undo, as in the window.
  void actOnDisk() {
    DeletionHooks hooks;
    hooks.fileSystem = &localFileSystem();
    hooks.applyDeleted = [this](const QStringList& paths) { h_.scan().applyDeleted(paths); };
    hooks.offerUndo = [this](const QList<TrashedItem>& items, const QList<DuplicateGroup>& before) {
      h_.area().offerUndo(items, before);
    };
    h_.area().setDeletionHooks(hooks);
  }
  // Opens a review and waits for the worker that reads and checks it.
  void open(const QString& report) {
    QEventLoop opened;
    QObject::connect(&h_.area(), &ResultsArea::reviewOpened, &opened, &QEventLoop::quit);
    h_.area().openReviewFrom(report);
    opened.exec();
  }
  QString reason(int group, int file) {
    return h_.area().model()->fileIndex(group, file).data(ResultsModel::KeptReasonRole).toString();
  }

  ResultsHarness h_;
  ScopedEnv home_;
  ScopedEnv data_;
  std::vector<std::string> a_;
  std::vector<std::string> b_;
};

// Saved, closed and opened again: the same groups with their originals and
// ticks, a name that is not UTF-8 included; a file changed since is shown
// with its reason and loses its tick.
TEST_F(ResultsReview, ASavedReviewOpensAgainWithItsTicksAndChangedFiles) {
  h_.area().toggle(h_.scan().state().groups[0].key, q(a_[1]), true);
  h_.area().toggle(h_.scan().state().groups[1].key, q(b_[1]), true);
  const QString report = q(h_.tree().path("review.json"));
  h_.area().saveReviewTo(report);
  EXPECT_EQ(h_.area().notices()->current(), "Review saved");
  h_.area().notices()->advance();

  h_.scan().reset();
  h_.area().flush();
  ASSERT_FALSE(h_.area().showsList());
  write("b/two", "OTHER");  // rewritten since the review was saved

  open(report);
  ASSERT_TRUE(h_.area().showsList());
  const QList<DuplicateGroup>& groups = h_.scan().state().groups;
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].files.size(), 3);
  EXPECT_EQ(toNativePath(groups[0].files[1].path), a_[1]);
  EXPECT_TRUE(groups[0].files[0].isOriginal);
  EXPECT_EQ(h_.scan().mode(), ScanMode::exact);
  EXPECT_TRUE(h_.area().selection().isSelected(groups[0].key, q(a_[1])));
  EXPECT_FALSE(h_.area().selection().isSelected(groups[1].key, q(b_[1])));
  EXPECT_EQ(h_.area().selection().selectedCount(), 1);
  EXPECT_EQ(reason(1, 1), "Changed since the review was saved");
  EXPECT_TRUE(reason(0, 1).isEmpty());
  EXPECT_EQ(h_.area().notices()->current(), "Changed since the review was saved: 1");
}

TEST_F(ResultsReview, ADamagedReviewChangesNothing) {
  const std::string report = h_.tree().write("review.json", "{\"format\": \"sorvinde-review\", \"version\": 1,");
  open(q(report));
  EXPECT_TRUE(h_.area().notices()->current().startsWith("The review could not be opened: not valid JSON"))
      << h_.area().notices()->current().toStdString();
  EXPECT_EQ(h_.scan().state().groups.size(), 2);
}

// Trash the copies, then "Undo" on the notice: each file is back with its
// bytes and times and listed again, except one whose path was taken.
TEST_F(ResultsReview, UndoPutsTrashedFilesBackUnlessTheirPlaceIsTaken) {
  actOnDisk();
  const FileStatus was = *localFileSystem().status(q(a_[1]));

  h_.area().selectCopies();
  QEventLoop removal;
  QObject::connect(h_.area().deletion(), &ResultsDeletion::finished, &removal, &QEventLoop::quit);
  h_.area().deletePaths(std::nullopt, true);
  removal.exec();
  h_.area().flush();
  for (const std::string& copy : {a_[1], a_[2], b_[1]}) EXPECT_NE(::access(copy.c_str(), F_OK), 0) << copy;
  EXPECT_TRUE(h_.scan().state().groups.isEmpty());
  NoticeBar& notice = *h_.area().notices();
  EXPECT_EQ(notice.current(), "3 files moved to the Trash");
  ASSERT_FALSE(notice.actionButton()->isHidden());
  EXPECT_EQ(notice.actionButton()->text(), "Undo");

  write("c/one", "a newcomer");  // takes the place of a trashed copy
  QEventLoop undo;
  QObject::connect(&h_.area(), &ResultsArea::undoFinished, &undo, &QEventLoop::quit);
  notice.actionButton()->click();
  undo.exec();
  h_.area().flush();

  EXPECT_EQ(readText(a_[1]), "same content");
  EXPECT_EQ(readText(b_[1]), "other");
  EXPECT_EQ(readText(a_[2]), "a newcomer");
  const FileStatus back = *localFileSystem().status(q(a_[1]));
  EXPECT_EQ(back.id, was.id);
  EXPECT_EQ(back.modifiedNs, was.modifiedNs);
  const QList<DuplicateGroup>& groups = h_.scan().state().groups;
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].files.size() + groups[1].files.size(), 4);
  EXPECT_EQ(notice.current(), "2 files put back");
  EXPECT_TRUE(notice.waiting().contains("1 file not put back: its place is taken"));
}

// Undone from the keyboard while the notice still offers the undo: the
// notice gives way to what the undo did instead of offering an undo that is
// gone.
TEST_F(ResultsReview, UndoFromTheKeyboardEndsTheNoticeThatOfferedIt) {
  actOnDisk();
  h_.area().toggle(h_.scan().state().groups[0].key, q(a_[1]), true);
  QEventLoop removal;
  QObject::connect(h_.area().deletion(), &ResultsDeletion::finished, &removal, &QEventLoop::quit);
  h_.area().deletePaths(std::nullopt, true);
  removal.exec();
  NoticeBar& notice = *h_.area().notices();
  ASSERT_EQ(notice.current(), "1 file moved to the Trash");
  ASSERT_FALSE(notice.actionButton()->isHidden());

  QEventLoop undo;
  QObject::connect(&h_.area(), &ResultsArea::undoFinished, &undo, &QEventLoop::quit);
  h_.area().undoLastTrash();
  undo.exec();
  EXPECT_EQ(notice.current(), "1 file put back");
  EXPECT_TRUE(notice.actionButton()->isHidden());
  EXPECT_TRUE(notice.waiting().isEmpty());
}

// Taken back from the menu (or Ctrl+Z) rather than the notice: the group
// returns to its place in the list, and the undo is gone once used or once
// another action came after the move.
TEST_F(ResultsReview, UndoFromTheMenuPutsGroupsBackInTheirPlaces) {
  actOnDisk();
  const QString first = h_.scan().state().groups[0].key;
  const QString second = h_.scan().state().groups[1].key;
  QSignalSpy available(&h_.area(), &ResultsArea::undoAvailableChanged);
  EXPECT_FALSE(h_.area().canUndo());

  // The first group's copies go; the second group is left alone.
  h_.area().toggle(first, q(a_[1]), true);
  h_.area().toggle(first, q(a_[2]), true);
  QEventLoop removal;
  QObject::connect(h_.area().deletion(), &ResultsDeletion::finished, &removal, &QEventLoop::quit);
  h_.area().deletePaths(std::nullopt, true);
  removal.exec();
  h_.area().flush();
  ASSERT_EQ(h_.scan().state().groups.size(), 1);
  EXPECT_TRUE(h_.area().canUndo());
  ASSERT_EQ(available.count(), 1);
  EXPECT_EQ(available.last().first().toBool(), true);
  h_.area().notices()->advance();  // the notice went; the menu still has it

  QEventLoop undo;
  QObject::connect(&h_.area(), &ResultsArea::undoFinished, &undo, &QEventLoop::quit);
  h_.area().undoLastTrash();
  undo.exec();
  h_.area().flush();
  const QList<DuplicateGroup>& groups = h_.scan().state().groups;
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].key, first) << "back in its place, not at the end";
  EXPECT_EQ(groups[1].key, second);
  EXPECT_EQ(groups[0].files.size(), 3);
  EXPECT_FALSE(h_.area().canUndo());
  EXPECT_EQ(available.last().first().toBool(), false);

  // Another move, then another action: the first undo is no longer offered.
  h_.area().toggle(second, q(b_[1]), true);
  QEventLoop again;
  QObject::connect(h_.area().deletion(), &ResultsDeletion::finished, &again, &QEventLoop::quit);
  h_.area().deletePaths(std::nullopt, true);
  again.exec();
  EXPECT_TRUE(h_.area().canUndo());
  h_.area().deletePaths(std::nullopt, true);  // nothing ticked: nothing happens
  EXPECT_TRUE(h_.area().canUndo());
  const QString report = q(h_.tree().path("after.json"));
  h_.area().saveReviewTo(report);
  open(report);
  EXPECT_FALSE(h_.area().canUndo());
}

// A reopened review of a similar mode is labelled and played like the scan
// that found it: its members get their details again, so a sound group reads
// "similar" and its rows have the player.
TEST_F(ResultsReview, AReopenedSoundReviewIsListedLikeTheScan) {
  const std::vector<std::string> songs = {write("Band - Song.wav", std::string(3000, 'a')),
                                          write("Band - Song (live).wav", std::string(7000, 'b'))};
  DuplicateGroup group = groupOnDisk(songs);
  group.key = q(songs[0]);  // a similar group is keyed by a member's path
  group.size = 7000;
  const ReviewReport saved{ScanRequest{SoundScanOptions{{q(h_.tree().path("data"))}}}, QDateTime::currentDateTimeUtc(), {group}, {}};
  const std::string report = h_.tree().write("sound.json", reviewReportJson(saved));
  open(q(report));
  ASSERT_EQ(h_.scan().state().groups.size(), 1);
  EXPECT_EQ(h_.scan().mode(), ScanMode::sound);
  const QModelIndex shown = h_.area().model()->groupIndex(0);
  EXPECT_TRUE(shown.data(Qt::DisplayRole).toString().startsWith("2 similar files")) << shown.data().toString().toStdString();
  EXPECT_EQ(shown.data(ResultsModel::KindRole).toInt(), static_cast<int>(RowKind::audio));
  QStringList titles;
  for (const DuplicateFile& member : h_.scan().state().groups[0].files) {
    ASSERT_NE(member.info.getIf<AudioFileInfo>(), nullptr);
    titles << member.info.getIf<AudioFileInfo>()->title;
  }
  titles.sort();
  EXPECT_EQ(titles, (QStringList{"Song", "Song (live)"}));
}

}  // namespace
