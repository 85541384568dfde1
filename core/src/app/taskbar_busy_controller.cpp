#include "core/src/app/taskbar_busy_controller.h"

void TovrelTaskbarBusyController::set(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  Q_EMIT busyChanged(busy_);
}
