#pragma once
// The main window's home screen inside the shell's frame: the control panel
// on the left, a one-pixel divider, and the results area taking the rest.
//
// Thread rules: interface thread only; the state container outlives it.
#include <QWidget>

class ControlPanel;
class ResultsArea;
class StateContainer;
class TovrelShell;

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
// option controllers and the playback controller.
void defineSorvindeHomeEntries(StateContainer& container);

// The home-screen builder handed to the bootstrap.
QWidget* buildSorvindeHome(StateContainer& container);
