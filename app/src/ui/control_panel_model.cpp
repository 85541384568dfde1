#include "app/src/ui/control_panel_model.h"

#include "app/src/di/option_controllers.h"
#include "app/src/l10n/app_strings.h"
#include "app/src/logic/image_hash.h"
#include "core/src/app/state_container.h"

namespace {

// The fill of a counted stage; none when the total is unknown or zero.
std::optional<double> fractionOf(std::int64_t processed, std::optional<std::int64_t> total) {
  if (!total || *total == 0) return std::nullopt;
  return static_cast<double>(processed) / static_cast<double>(*total);
}

// A controller's integer as an int field of the options record, without
// wrapping a stored value that is far out of range.
int toInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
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
      return ProgressView{strings.progressComparing(state.processed, state.total.value_or(0)),
                          fractionOf(state.processed, state.total), QString()};
    default:
      return std::nullopt;
  }
}

const QList<SoundDurationChoice>& soundDurationChoices() {
  using std::chrono::seconds;
  static const QList<SoundDurationChoice> choices{
      SoundDurationChoice::autoChoice(), SoundDurationChoice::ignoreChoice(),
      SoundDurationChoice::custom(seconds(2)), SoundDurationChoice::custom(seconds(5)),
      SoundDurationChoice::custom(seconds(10))};
  return choices;
}

ScanOptions scanOptionsFromControllers(StateContainer& c) {
  const QStringList roots = c.get<FoldersController>().value();
  switch (c.get<ScanModeController>().value()) {
    case ScanMode::exact:
      return ExactScanOptions{roots, c.get<MinSizeController>().value()};
    case ScanMode::images:
      return ImageScanOptions{roots,
                              hammingForSimilarityPercent(toInt(c.get<ImageSimilarityPercentController>().value())),
                              c.get<ImageMinSizeController>().value(), 64};
    case ScanMode::music: {
      std::optional<Milliseconds> tolerance;
      if (const auto seconds = c.get<MusicToleranceController>().value()) tolerance = Milliseconds(*seconds);
      return AudioScanOptions{roots, c.get<MusicFieldsController>().value(), c.get<MusicFuzzyController>().value(),
                              toInt(c.get<MusicFuzzyPercentController>().value()), tolerance};
    }
    case ScanMode::sound: {
      const SoundDurationChoice& choice = c.get<SoundDurationController>().value();
      return SoundScanOptions{roots, toInt(c.get<SoundThresholdController>().value()), choice.mode,
                              Milliseconds(choice.duration.value_or(std::chrono::seconds(0))), 2.0};
    }
  }
  return ExactScanOptions{roots, c.get<MinSizeController>().value()};
}
