#include "core/src/app/taskbar_busy_controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TaskbarBusyControllerTest, RepeatedCallsChangeOnce) {
  TovrelTaskbarBusyController controller;
  std::vector<bool> changes;
  QObject::connect(&controller, &TovrelTaskbarBusyController::busyChanged,
                   [&changes](bool busy) { changes.push_back(busy); });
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

}  // namespace
