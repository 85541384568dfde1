#include "results_fixture.h"

#include "app/src/l10n/desktop_terms.h"
#include "app/src/ui/notices.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"
#include "app/src/ui/video_viewer.h"
#include "core/src/ui/widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void click(QWidget* widget, QPoint at) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// The empty state's labels in creation order: icon, title, subtitle.
QString emptyText(ResultsArea& area, int which) {
  const auto labels = area.emptyState()->findChildren<QLabel*>();
  return labels.size() > which ? labels[which]->text() : QString();
}
QString emptyTitle(ResultsArea& area) { return emptyText(area, 1); }

TEST(ResultsArea, EmptyStatesFollowThePhase) {
  ResultsHarness h;
  EXPECT_FALSE(h.area().showsList());
  EXPECT_EQ(emptyTitle(h.area()), "Nothing scanned yet");
  h.feed({EnumeratingEvent{1, 3, "/x"}, ComparingEvent{1, 4}});
  EXPECT_EQ(emptyTitle(h.area()), "scanning…");
  EXPECT_EQ(emptyText(h.area(), 2), "3 files found in 1 directory so far");
  h.feed({FailedEvent{"disk on fire"}});
  EXPECT_EQ(emptyTitle(h.area()), "Scan failed");
  EXPECT_EQ(emptyText(h.area(), 2), "disk on fire");
  h.feed({CompletedEvent{}});
  EXPECT_EQ(emptyTitle(h.area()), "No duplicates found");
  h.feed({CancelledEvent{}});
  EXPECT_EQ(emptyTitle(h.area()), "Scan cancelled");
}

TEST(ResultsArea, StreamingKeepsSelectionsAndShowsTheSummary) {
  ResultsHarness h;
  h.feed({EnumeratingEvent{1, 5, "/m"}, GroupFoundEvent{makeGroup("g1", {"/m/a", "/m/b"}), {}},
          GroupFoundEvent{makeGroup("g2", {"/m/c", "/m/d", "/m/e"}), {}}});
  ASSERT_TRUE(h.area().showsList());
  EXPECT_EQ(h.area().header()->summaryText(), QString::fromUtf8("Groups: 2 · Duplicates: 3 · Wasted: 2.9\u00A0KB"));
  EXPECT_FALSE(h.area().header()->recycleButton()->isEnabled());

  h.area().toggle("g1", "/m/b", true);
  EXPECT_EQ(h.area().header()->recycleButton()->text(), l10n::byDesktop("Recycle (1)", "Trash (1)"));
  // The group is reported again with a newer member: the pick survives.
  h.feed({GroupFoundEvent{makeGroup("g1", {"/m/a", "/m/b", "/m/z"}), {}}});
  EXPECT_TRUE(h.area().selection().isSelected("g1", "/m/b"));
  EXPECT_FALSE(h.area().selection().isSelected("g1", "/m/z"));
  // Absorbed by another group: the pick goes with it.
  h.feed({GroupFoundEvent{makeGroup("g3", {"/m/a", "/m/b", "/m/c"}), {"g1"}}});
  EXPECT_EQ(h.area().selection().selectedCount(), 0);
  EXPECT_EQ(h.area().header()->recycleButton()->text(), l10n::byDesktop("Recycle (0)", "Trash (0)"));
}

