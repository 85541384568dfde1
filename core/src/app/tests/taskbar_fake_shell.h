#pragma once
// A recording stand-in for the platform's window-icon operations, so tests
// can see every icon the animator sets, loads and releases.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>
#include <tuple>
#include <vector>

#include "core/src/app/taskbar_icon_animation.h"

struct FakeTaskbarShell {
  static constexpr TaskbarIcon kOwnBig = 100;
  static constexpr TaskbarIcon kOwnSmall = 101;
  static constexpr TaskbarIcon kFirstFrame = 1000;

  TaskbarWindow window = 7;
  int failingLoad = 0;  // 1-based number of the load that returns 0; 0: none
  std::function<void(int)> onLoad;  // called with the load's number

  int windowLookups = 0;
  std::vector<QString> loadedPaths;
  std::vector<std::tuple<TaskbarWindow, TaskbarIcon, TaskbarIcon>> sets;
  std::vector<TaskbarIcon> destroyed;

  TaskbarIconOps ops() {
    TaskbarIconOps o;
    o.findAppWindow = [this] { return ++windowLookups, window; };
    o.windowBigIcon = [](TaskbarWindow) { return kOwnBig; };
    o.windowSmallIcon = [](TaskbarWindow) { return kOwnSmall; };
    o.setWindowIcon = [this](TaskbarWindow w, TaskbarIcon big, TaskbarIcon small) { sets.emplace_back(w, big, small); };
    o.loadIconFromFile = [this](const QString& path) -> TaskbarIcon {
      loadedPaths.push_back(path);
      const int n = static_cast<int>(loadedPaths.size());
      if (onLoad) onLoad(n);
      if (n == failingLoad || !QFileInfo(path).isFile()) return 0;
      return kFirstFrame + n - 1;
    };
    o.destroyIcon = [this](TaskbarIcon icon) { destroyed.push_back(icon); };
    return o;
  }

  // The frame icons set so far, in order (the restore excluded).
  std::vector<TaskbarIcon> framesShown() const {
    std::vector<TaskbarIcon> out;
    for (const auto& [w, big, small] : sets) {
      if (big >= kFirstFrame) out.push_back(big);
    }
    return out;
  }
};

// Runs the event loop until `done` holds or five seconds pass.
inline bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
