/*
 * Checks the picture viewer in three layers: the index and zoom state without a window, the text
 * rows built from a file's data, and the dialog that ties both to a group of files. The dialog
 * tests call go or send keys, then read the result back through state(), titleText(), infoPanel()
 * and picture(). Title, index and panel come from the group's data, so those tests can use paths
 * that do not exist. The picture arrives later through the event loop, so the decoding test waits
 * for it.
 */
#include "app/src/ui/image_viewer.h"
#include "app/src/ui/image_viewer_state.h"

#include "app/src/l10n/app_strings.h"
#include "core/src/platform/native_path.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

namespace {

const AppStrings& en() { return appStringsFor(TovrelLocale::en); }

// go returns whether the index changed, not whether the request was valid. A step past either end
// leaves the index alone and gives false, and so does a step of 0, which the clamping rows use to
// read the start index.
TEST(ImageViewerState, NavigationStaysInsideTheGroup) {
  const struct {
    int count, start, step, index;
    bool moved;
  } cases[] = {
      {3, 0, -1, 0, false},  // previous on the first
      {3, 2, +1, 2, false},  // next on the last
      {3, 0, +1, 1, true},   {3, 2, -1, 1, true},
      {3, 7, 0, 2, false},   // the start is clamped
      {3, -4, 0, 0, false},  {1, 0, +1, 0, false},
  };
  // Each row gets its own state, so a move in one row cannot shift the start of the next. The
  // streamed count, start and step tell which row failed.
  for (const auto& c : cases) {
    ImageViewerState state(c.count, c.start);
    EXPECT_EQ(state.go(c.step), c.moved) << c.count << " " << c.start << " " << c.step;
    EXPECT_EQ(state.index(), c.index) << c.count << " " << c.start << " " << c.step;
  }
}

TEST(ImageViewerState, DoubleTapZoomsAroundTheTapAndBack) {
  ImageViewerState state(3, 0);
  const QPointF tap(120, 80);
  // The zoom takes its centre from the last tapDown, since doubleTap has no position of its own.
  state.tapDown(tap);
  state.doubleTap();
  EXPECT_DOUBLE_EQ(state.transform().m11(), 2.5);
  EXPECT_EQ(state.transform().map(tap), tap);  // the tapped point stays put
  // A scale of 2.5 around (120, 80) sends the origin to 120 - 2.5 * 120 = -180 and 80 - 2.5 * 80 =
  // -120.
  EXPECT_EQ(state.transform().map(QPointF(0, 0)), QPointF(-180, -120));
  state.doubleTap();
  EXPECT_TRUE(state.transform().isIdentity());

  // Without a remembered tap the origin stays put.
  ImageViewerState fresh(2, 0);
  fresh.doubleTap();
  EXPECT_EQ(fresh.transform().map(QPointF(0, 0)), QPointF(0, 0));
  EXPECT_DOUBLE_EQ(fresh.transform().m11(), 2.5);
}

TEST(ImageViewerState, MovingToAnotherMemberResetsTheZoom) {
  ImageViewerState state(3, 1);
  // Zooming by 2 around (50, 50) and panning by 10 puts the origin at (-40, -50), so both scale
  // and offset have something to lose in the move.
  state.zoomAt(QPointF(50, 50), 2);
  state.panBy(QPointF(10, 0));
  ASSERT_FALSE(state.transform().isIdentity());
  EXPECT_TRUE(state.go(-5));  // clamped to the first member, still a move
  EXPECT_EQ(state.index(), 0);
  EXPECT_TRUE(state.transform().isIdentity());
  state.doubleTap();  // the old tap position was dropped with the old member
  EXPECT_EQ(state.transform().map(QPointF(0, 0)), QPointF(0, 0));
}

TEST(ImageViewerState, WheelZoomKeepsTheAnchorAndItsLimits) {
  ImageViewerState state(1, 0);
  const QPointF anchor(30, 40);
  state.zoomAt(anchor, 2);
  EXPECT_EQ(state.transform().map(anchor), anchor);
  // Factors multiply the current scale, here 2, and the result is held at kMaxZoom instead of the
  // request being refused.
  state.zoomAt(anchor, 100);
  EXPECT_DOUBLE_EQ(state.transform().m11(), kMaxZoom);
  // The lower limit is the unzoomed picture. Identity means that the offset left by zooming around
  // the anchor is gone too, not just the scale.
  state.zoomAt(anchor, 0.01);
  EXPECT_TRUE(state.transform().isIdentity());
  state.panBy(QPointF(5, 5));  // unzoomed: nothing to pan
  EXPECT_TRUE(state.transform().isIdentity());
}

// The modification time has no zone argument, so Qt takes it as local time and the expected 9:05
// AM holds wherever the test runs. Size and format are fixed, which lets the row tests differ in
// path, original flag and EXIF alone.
DuplicateFile imageFile(const QString& path, bool original, std::optional<ImageExifInfo> exif) {
  return {path, 2048, QDateTime(QDate(2023, 7, 4), QTime(9, 5)), original,
          ImageFileInfo{640, 480, "png", 2048, exif}};
}

TEST(ViewerInfoRows, FiveWithoutExifEightWithIt) {
  const auto plain = viewerInfoRows(imageFile("/a/b.png", true, std::nullopt), en());
  ASSERT_EQ(plain.size(), 5);
  EXPECT_EQ(plain[0], (InfoRow{"File", "/a/b.png"}));
  EXPECT_EQ(plain[1], (InfoRow{"Modified", "7/4/2023 9:05 AM"}));
  // 2048 / 1024 gives 2.0, with a no-break space before the unit.
  EXPECT_EQ(plain[2], (InfoRow{"Size", QString::fromUtf8("2.0\u00A0KB")}));
  EXPECT_EQ(plain[3], (InfoRow{"Dimensions", "640 × 480"}));
  EXPECT_EQ(plain[4], (InfoRow{"Format", "PNG"}));

  const ImageExifInfo exif{"Canon EOS", QDateTime(QDate(2020, 1, 2), QTime(3, 4)), 400};
  const auto full = viewerInfoRows(imageFile("/a/b.png", true, exif), en());
  ASSERT_EQ(full.size(), 8);
  EXPECT_EQ(full[5], (InfoRow{"Camera", "Canon EOS"}));
  EXPECT_EQ(full[6], (InfoRow{"Taken", "1/2/2020 3:04 AM"}));
  EXPECT_EQ(full[7], (InfoRow{"ISO", "400"}));

  // Without image data the dimensions and format rows drop out as well, which leaves 5 - 2 = 3.
  const DuplicateFile bare{"/x", 1, QDateTime(QDate(2023, 1, 1), QTime(0, 0)), false, {}};
  EXPECT_EQ(viewerInfoRows(bare, en()).size(), 3);
}

// Scans record modification times in UTC; the viewer shows the local clock,
// while an EXIF capture time is shown as the camera wrote it.
TEST(ViewerInfoRows, ModificationTimeInLocalTime) {
  // Only the capture time is set, so one EXIF row joins the five plain ones: absent fields add no
  // empty row.
  const ImageExifInfo exif{std::nullopt, QDateTime(QDate(2020, 1, 2), QTime(3, 4)), std::nullopt};
  const DuplicateFile file{"/a/b.png", 2048, QDateTime(QDate(2023, 7, 4), QTime(23, 30), Qt::UTC), true,
                           ImageFileInfo{640, 480, "png", 2048, exif}};
  QList<InfoRow> rows;
  {
    // In a POSIX TZ value the sign is reversed, so -9 means nine hours ahead of UTC: 23:30 on July
    // 4 becomes 8:30 on July 5, which checks the date as well as the hour.
    const ScopedEnv zone("TZ", "JST-9");
    ::tzset();
    rows = viewerInfoRows(file, en());
  }
  ::tzset();
  // A failed ASSERT returns from the test at once. It stands after the second tzset so that a
  // failure cannot skip it.
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[1], (InfoRow{"Modified", "7/5/2023 8:30 AM"}));
  EXPECT_EQ(rows[5], (InfoRow{"Taken", "1/2/2020 3:04 AM"}));
}