TEST(ResultsArea, RecycleMovesTheSelectedCopiesAndPrunesGroups) {
  ResultsHarness h;
  h.feed({GroupFoundEvent{makeGroup("a", {"/a0", "/a1"}), {}},
          GroupFoundEvent{makeGroup("b", {"/b0", "/b1", "/b2"}), {}},
          GroupFoundEvent{makeGroup("c", {"/c0", "/c1", "/c2", "/c3"}), {}}, CompletedEvent{}});
  QStringList notices;
  MemoryFileSystem fs;
  // Copies to the byte: the guard reads both files of each pair again.
  for (const char* path : {"/a0", "/a1", "/b0", "/b1", "/b2", "/c0", "/c1", "/c2", "/c3"}) {
    fs.write(QString::fromLatin1(path), QByteArray(1000, 'x'));
  }
  DeletionHooks hooks;
  hooks.fileSystem = &fs;
  hooks.notify = [&](const QString& text) { notices << text; };
  hooks.applyDeleted = [&](const QStringList& paths) { h.scan().applyDeleted(paths); };
  h.area().setDeletionHooks(hooks);

  h.area().selectCopies();
  EXPECT_EQ(h.area().header()->recycleButton()->text(), l10n::byDesktop("Recycle (6)", "Trash (6)"));
  QEventLoop loop;
  QObject::connect(h.area().deletion(), &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  h.area().header()->recycleButton()->click();
  loop.exec();
  h.area().flush();
  const QStringList moved = fs.trashed();
  EXPECT_EQ(moved.size(), 6);
  EXPECT_FALSE(moved.contains("/a0") || moved.contains("/b0") || moved.contains("/c0"));
  EXPECT_EQ(notices, QStringList({l10n::byDesktop("6 files moved to the Recycle Bin", "6 files moved to the Trash")}));
  EXPECT_TRUE(h.scan().state().groups.isEmpty());  // every group is down to one file
  EXPECT_EQ(h.area().selection().selectedCount(), 0);
  // Not "no duplicates found": they were found, and dealt with.
  EXPECT_EQ(emptyTitle(h.area()), "All copies dealt with");
  EXPECT_EQ(emptyText(h.area(), 2), QString::fromUtf8("Files removed or replaced by links: 6 · Groups: 3"));
}

// While a folder was briefly a link, both members of a pair failed their
// check; the pair is identical on disk again afterwards, so the window must
// still list it, with the reason on each row, and never claim "no duplicates".
TEST(ResultsArea, MembersThatCouldNotBeCheckedStayListed) {
  ResultsHarness h;
  h.feed({GroupFoundEvent{makeGroup("a", {"/a0", "/a1"}), {}}, CompletedEvent{}});
  MemoryFileSystem fs;  // neither member can be checked
  DeletionHooks hooks;
  hooks.fileSystem = &fs;
  hooks.applyDeleted = [&](const QStringList& paths) { h.scan().applyDeleted(paths); };
  hooks.markKept = [&](const QHash<QString, QString>& reasons) { h.area().model()->addKeptReasons(reasons); };
  h.area().setDeletionHooks(hooks);

  h.area().selectCopies();
  QEventLoop loop;
  QObject::connect(h.area().deletion(), &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  h.area().header()->recycleButton()->click();
  loop.exec();
  h.area().flush();
  ASSERT_EQ(h.scan().state().groups.size(), 1);
  EXPECT_EQ(h.scan().state().groups[0].files.size(), 2);
  EXPECT_TRUE(h.area().showsList());
  ResultsModel& model = *h.area().model();
  EXPECT_EQ(model.fileIndex(0, 0).data(ResultsModel::KeptReasonRole).toString(), "Changed since the scan");
  EXPECT_EQ(model.fileIndex(0, 1).data(ResultsModel::KeptReasonRole).toString(), "Changed since the scan");
}

// One tick repaints its own row and its group's header, not the whole list.
TEST(ResultsArea, ATickAnnouncesOnlyItsRowAndGroup) {
  ResultsHarness h;
  h.feed({GroupFoundEvent{makeGroup("a", {"/a0", "/a1"}), {}}, GroupFoundEvent{makeGroup("b", {"/b0", "/b1", "/b2"}), {}},
          GroupFoundEvent{makeGroup("c", {"/c0", "/c1"}), {}}, CompletedEvent{}});
  ResultsModel& model = *h.area().model();
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const auto ranges = [&] {
    QStringList out;
    for (const QList<QVariant>& signal : changed) {
      const auto a = signal[0].value<QModelIndex>();
      const auto b = signal[1].value<QModelIndex>();
      const QString where = a.parent().isValid() ? QStringLiteral("g%1:").arg(a.parent().row()) : QString();
      out << QStringLiteral("%1%2..%3").arg(where).arg(a.row()).arg(b.row());
    }
    changed.clear();
    return out;
  };

  const int b = model.rowOfKey("b");
  const int c = model.rowOfKey("c");
  h.area().toggle("b", "/b2", true);  // through the area, as the header's actions do
  EXPECT_EQ(ranges(), QStringList({QStringLiteral("g%1:2..2").arg(b), QStringLiteral("%1..%1").arg(b)}));
  EXPECT_TRUE(h.area().selection().isSelected("b", "/b2"));
  EXPECT_EQ(h.area().header()->recycleButton()->text(), l10n::byDesktop("Recycle (1)", "Trash (1)"));

  EXPECT_TRUE(model.setData(model.fileIndex(c, 1), Qt::Checked, Qt::CheckStateRole));  // as the view does
  EXPECT_EQ(ranges(), QStringList({QStringLiteral("g%1:1..1").arg(c), QStringLiteral("%1..%1").arg(c)}));
  EXPECT_TRUE(h.area().selection().isSelected("c", "/c1"));
  EXPECT_EQ(h.area().header()->recycleButton()->text(), l10n::byDesktop("Recycle (2)", "Trash (2)"));
}

TEST(ResultsArea, VolumeControlOnlyWithAudio) {
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("x", {"/x0", "/x1"}), {}}});
  EXPECT_FALSE(h.area().header()->volumeSlider()->isVisible());
  AudioFileInfo audio;
  audio.title = "T";
  h.feed({GroupFoundEvent{makeGroup("s", {"/s0.mp3", "/s1.mp3"}, 10, audio), {}}});
  EXPECT_TRUE(h.area().header()->volumeSlider()->isVisible());
  double asked = -1;
  QObject::connect(&h.area(), &ResultsArea::volumeChangeRequested, [&](double v) { asked = v; });
  h.area().header()->volumeSlider()->setValue(40);
  EXPECT_DOUBLE_EQ(asked, 0.4);
  h.area().setPlaybackState(std::nullopt, 0.0);
  EXPECT_EQ(h.area().header()->volumeSlider()->value(), 0);
  EXPECT_DOUBLE_EQ(asked, 0.4);  // drawing the state is not a user move
}

