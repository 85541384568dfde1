/*
 * Turns byte counts, time spans and dates into short display texts. Sizes and dates follow the
 * given locale, while durations use fixed digits and colons. formatDateTime builds on formatDate,
 * so both show the same four-digit year.
 */
#include "app/src/l10n/format.h"

#include <cmath>

namespace {

QString padded(std::int64_t value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Short date formats of many locales show two-digit years ("04.07.23"); a
// file's date needs all four.
QString withFullYear(QString format) {
  // "dd.MM.yy" becomes "dd.MM.yyyy". Without the check, an existing "yyyy" would match twice and
  // grow to eight letters.
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

}  // namespace

QString formatBytes(std::int64_t bytes, const QLocale& locale) {
  if (bytes < 1024) return l10n::withUnit(l10n::countText(locale, bytes), l10n::sizeUnit(locale, 0));
  double value = static_cast<double>(bytes);
  int power = 0;
  // 1536 bytes become 1.5 at power 1. Stopping at power 4 keeps larger values in TB.
  while (value >= 1024 && power < 4) {
    value /= 1024;
    ++power;
  }
  QString number;
  if (value >= 100) {
    number = l10n::countText(locale, std::llround(value));
  } else {
    // Round to tenths ourselves so halves go away from zero; 99.96 becomes
    // "100.0", which is what the unit step expects.
    const long long tenths = std::llround(value * 10);
    number = locale.toString(static_cast<double>(tenths) / 10, 'f', 1);
  }
  return l10n::withUnit(number, l10n::sizeUnit(locale, power));
}

QString formatDuration(std::chrono::milliseconds span) {
  // The cast drops the fraction toward zero, so -500 ms becomes 0 and gets no minus sign.
  std::int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  const bool negative = totalSeconds < 0;
  if (negative) totalSeconds = -totalSeconds;
  const std::int64_t hours = totalSeconds / 3600;
  const std::int64_t minutes = totalSeconds / 60 % 60;
  const std::int64_t seconds = totalSeconds % 60;
  QString text = padded(minutes, 2) + QLatin1Char(':') + padded(seconds, 2);
  // Hours are not padded: 3725 seconds give "1:02:05".
  if (hours > 0) text = QString::number(hours) + QLatin1Char(':') + text;
  return negative ? QLatin1Char('-') + text : text;
}

QString formatDate(const QDate& date, const QLocale& locale) {
  // Returns early so that formatting never sees an invalid date.
  if (!date.isValid()) return {};
  return locale.toString(date, withFullYear(locale.dateFormat(QLocale::ShortFormat)));
}

QString formatDateTime(const QDateTime& moment, const QLocale& locale) {
  if (!moment.isValid()) return {};
  return formatDate(moment.date(), locale) + QLatin1Char(' ') +
         locale.toString(moment.time(), locale.timeFormat(QLocale::ShortFormat));
}
