#pragma once
// The main window's home screen inside the shell's frame: the control panel
// on the left, a one-pixel divider, and the results area taking the rest.
//
// Thread rules: interface thread only; the state container outlives it.
#include <QWidget>

class ControlPanel;
class FileSystem;
class NoticeBar;
class QString;
class ResultsArea;
class ScanController;
class StateContainer;
class TovrelLocaleController;
class TovrelShell;
class TovrelTaskbarBusyController;

class SorvindeHome : public QWidget {
  Q_OBJECT
 public:
  // The container must hold the entries of defineSorvindeHomeEntries.
  explicit SorvindeHome(StateContainer& container, QWidget* parent = nullptr);

  TovrelShell* shell() const { return shell_; }
  ControlPanel* panel() const { return panel_; }
  ResultsArea* results() const { return results_; }

 private:
  TovrelShell* shell_;
  ControlPanel* panel_;
  ResultsArea* results_;
};

// Registers the application's state entries: scanner, scan controller, the
// option controllers, the playback controller over the Qt Multimedia player
// and, unless the shell defined it, the taskbar busy controller.
void defineSorvindeHomeEntries(StateContainer& container);

// The taskbar shows a running scan: `busy` follows the scan controller from
// now on (once, however often this is called).
void showScansOnTaskbar(ScanController& scan, TovrelTaskbarBusyController& busy);

// The shell's menu gets "Clear scan cache" in the current language, which
// empties the scanner's cache through `scan` and says in `notices` how much
// it held (the size of its database at `cachePath`, read through `fs`).
void addClearCacheEntry(TovrelShell& shell, ScanController& scan, TovrelLocaleController& language,
                        NoticeBar& notices, const FileSystem& fs, const QString& cachePath);

// The home-screen builder handed to the bootstrap.
QWidget* buildSorvindeHome(StateContainer& container);
