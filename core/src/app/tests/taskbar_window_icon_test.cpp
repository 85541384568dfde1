// The animator against the real window-icon operations of this system.
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "core/src/app/taskbar_icon_animation.h"
#include "core/src/app/tests/taskbar_fake_shell.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

// Each call makes an icon with a cache key of its own, so two icons can be told apart by key even
// if their colours match.
QIcon solidIcon(Qt::GlobalColor color) {
  QPixmap pixmap(32, 32);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// Here a TaskbarWindow is the address of the QWindow. The widget must already have its native
// window; before that the handle is null.
TaskbarWindow handleOf(QWidget& widget) { return reinterpret_cast<TaskbarWindow>(widget.windowHandle()); }

TEST(TaskbarWindowIconTest, FindsTheVisibleMainWindowBeforeAHiddenOne) {
  QWidget hidden;
  hidden.winId();  // has a native window, never shown
  QWidget shown;
  shown.show();
  // A visible dialog must not be taken for the main window.
  QDialog dialog(&shown);
  dialog.show();
  EXPECT_EQ(findAppWindow(), handleOf(shown));
  // With no main window visible, a hidden one is accepted.
  shown.hide();
  EXPECT_EQ(findAppWindow(), handleOf(hidden));
}

TEST(TaskbarWindowIconTest, StopRestoresTheWindowsOwnOrDefaultIcon) {
  const QIcon appIcon = solidIcon(Qt::blue);
  qApp->setWindowIcon(appIcon);
  for (bool ownIcon : {true, false}) {
    SCOPED_TRACE(ownIcon ? "window's own icon" : "application's default icon");
    TempTree tmp;
    QWidget window;
    if (ownIcon) window.setWindowIcon(solidIcon(Qt::red));
    window.show();
    QWindow* native = window.windowHandle();
    ASSERT_NE(native, nullptr);
    const qint64 before = native->icon().cacheKey();
    // A window without an icon of its own reports the application's icon, so the keys agree in
    // that case only.
    EXPECT_EQ(before == appIcon.cacheKey(), !ownIcon);

    TaskbarIconAnimatorConfig config;
    config.tempRoot = pathFromNative(tmp.root());
    config.supported = true;
    TaskbarIconAnimator animator(std::move(config));
    animator.start();
    ASSERT_TRUE(waitUntil([&] { return native->icon().cacheKey() != before; }));
    const QImage frame = native->icon().pixmap(96, 96).toImage();
    EXPECT_EQ(frame.size(), QSize(96, 96));
    EXPECT_EQ(frame.pixelColor(0, 0).alpha(), 0);

    animator.stop();
    // Equal keys mean the same icon came back, not merely one that looks alike.
    EXPECT_EQ(native->icon().cacheKey(), before);
  }
  // The application icon is shared by the whole process, so it is cleared for later tests.
  qApp->setWindowIcon(QIcon());
}

TEST(TaskbarWindowIconTest, AClosedWindowIsIgnored) {
  TaskbarWindow gone = 0;
  {
    QWidget window;
    window.show();
    // Kept beyond the block, so that below it names a window already destroyed.
    gone = findAppWindow();
    ASSERT_NE(gone, 0u);
  }
  setWindowIcon(gone, 0, 0);  // must not touch freed memory
  EXPECT_EQ(windowBigIcon(gone), 0u);
  EXPECT_EQ(windowSmallIcon(gone), 0u);
}

}  // namespace
