#pragma once
// Start-up of an application of the shared shell, in this order: the window
// (size, minimum size, centred, title; shown and focused), the settings
// folder and store, the state container (app identity, settings store, the
// shell's controllers, then the extra entries), and TovrelApp as the root
// that fills the window with the home screen. Interface thread only.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/src/app/app_spec.h"
#include "core/src/app/tovrel_app.h"

class QMainWindow;
class StateContainer;

// A started interface. Destruction tears it down in a safe order: the root
// and the window (with every screen) first, then the container's entries.
class TovrelInterface {
 public:
  TovrelInterface(std::unique_ptr<QMainWindow> window, std::unique_ptr<StateContainer> container);
  ~TovrelInterface();
  TovrelInterface(const TovrelInterface&) = delete;
  TovrelInterface& operator=(const TovrelInterface&) = delete;

  QMainWindow& window() { return *window_; }
  StateContainer& container() { return *container_; }
  TovrelApp& root() { return *root_; }

 private:
  friend class TovrelBootstrap;
  std::unique_ptr<QMainWindow> window_;
  std::unique_ptr<StateContainer> container_;
  std::unique_ptr<TovrelApp> root_;
};

class TovrelBootstrap {
 public:
  // One extra entry of the state container: defines or supplies something.
  using Entry = std::function<void(StateContainer&)>;

  // Starts the interface; a QApplication must exist. When the settings
  // folder cannot be created, writes why to standard error and returns null
  // (nothing of the interface stays on screen).
  static std::unique_ptr<TovrelInterface> start(const AppSpec& app, const TovrelHomeBuilder& home,
                                                const std::vector<Entry>& extras = {});

  // Creates the QApplication when there is none, starts the interface and
  // runs the event loop. Returns the exit code: non-zero when start-up
  // failed.
  static int run(int argc, char** argv, const AppSpec& app, const TovrelHomeBuilder& home,
                 const std::vector<Entry>& extras = {});

  // The folder that holds the settings file (see app_spec.h).
  static QString settingsDirectory(const AppSpec& app);
};
