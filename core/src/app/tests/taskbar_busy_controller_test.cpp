/*
 * Checks that the busy switch reports real changes and no repeats, and that it drives a single
 * icon animator whose icons and files are gone once the controller is destroyed. The animator
 * works on a FakeTaskbarShell that records its calls, and waitUntil runs the event loop while the
 * animation moves on.
 */
#include "core/src/app/taskbar_busy_controller.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/src/app/taskbar_icon_animation.h"
#include "core/src/app/tests/taskbar_fake_shell.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

TEST(TaskbarBusyControllerTest, RepeatedCallsChangeOnce) {
  TovrelTaskbarBusyController controller;
  std::vector<bool> changes;
  QObject::connect(&controller, &TovrelTaskbarBusyController::busyChanged,
                   [&changes](bool busy) { changes.push_back(busy); });
  // A new controller is not busy, so this call changes nothing and sends no signal.
  controller.set(false);
  EXPECT_TRUE(changes.empty());
  controller.set(true);
  controller.set(true);
  EXPECT_TRUE(controller.isBusy());
  controller.set(false);
  controller.set(false);
  EXPECT_FALSE(controller.isBusy());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(TaskbarBusyControllerTest, DrivesOneAnimatorAndRemovesItsFilesWhenGone) {
  TempTree tmp;
  FakeTaskbarShell shell;
  int animatorsMade = 0;
  // The factory and the animator's operations refer to tmp and shell, so both are declared before
  // the controller and outlive it.
  auto controller = std::make_unique<TovrelTaskbarBusyController>([&] {
    ++animatorsMade;
    TaskbarIconAnimatorConfig config;
    config.ops = shell.ops();
    config.tempRoot = pathFromNative(tmp.root());
    config.supported = true;
    return std::make_unique<TaskbarIconAnimator>(std::move(config));
  });
  controller->set(false);
  EXPECT_EQ(animatorsMade, 0) << "created on the first busy only";

  controller->set(true);
  controller->set(true);
  ASSERT_TRUE(waitUntil([&] { return !shell.framesShown().empty(); }));
  controller->set(false);
  controller->set(false);
  controller->set(true);
  // A second window lookup shows that the animation has started again. The loads still number 12,
  // so the second run reuses the icons of the first.
  ASSERT_TRUE(waitUntil([&] { return shell.windowLookups == 2; }));
  EXPECT_EQ(animatorsMade, 1);
  EXPECT_EQ(shell.loadedPaths.size(), 12u);
  EXPECT_EQ(QDir(pathFromNative(tmp.root())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

  controller.reset();
  // The last icons set are the window's own, and the 12 loaded ones are released.
  EXPECT_EQ(shell.sets.back(), std::make_tuple(shell.window, FakeTaskbarShell::kOwnBig, FakeTaskbarShell::kOwnSmall));
  EXPECT_EQ(shell.destroyed.size(), 12u);
  EXPECT_TRUE(QDir(pathFromNative(tmp.root())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