TEST(ResultsList, ClicksReachTheRightRowAndButton) {
  ResultsHarness h;
  AudioFileInfo audio;
  audio.title = "T";
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("s", {"/s0.mp3", "/s1.mp3"}, 10, audio), {}}});
  ResultsList* list = h.area().list();
  const int width = list->viewport()->width();
  const RowGeometry second = list->layout().rowGeometry(0, 1, width);

  click(list->viewport(), second.checkBox.center());
  EXPECT_TRUE(h.area().selection().isSelected("s", "/s1.mp3"));
  click(list->viewport(), second.checkBox.center());
  EXPECT_FALSE(h.area().selection().isSelected("s", "/s1.mp3"));

  QString played;
  QObject::connect(&h.area(), &ResultsArea::playbackToggleRequested, [&](const QString& p) { played = p; });
  click(list->viewport(), second.play.center());
  EXPECT_EQ(played, "/s1.mp3");
  EXPECT_FALSE(h.area().selection().isSelected("s", "/s1.mp3"));  // a button is not a row click

  // With nothing selected in the group, its bin buttons do nothing.
  MemoryFileSystem fs;
  // Readable copies: the guard compares them before anything goes.
  for (const char* path : {"/s0.mp3", "/s1.mp3"}) fs.write(QString::fromLatin1(path), QByteArray(10, 's'));
  DeletionHooks hooks;
  hooks.fileSystem = &fs;
  hooks.confirmEveryCopy = [](int) { return true; };
  h.area().setDeletionHooks(hooks);
  const QRect bin = list->layout().groupRecycleRect(0, width);
  click(list->viewport(), bin.center());
  EXPECT_FALSE(h.area().deletion()->isBusy());
  EXPECT_TRUE(fs.trashed().isEmpty());
  h.area().toggle("s", "/s0.mp3", true);
  QEventLoop loop;
  QObject::connect(h.area().deletion(), &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  click(list->viewport(), bin.center());
  EXPECT_TRUE(h.area().deletion()->isBusy());
  loop.exec();  // the worker uses `fs`, which must outlive it
  EXPECT_EQ(fs.trashed(), QStringList({"/s0.mp3"}));
}

// Enter on a video row opens the frame viewer with the original on the left
// and that row's file on the right; a file the helper cannot read shows as
// unreadable, and nothing is decoded here.
TEST(ResultsList, EnterOnAVideoRowComparesItsFramesWithTheOriginal) {
  VideoFileInfo video{std::chrono::milliseconds(20000), 640, 360, QStringLiteral("h264"), 25.0, 1500, {}};
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("v", {"/gone/v0.mp4", "/gone/v1.mkv", "/gone/v2.webm"}, 10, video), {}}});
  ResultsList* list = h.area().list();
  list->setFocus();
  list->setCurrentRow(0, 2);
  QStringList headings;
  bool unreadable = false;
  QTimer::singleShot(0, [&] {
    auto* viewer = qobject_cast<VideoViewerDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(viewer, nullptr);
    headings << viewer->headingText(ViewerSide::left) << viewer->headingText(ViewerSide::right);
    unreadable = QTest::qWaitFor([&] {
      return viewer->state().framesOf(0) == VideoViewerState::Frames::unreadable &&
             viewer->state().framesOf(2) == VideoViewerState::Frames::unreadable;
    }, 5000);
    QTest::keyClick(viewer, Qt::Key_Left);  // the right side moves back to the middle member
    headings << viewer->headingText(ViewerSide::right);
    viewer->reject();
  });
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(headings, QStringList({QString::fromUtf8("1 / 3 · original · v0.mp4"), QString::fromUtf8("3 / 3 · v2.webm"),
                                   QString::fromUtf8("2 / 3 · v1.mkv")}));
  EXPECT_TRUE(unreadable);
}

