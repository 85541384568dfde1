// What a row says about itself and what a click on it does: a click selects,
// only the check box or Space ticks; members of reference folders are marked,
// never ticked, and a lock applies to the listed groups at once; the
// original's tooltip names what chose it.
#include "results_fixture.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/results_model.h"
#include "core/src/platform/file_system.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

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

QStringList tickedPaths(ResultsArea& area) {
  QStringList paths;
  for (const OrderedPathSet& set : area.selection().selection()) paths << set.paths();
  paths.sort();
  return paths;
}

QString tooltip(ResultsArea& area, int group, int file) {
  return area.model()->fileIndex(group, file).data(Qt::ToolTipRole).toString();
}

bool locked(ResultsArea& area, int group, int file) {
  return area.model()->fileIndex(group, file).data(ResultsModel::LockedRole).toBool();
}

// Every part of a row that is not a button, the original's included: a
// click there makes it the keyboard's row and ticks nothing; its check box
// and Space tick it, and Enter on it opens it instead of ticking.
TEST(ResultsRowClicks, AClickSelectsAndOnlyTheCheckBoxOrSpaceTicks) {
  ImageFileInfo image;
  image.width = 10;
  image.height = 10;
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("p", {"/p0", "/p1", "/p2"}), {}},
          GroupFoundEvent{makeGroup("i", {"/i0.jpg", "/i1.jpg"}, 10, image), {}}, CompletedEvent{}});
  ResultsList* list = h.area().list();
  const int width = list->viewport()->width();
  const auto rowAt = [&](int g, int f) { return list->layout().rowGeometry(g, f, width); };
  const struct {
    const char* name;
    int group, file;
    QPoint at;
  } bodies[] = {
      {"the original's name", 0, 0, rowAt(0, 0).text.center()},
      {"a copy's name", 0, 2, rowAt(0, 2).text.center()},
      {"a copy's date", 0, 1, rowAt(0, 1).date.center()},
      {"the space left of the check box", 1, 1, QPoint(rowAt(1, 1).row.left() + 2, rowAt(1, 1).row.center().y())},
  };
  for (const auto& body : bodies) {
    click(list->viewport(), body.at);
    EXPECT_TRUE(tickedPaths(h.area()).isEmpty()) << body.name;
    EXPECT_EQ(list->currentRow(), std::make_pair(body.group, body.file)) << body.name;
  }
  EXPECT_FALSE(h.area().header()->recycleButton()->isEnabled());

  click(list->viewport(), rowAt(0, 2).checkBox.center());
  EXPECT_EQ(tickedPaths(h.area()), QStringList{"/p2"});
  list->setFocus();
  list->setCurrentRow(0, 1);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(tickedPaths(h.area()), (QStringList{"/p1", "/p2"}));
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(tickedPaths(h.area()), QStringList{"/p2"});
}

// A folder locked after the scan: its members lose their ticks at once,
// each group it touches keeps a member of it as the original, the rows are
// marked and refuse a tick; unlocking takes the mark away again.
TEST(ResultsLocks, ALockAppliesToTheListedGroupsAtOnce) {
  ResultsHarness h;
  h.area().show();
  h.feed({GroupFoundEvent{makeGroup("a", {"/work/a", "/keep/a", "/keep/deep/a"}), {}},
          GroupFoundEvent{makeGroup("b", {"/work/b1", "/work/b2"}), {}}, CompletedEvent{}});
  h.area().selectAll();
  ASSERT_EQ(tickedPaths(h.area()).size(), 5);
  const DuplicateGroup untouched = h.scan().state().groups[1];

  h.area().applyReferenceFolders(FolderSet(localFileSystem(), {QStringLiteral("/keep")}));
  EXPECT_EQ(tickedPaths(h.area()), (QStringList{"/work/a", "/work/b1", "/work/b2"}));
  const DuplicateGroup& a = h.scan().state().groups[0];
  EXPECT_EQ(a.files.first().path, "/keep/a");  // the oldest of the locked members
  EXPECT_TRUE(a.files.first().isOriginal);
  EXPECT_EQ(h.scan().state().groups[1].files.constData(), untouched.files.constData());  // not touched at all
  EXPECT_EQ(h.area().header()->recycleButton()->text(), appStringsFor(TovrelLocale::en).recycleButton(3));
  EXPECT_TRUE(locked(h.area(), 0, 0));
  EXPECT_TRUE(locked(h.area(), 0, 2));
  EXPECT_FALSE(locked(h.area(), 0, 1));
  EXPECT_FALSE(locked(h.area(), 1, 0));

  // Neither a click on its box nor any selection reaches a locked member.
  ResultsList* list = h.area().list();
  click(list->viewport(), list->layout().rowGeometry(0, 2, list->viewport()->width()).checkBox.center());
  h.area().invertSelection();
  h.area().selectAll();
  EXPECT_EQ(tickedPaths(h.area()), (QStringList{"/work/a", "/work/b1", "/work/b2"}));

  h.area().applyReferenceFolders(FolderSet());
  EXPECT_FALSE(locked(h.area(), 0, 0));
  EXPECT_FALSE(locked(h.area(), 0, 2));
  EXPECT_EQ(h.scan().state().groups[0].files.first().path, "/work/a");  // the rule's own choice again
  h.area().selectAll();
  EXPECT_EQ(tickedPaths(h.area()).size(), 5);
}

TEST(ResultsLocks, TheOriginalsTooltipNamesWhatChoseIt) {
  const AppStrings& en = appStringsFor(TovrelLocale::en);
  ResultsHarness h;
  h.feed({GroupFoundEvent{makeGroup("a", {"/a/1", "/a/2", "/a/3"}), {}},
          GroupFoundEvent{makeGroup("b", {"/b/1", "/b/2"}), {}}, CompletedEvent{}});
  EXPECT_TRUE(tooltip(h.area(), 0, 0).startsWith(en.originalChosenBy(en.keepOldest()) + QLatin1Char('\n')));
  EXPECT_TRUE(tooltip(h.area(), 0, 0).endsWith(QStringLiteral("/a/1")));
  EXPECT_EQ(tooltip(h.area(), 0, 1), "/a/2");  // a copy: just where it is

  h.area().chooseKeepRule(KeepRule::newest, QStringLiteral("a"));
  EXPECT_TRUE(tooltip(h.area(), 0, 0).startsWith(en.originalChosenBy(en.keepNewest())));
  EXPECT_TRUE(tooltip(h.area(), 1, 0).startsWith(en.originalChosenBy(en.keepOldest())));
  h.area().chooseKeepRule(KeepRule::largest);
  EXPECT_TRUE(tooltip(h.area(), 0, 0).startsWith(en.originalChosenBy(en.keepLargest())));
  EXPECT_TRUE(tooltip(h.area(), 1, 0).startsWith(en.originalChosenBy(en.keepLargest())));

  // In a reference folder the folder chose it, whatever the rule; another
  // member there is kept too and says so.
  h.area().applyReferenceFolders(FolderSet(localFileSystem(), {QStringLiteral("/b")}));
  EXPECT_TRUE(tooltip(h.area(), 1, 0).startsWith(en.originalInReferenceFolder() + QLatin1Char('\n')));
  EXPECT_TRUE(tooltip(h.area(), 1, 1).startsWith(en.keptInReferenceFolder() + QLatin1Char('\n')));
}

}  // namespace
