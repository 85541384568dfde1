/*
 * Turns one scan state into plain values for the panel to draw: which parts are present or
 * enabled, and what the progress card says. Nothing is kept between calls, so the result depends
 * on the arguments alone.
 */
#include "app/src/ui/control_panel_model.h"

#include "app/src/l10n/app_strings.h"

namespace {

// The fill of a counted stage; none when the total is unknown or zero.
std::optional<double> fractionOf(std::int64_t processed, std::optional<std::int64_t> total) {
  // Zero is refused as well as absence, because dividing by it would give no usable fill; 50 of
  // 200 gives 0.25.
  if (!total || *total == 0) return std::nullopt;
  return static_cast<double>(processed) / static_cast<double>(*total);
}

}  // namespace

PanelControls panelControls(const ScanUiState& state, bool hasFolders) {
  const bool running = state.isRunning();
  PanelControls controls;
  controls.editable = !running;
  controls.showStop = running;
  controls.scanEnabled = !running && hasFolders;
  controls.showProgress = running;
  controls.showError = state.phase == ScanPhase::failed && state.error.has_value();
  controls.showStats = state.phase == ScanPhase::completed && state.stats.has_value();
  return controls;
}

std::optional<ProgressView> progressView(const ScanUiState& state, const AppStrings& strings) {
  switch (state.phase) {
    case ScanPhase::enumerating:
      return ProgressView{strings.progressFilesFound(state.filesFound), std::nullopt,
                          state.currentFolder.value_or(QString())};
    case ScanPhase::hashing:
      return ProgressView{strings.progressHashing(state.processed, state.total),
                          fractionOf(state.processed, state.total), state.currentFile.value_or(QString())};
    case ScanPhase::comparing:
      // With no total the caption gets 0, while fractionOf still sees the empty optional and
      // leaves the bar without a value.
      return ProgressView{strings.progressComparing(state.processed, state.total.value_or(0)),
                          fractionOf(state.processed, state.total), QString()};
    default:
      return std::nullopt;
  }
}
