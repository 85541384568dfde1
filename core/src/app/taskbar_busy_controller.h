#pragma once
// Whether the application is busy (a scan is running), as the taskbar shows
// it. Starts idle; set() with the current value changes nothing, so callers
// may repeat it freely. Whatever shows the state (the icon animation)
// follows busyChanged. Interface thread only.
#include <QObject>

class TovrelTaskbarBusyController : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  bool isBusy() const { return busy_; }
  void set(bool busy);

 signals:
  // Once per real change.
  void busyChanged(bool busy);

 private:
  bool busy_ = false;
};
