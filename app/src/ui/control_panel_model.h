#pragma once
// What the control panel shows and allows, derived from the scan state and
// the options, kept apart from the widgets so each rule lives in one place.
// Pure functions of their arguments; any thread.
#include "app/src/di/scan_ui_state.h"
#include "app/src/logic/scan/models.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppStrings;

// Which parts of the panel are present and which controls act. Every control
// that could change a scan's input is off while a scan runs; only the stop
// button acts then.
struct PanelControls {
  bool editable = false;      // add folder, remove folder, mode, every option
  bool showStop = false;      // stop button instead of the scan button
  bool scanEnabled = false;   // the scan button (present when !showStop)
  bool showProgress = false;  // the progress card
  bool showError = false;     // the error card
  bool showStats = false;     // the statistics line

  friend bool operator==(const PanelControls&, const PanelControls&) = default;
};

PanelControls panelControls(const ScanUiState& state, bool hasFolders);

// The progress card's content: the caption, the bar's fill (none runs the
// bar without a value) and the detail line (empty hides it).
struct ProgressView {
  QString caption;
  std::optional<double> fraction;
  QString detail;

  friend bool operator==(const ProgressView&, const ProgressView&) = default;
};

// Meaningful while the scan runs; an idle or finished state gives nothing.
std::optional<ProgressView> progressView(const ScanUiState& state, const AppStrings& strings);