// The review from the keyboard: a table of key presses from a known row,
// each with where the keyboard's row ends and what the window did.
TEST(ResultsList, TheKeyboardMovesTicksOpensAndRemoves) {
  ImageFileInfo image;
  image.width = 10;
  image.height = 10;
  AudioFileInfo audio;
  audio.title = "T";
  const struct {
    const char* name;
    std::pair<int, int> from;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    std::pair<int, int> to;
  } moves[] = {
      {"down within a group", {0, 0}, {{Qt::Key_Down, {}}}, {0, 1}},
      {"down into the next group", {0, 2}, {{Qt::Key_Down, {}}}, {1, 0}},
      {"up into the previous group's last row", {1, 0}, {{Qt::Key_Up, {}}}, {0, 2}},
      {"up stops at the top", {0, 0}, {{Qt::Key_Up, {}}}, {0, 0}},
      {"page down goes to the next group", {0, 1}, {{Qt::Key_PageDown, {}}}, {1, 0}},
      {"page up goes to the group's first row, then the previous group", {1, 1},
       {{Qt::Key_PageUp, {}}, {Qt::Key_PageUp, {}}}, {0, 0}},
      {"end and home", {0, 1}, {{Qt::Key_End, {}}}, {2, 1}},
      {"home", {2, 1}, {{Qt::Key_Home, {}}}, {0, 0}},
  };
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("p", {"/p0", "/p1", "/p2"}), {}},
          GroupFoundEvent{makeGroup("i", {"/i0.jpg", "/i1.jpg"}, 10, image), {}},
          GroupFoundEvent{makeGroup("s", {"/s0.mp3", "/s1.mp3"}, 10, audio), {}}});
  ResultsList* list = h.area().list();
  list->setFocus();
  for (const auto& m : moves) {
    list->setCurrentRow(m.from.first, m.from.second);
    for (const auto& [key, modifiers] : m.keys) QTest::keyClick(list, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(list->currentRow(), m.to) << m.name;
  }

  // Space ticks and unticks the row; Ctrl+A ticks the copies.
  list->setCurrentRow(0, 1);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(h.area().selection().isSelected("p", "/p1"));
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_FALSE(h.area().selection().isSelected("p", "/p1"));
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(h.area().selection().selectedCount(), 4);

  // Enter plays audio (images open the viewer the same way).
  QString played;
  QObject::connect(&h.area(), &ResultsArea::playbackToggleRequested, [&](const QString& p) { played = p; });
  list->setCurrentRow(2, 1);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(played, "/s1.mp3");

  // Delete trashes the ticked files; Shift+Delete asks before deleting.
  MemoryFileSystem fs;
  // Readable copies: the guard compares them before anything goes.
  for (const char* path : {"/p0", "/p1", "/p2"}) fs.write(QString::fromLatin1(path), QByteArray(1000, 'p'));
  for (const char* path : {"/i0.jpg", "/i1.jpg", "/s0.mp3", "/s1.mp3"}) {
    fs.write(QString::fromLatin1(path), QByteArray(10, 'x'));
  }
  int asked = 0;
  DeletionHooks hooks;
  hooks.fileSystem = &fs;
  hooks.confirm = [&](int count) {
    asked = count;
    return false;
  };
  h.area().setDeletionHooks(hooks);
  QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(fs.deleted().isEmpty());
  QEventLoop loop;
  QObject::connect(h.area().deletion(), &ResultsDeletion::finished, &loop, &QEventLoop::quit);
  QTest::keyClick(list, Qt::Key_Delete);
  loop.exec();
  EXPECT_EQ(fs.trashed().size(), 4);
}

