/*
 * Converts scan modes to and from their names and reads what the alternatives of the options and
 * event variants have in common.
 */
#include "app/src/logic/scan/models.h"

QString scanModeName(ScanMode mode) { return QString::fromLatin1(nameOf(kScanModeNames, mode)); }

ScanMode parseScanMode(const QString& text) { return valueNamed(kScanModeNames, text).value_or(ScanMode::exact); }

const QStringList& rootsOf(const ScanOptions& options) {
  // The spelled-out return type keeps this a reference into `options`, valid only while that
  // alternative lives.
  return std::visit([](const auto& o) -> const QStringList& { return o.roots; }, options);
}

// Index 2, AudioScanOptions, becomes ScanMode::music; reordering only one of the two lists would
// mislabel scans.
ScanMode modeOf(const ScanOptions& options) { return static_cast<ScanMode>(options.index()); }

const ScanLimits& limitsOf(const ScanOptions& options) {
  return std::visit([](const auto& o) -> const ScanLimits& { return o.limits; }, options);
}

ScanLimits& limitsOf(ScanOptions& options) {
  return std::visit([](auto& o) -> ScanLimits& { return o.limits; }, options);
}

bool isTerminal(const ScanEvent& event) {
  return std::holds_alternative<CompletedEvent>(event) || std::holds_alternative<CancelledEvent>(event) ||
         std::holds_alternative<FailedEvent>(event);
}
