/*
 * Turns byte counts, time spans and date-times into short texts that do not follow the locale;
 * padded supplies the fixed-width digit parts of the last two.
 */
#include "app/src/ui/format.h"

#include <cmath>

namespace {

// The width is a minimum: 7 at width 2 gives 07, while 123 stays whole.
QString padded(std::int64_t value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

}  // namespace

QString formatBytes(std::int64_t bytes) {
  if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
  static const char* const units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  // Starts before the first unit because the guard above ensures at least one division: 1536
  // becomes 1.5 with unit 0, KB. The cap at 3 keeps larger counts in TB.
  int unit = -1;
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  QString number;
  if (value >= 100) {
    number = QString::number(std::llround(value));
  } else {
    // Round to tenths ourselves so halves go away from zero, then print the
    // digits; 99.96 becomes "100.0", which is what the unit step expects.
    const long long tenths = std::llround(value * 10);
    number = QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
  }
  return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString formatDuration(std::chrono::milliseconds span) {
  // The cast cuts towards zero, so -1500 ms reads -00:01 and -500 ms reads 00:00 with no sign.
  std::int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  const bool negative = totalSeconds < 0;
  if (negative) totalSeconds = -totalSeconds;
  const std::int64_t hours = totalSeconds / 3600;
  // 3725 seconds give 62 whole minutes, of which 2 remain beyond the hour.
  const std::int64_t minutes = totalSeconds / 60 % 60;
  const std::int64_t seconds = totalSeconds % 60;
  QString text = padded(minutes, 2) + QLatin1Char(':') + padded(seconds, 2);
  if (hours > 0) text = QString::number(hours) + QLatin1Char(':') + text;
  return negative ? QLatin1Char('-') + text : text;
}

QString formatDateTime(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  const QDate date = moment.date();
  const QTime time = moment.time();
  return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-') +
         padded(date.day(), 2) + QLatin1Char(' ') + padded(time.hour(), 2) + QLatin1Char(':') +
         padded(time.minute(), 2);
}