// A rule picked for one group moves only that group's original and ticks;
// from the keyboard Ctrl+Shift+A applies the rule to the focused row's group.
// A rule picked for every group is announced to be remembered.
TEST(ResultsArea, KeepRulesTickTheCopiesOfOneGroupOrOfAll) {
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("a", {"/a/1", "/a/2", "/a/3"}), {}},
          GroupFoundEvent{makeGroup("b", {"/b/1", "/b/2"}), {}}, CompletedEvent{}});
  std::vector<KeepRule> remembered;
  QObject::connect(&h.area(), &ResultsArea::keepRuleChosen, [&](KeepRule rule) { remembered.push_back(rule); });
  const auto ticked = [&](const QString& key) {
    const auto set = h.area().selection().selection().constFind(key);
    return set == h.area().selection().selection().constEnd() ? QStringList() : set->paths();
  };
  ResultsList* list = h.area().list();
  list->setFocus();
  list->setCurrentRow(1, 0);
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(ticked("a").isEmpty());
  EXPECT_EQ(ticked("b"), QStringList{"/b/2"});

  h.area().chooseKeepRule(KeepRule::newest, QStringLiteral("a"));
  EXPECT_EQ(h.scan().state().groups[0].files.first().path, "/a/3");
  EXPECT_EQ(ticked("a"), (QStringList{"/a/1", "/a/2"}));
  EXPECT_EQ(ticked("b"), QStringList{"/b/2"});
  EXPECT_TRUE(remembered.empty());

  h.area().chooseKeepRule(KeepRule::newest);
  EXPECT_EQ(remembered, std::vector<KeepRule>{KeepRule::newest});
  EXPECT_EQ(ticked("b"), QStringList{"/b/1"});
  EXPECT_TRUE(h.area().header()->keepRuleMenu()->actions()[1]->isChecked());
  h.area().invertSelection();
  EXPECT_EQ(ticked("a"), QStringList{"/a/3"});
  EXPECT_EQ(ticked("b"), QStringList{"/b/2"});
}

TEST(ResultsList, AssistiveTechnologySeesEachRowAsANamedCheckBox) {
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("g", {"/m/a.bin", "/m/b.bin"}), {}},
          GroupFoundEvent{makeGroup("h", {"/n/c.bin", "/n/d.bin", "/n/e.bin"}), {}}});
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.area().list());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 5);
  QAccessibleInterface* row = list->child(3);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->role(), QAccessible::CheckBox);
  EXPECT_EQ(row->text(QAccessible::Name), QString::fromUtf8("d.bin, /n, 1,000\u00a0B"));
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), QString::fromUtf8("a.bin, /m, 1,000\u00a0B, original"));
  EXPECT_EQ(list->indexOfChild(row), 3);
  EXPECT_FALSE(row->state().checked);
  h.area().toggle("h", "/n/d.bin", true);
  EXPECT_TRUE(row->state().checked);
  row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(h.area().selection().isSelected("h", "/n/d.bin"));
}

TEST(ResultsList, HitTestingFindsGroupsFarDown) {
  ResultsHarness h;
  for (int i = 0; i < 2000; ++i) {
    h.scan().onEvent(GroupFoundEvent{makeGroup(QString::number(i), {QString("/f%1a").arg(i), QString("/f%1b").arg(i)}), {}});
  }
  h.area().flush();
  const ResultsLayout& layout = h.area().list()->layout();
  const int width = 800;
  for (int g : {0, 1, 999, 1999}) {
    const RowGeometry row = layout.rowGeometry(g, 1, width);
    EXPECT_EQ(layout.hitTest(row.reveal.center(), width), (ResultsHit{ResultsHit::reveal, g, 1}));
    EXPECT_EQ(layout.hitTest(layout.groupDeleteRect(g, width).center(), width),
              (ResultsHit{ResultsHit::groupDelete, g, -1}));
  }
  // The gap between two cards hits nothing.
  const QRect first = layout.cardRect(0, width);
  EXPECT_EQ(layout.hitTest(QPoint(first.center().x(), first.bottom() + 4), width).kind, ResultsHit::none);
}

TEST(NoticeBar, ShowsNoticesOneAfterTheOther) {
  QWidget host;
  host.resize(400, 300);
  NoticeBar bar(&host, 60000);
  bar.post("first");
  bar.post("second");
  bar.post("third");
  EXPECT_EQ(bar.current(), "first");
  EXPECT_EQ(bar.waiting().size(), 2);
  bar.advance();
  EXPECT_EQ(bar.current(), "second");
  bar.advance();
  bar.advance();
  EXPECT_TRUE(bar.current().isEmpty());
  bar.post("again");
  EXPECT_EQ(bar.current(), "again");
}

