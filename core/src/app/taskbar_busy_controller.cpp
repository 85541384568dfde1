/*
 * Passes busy changes on to a lazily created animator and announces them by signal. An empty
 * factory leaves the flag and signal working without an animation.
 */
#include "core/src/app/taskbar_busy_controller.h"

#include "core/src/app/taskbar_icon_animation.h"

TovrelTaskbarBusyController::TovrelTaskbarBusyController(QObject* parent)
    : TovrelTaskbarBusyController([] { return std::make_unique<TaskbarIconAnimator>(); }, parent) {}

TovrelTaskbarBusyController::TovrelTaskbarBusyController(AnimatorFactory makeAnimator, QObject* parent)
    : QObject(parent), makeAnimator_(std::move(makeAnimator)) {}

TovrelTaskbarBusyController::~TovrelTaskbarBusyController() { dispose(); }

void TovrelTaskbarBusyController::set(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy_) {
    if (!animator_ && makeAnimator_) animator_ = makeAnimator_();
    if (animator_) animator_->start();
  } else if (animator_) {
    animator_->stop();
  }
  Q_EMIT busyChanged(busy_);
}

void TovrelTaskbarBusyController::dispose() {
  // An existing animator object is kept, so a later busy finds it and creates no other.
  if (animator_) animator_->dispose();
}