// The picture is decoded off the interface thread: the viewer opens at once
// even on a FIFO, and shows each member once its decode arrives.
TEST(ImageViewerDialog, DecodesOffTheInterfaceThread) {
  TempTree tree;
  const std::string fifo = tree.path("fifo.png");
  // No process writes to this FIFO, so a plain blocking open for reading would hang. A viewer that
  // opened it in its constructor would never reach the first wait.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  const std::string real = tree.path("real.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(real), "PNG"));
  DuplicateGroup group{"k", 2048, {imageFile(pathFromNative(fifo), true, std::nullopt),
                                   imageFile(pathFromNative(real), false, std::nullopt)}};
  ImageViewerDialog viewer(group, 0, en(), localFileSystem());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.picture()->isLoading(); }, 5000));
  EXPECT_FALSE(viewer.picture()->hasImage());  // refused: the broken-image icon
  viewer.go(+1);
  // No events have run since go, so the decode result cannot have been delivered yet and the
  // loading state is certain to be seen.
  EXPECT_TRUE(viewer.picture()->isLoading());
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.picture()->hasImage(); }, 5000));
  viewer.go(-1);  // back to the FIFO: the picture goes, refused again
  EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.picture()->isLoading(); }, 5000));
  EXPECT_FALSE(viewer.picture()->hasImage());
}

