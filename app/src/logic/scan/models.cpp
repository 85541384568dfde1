#include "app/src/logic/scan/models.h"

QString scanModeName(ScanMode mode) {
  switch (mode) {
    case ScanMode::exact: return QStringLiteral("exact");
    case ScanMode::images: return QStringLiteral("images");
    case ScanMode::music: return QStringLiteral("music");
    case ScanMode::sound: return QStringLiteral("sound");
    case ScanMode::videos: return QStringLiteral("videos");
  }
  return QStringLiteral("exact");
}

ScanMode parseScanMode(const QString& text) {
  if (text == QLatin1String("images")) return ScanMode::images;
  if (text == QLatin1String("music")) return ScanMode::music;
  if (text == QLatin1String("sound")) return ScanMode::sound;
  if (text == QLatin1String("videos")) return ScanMode::videos;
  return ScanMode::exact;
}

const QStringList& rootsOf(const ScanOptions& options) {
  return std::visit([](const auto& o) -> const QStringList& { return o.roots; }, options);
}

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
