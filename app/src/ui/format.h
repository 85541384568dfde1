#pragma once
// Short display texts for sizes, durations and dates. The same digits, units
// and separators are used in every interface language. Pure functions, safe
// on any thread; this header needs only Qt Core.
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>

// "512 B", "1.5 KB", "100 KB", "2.0 GB": 1024-based units up to TB, one
// decimal below 100 and none from 100 on. Negative counts read "-5 B".
QString formatBytes(std::int64_t bytes);

// "03:07" below one hour, "1:02:05" from one hour on; parts are truncated,
// never rounded. A negative span is shown as its magnitude with a leading "-".
QString formatDuration(std::chrono::milliseconds span);

// "2023-07-04 09:05" from the date-time exactly as given (no time-zone
// conversion, seconds dropped). An invalid date-time gives an empty text.
QString formatDateTime(const QDateTime& moment);

// The size of a threshold choice: "10 MB" when the count is a whole number of
// MiB, otherwise the rounded number of KiB ("1500 KB"); never decimals.
// Inline because the localised labels use it without the widgets library.
inline QString kbytes(std::int64_t bytes) {
  constexpr std::int64_t kMiB = 1 << 20;
  if (bytes % kMiB == 0) return QString::number(bytes / kMiB) + QStringLiteral(" MB");
  std::int64_t kib = bytes / 1024;
  const std::int64_t rest = bytes % 1024;
  if (rest >= 512) ++kib;
  if (rest <= -512) --kib;
  return QString::number(kib) + QStringLiteral(" KB");
}