TEST(ImageViewerDialog, TitleButtonsAndPanelFollowTheMember) {
  // The middle member has a camera and an ISO value but no capture time, hence 5 + 2 = 7 rows for
  // it.
  DuplicateGroup group{"k", 2048, {imageFile("/missing/1.png", true, std::nullopt),
                                   imageFile("/missing/2.png", false, ImageExifInfo{"Cam", std::nullopt, 100}),
                                   imageFile("/missing/3.png", false, std::nullopt)}};
  ImageViewerDialog viewer(group, 0, en(), localFileSystem());
  EXPECT_EQ(viewer.titleText(), "1 / 3 · original");
  EXPECT_FALSE(viewer.picture()->hasImage());  // unreadable: the broken-image icon
  ASSERT_NE(viewer.infoPanel(), nullptr);
  EXPECT_EQ(viewer.infoPanel()->rowCount(), 5);
  viewer.go(-1);
  EXPECT_EQ(viewer.state().index(), 0);
  viewer.go(+1);
  EXPECT_EQ(viewer.titleText(), "2 / 3");
  EXPECT_EQ(viewer.infoPanel()->rowCount(), 7);
  viewer.toggleInfo();
  EXPECT_EQ(viewer.infoPanel(), nullptr);
  viewer.go(+1);
  // The second step is already past the last member and must leave the title at 3 / 3.
  viewer.go(+1);
  EXPECT_EQ(viewer.titleText(), "3 / 3");
}

TEST(ImageViewerDialog, KeysMoveZoomAndClose) {
  DuplicateGroup group{"k", 2048, {imageFile("/missing/1.png", true, std::nullopt),
                                   imageFile("/missing/2.png", false, std::nullopt)}};
  ImageViewerDialog viewer(group, 0, en(), localFileSystem());
  viewer.resize(800, 600);
  viewer.show();
  viewer.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  // The keys reach whatever holds the focus; a focused button would use the
  // arrows to move the focus.
  auto* button = viewer.findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  button->setFocus();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, button);
  QTest::keyClick(focused, Qt::Key_Right);
  EXPECT_EQ(viewer.state().index(), 1);
  QTest::keyClick(focused, Qt::Key_Left);
  EXPECT_EQ(viewer.state().index(), 0);
  QTest::keyClick(focused, Qt::Key_Plus);
  EXPECT_GT(viewer.state().transform().m11(), 1.0);
  QTest::keyClick(focused, Qt::Key_Minus);
  // Minus cannot go below the unzoomed scale, so this Plus leaves the picture enlarged and the 0
  // key has something to reset.
  QTest::keyClick(focused, Qt::Key_Plus);
  QTest::keyClick(focused, Qt::Key_0);
  EXPECT_DOUBLE_EQ(viewer.state().transform().m11(), 1.0);
  // The arrows changed the member and did not move the focus away from the button.
  EXPECT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(&viewer, Qt::Key_Escape);
  EXPECT_FALSE(viewer.isVisible());
}

}  // namespace