// A scan that compared nothing because of the minimum size says how many
// files the limit left out, and offers to scan again with them; a scan that
// left nothing out, or a mode without a minimum, says nothing of the kind.
TEST(ResultsArea, FilesLeftOutByTheMinimumSizeAreCountedAndOffered) {
  struct Case {
    const char* name;
    ScanOptions options;
    std::int64_t leftOut;
    QString subtitle;  // empty: the plain "every file is unique"
  };
  const Case cases[] = {
      {"exact, many", ExactScanOptions{{"/data"}, 1048576}, 9,
       QString::fromUtf8("9 files smaller than 1\u00a0MB were not compared")},
      {"images, one", ImageScanOptions{{"/data"}, 5, 102400, 64}, 1,
       QString::fromUtf8("1 file smaller than 100\u00a0KB was not compared")},
      {"exact, none left out", ExactScanOptions{{"/data"}, 1048576}, 0, {}},
      {"exact, no limit", ExactScanOptions{{"/data"}, 0}, 9, {}},
      {"music", AudioScanOptions{{"/data"}}, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsHarness h;
    h.area().show();
    h.scan().showReview(ScanRequest{c.options}, QDateTime::currentDateTimeUtc(), {});
    ScanStats stats;
    stats.directoriesScanned = 9;
    stats.filesBelowMinSize = c.leftOut;
    h.feed({CompletedEvent{stats}});
    EXPECT_EQ(emptyTitle(h.area()), "No duplicates found");
    QPushButton* include = h.area().includeSmallerButton();
    if (c.subtitle.isEmpty()) {
      EXPECT_EQ(emptyText(h.area(), 2), "Every checked file is unique.");
      EXPECT_FALSE(include->isVisible());
      continue;
    }
    EXPECT_EQ(emptyText(h.area(), 2), c.subtitle);
    ASSERT_TRUE(include->isVisible());
    EXPECT_EQ(include->text(), "Include smaller files");
    QSignalSpy asked(&h.area(), &ResultsArea::includeSmallerFilesRequested);
    include->click();
    EXPECT_EQ(asked.count(), 1);
  }
}

// Results of another mode stay, dimmed under a note naming their mode, their
// actions out of reach until their mode is chosen again (or the next scan).
TEST(ResultsArea, ResultsOfAnotherModeAreDimmedUnderANote) {
  ResultsHarness h;
  h.area().show();
  h.scan().showReview(ScanRequest{ExactScanOptions{{"/data"}, 1}}, QDateTime::currentDateTimeUtc(),
                      {makeGroup("a", {"/a0", "/a1"})});
  h.area().flush();
  h.area().setChosenMode(ScanMode::exact);
  EXPECT_FALSE(h.area().otherModeNote()->isVisible());
  EXPECT_EQ(h.area().list()->graphicsEffect(), nullptr);

  h.area().setChosenMode(ScanMode::music);
  ASSERT_TRUE(h.area().otherModeNote()->isVisible());
  EXPECT_TRUE(h.area().otherModeNote()->text().contains(QString::fromUtf8("“Exact duplicates”")));
  EXPECT_NE(h.area().list()->graphicsEffect(), nullptr);  // dimmed
  EXPECT_FALSE(h.area().header()->isEnabled());

  h.area().setChosenMode(ScanMode::exact);
  EXPECT_FALSE(h.area().otherModeNote()->isVisible());
  EXPECT_EQ(h.area().list()->graphicsEffect(), nullptr);
  EXPECT_TRUE(h.area().header()->isEnabled());
}

// A notice with "Undo" stays at least ten seconds even when plain notices
// are short, and for as long as the pointer rests on it.
TEST(NoticeBar, ANoticeWithAButtonWaitsForThePointer) {
  QWidget host;
  host.resize(400, 300);
  host.show();
  NoticeBar bar(&host, 50);
  bar.post("plain");
  QTest::qWait(200);
  EXPECT_TRUE(bar.current().isEmpty()) << "a plain notice goes after its time";

  bool undone = false;
  bar.post("moved", "Undo", [&] { undone = true; });
  QTest::qWait(300);
  EXPECT_EQ(bar.current(), "moved") << "three plain times are not ten seconds";
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&bar, &enter);
  EXPECT_FALSE(bar.isCounting());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&bar, &leave);
  EXPECT_TRUE(bar.isCounting());
  bar.actionButton()->click();
  EXPECT_TRUE(undone);
  EXPECT_TRUE(bar.current().isEmpty());
}

}  // namespace
