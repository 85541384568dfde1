#pragma once
// Whether the application is busy (a scan is running), as the taskbar shows
// it. Starts idle; set() with the current value changes nothing, so callers
// may repeat it freely. The first change to busy creates the taskbar icon
// animator; busy starts it (without waiting for it), idle stops it. The
// animator is disposed with the controller, which removes its frame files.
// Interface thread only.
#include <QObject>

#include <functional>
#include <memory>

class TaskbarIconAnimator;

class TovrelTaskbarBusyController : public QObject {
  Q_OBJECT
 public:
  using AnimatorFactory = std::function<std::unique_ptr<TaskbarIconAnimator>()>;

  // Uses the native animator (disabled under the test harness).
  explicit TovrelTaskbarBusyController(QObject* parent = nullptr);
  // For tests: `makeAnimator` supplies the animator on the first busy.
  explicit TovrelTaskbarBusyController(AnimatorFactory makeAnimator, QObject* parent = nullptr);
  ~TovrelTaskbarBusyController() override;

  bool isBusy() const { return busy_; }
  void set(bool busy);
  // Disposes of the animator (idempotent); the destructor does it too.
  void dispose();

 Q_SIGNALS:
  // Once per real change.
  void busyChanged(bool busy);

 private:
  bool busy_ = false;
  AnimatorFactory makeAnimator_;
  std::unique_ptr<TaskbarIconAnimator> animator_;
};
