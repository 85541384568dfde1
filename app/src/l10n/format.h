#pragma once
// Short display texts for sizes, durations and dates, written the way the
// interface language writes them: its digits, decimal sign, grouping, size
// units and date order come from its QLocale (l10n::qLocaleOf). Below both
// the texts (which put sizes into sentences) and the widgets. Pure
// functions, safe on any thread; Qt Core only.
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <chrono>
#include <cstdint>

#include "app/src/l10n/number_format.h"

// "512 B", "1.5 KB", "100 KB", "2.0 GB" in English, "11,2 MB" in German,
// "11,2 Mo" in French: 1024-based units up to TB, one decimal below 100 and
// none from 100 on, a no-break space before the unit.
QString formatBytes(std::int64_t bytes, const QLocale& locale);

// "03:07" below one hour, "1:02:05" from one hour on; parts are truncated,
// never rounded. A negative span is shown as its magnitude with a leading "-".
QString formatDuration(std::chrono::milliseconds span);

// The locale's short date with a four-digit year and its short time, from the
// date-time exactly as given (no time-zone conversion, no seconds):
// "04.07.2023 09:05" in German, "7/4/2023 9:05 AM" in English. An invalid
// date-time gives an empty text.
QString formatDateTime(const QDateTime& moment, const QLocale& locale);

// Only the date part of formatDateTime: "04.07.2023".
QString formatDate(const QDate& date, const QLocale& locale);

// The size of a threshold choice: "10 MB" when the count is a whole number of
// MiB, otherwise the rounded number of KiB ("1500 KB", German "1.500 KB");
// never decimals.
inline QString kbytes(std::int64_t bytes, const QLocale& locale) {
  constexpr std::int64_t kMiB = 1 << 20;
  if (bytes % kMiB == 0) return l10n::withUnit(l10n::countText(locale, bytes / kMiB), l10n::sizeUnit(locale, 2));
  std::int64_t kib = bytes / 1024;
  const std::int64_t rest = bytes % 1024;
  if (rest >= 512) ++kib;
  if (rest <= -512) --kib;
  return l10n::withUnit(l10n::countText(locale, kib), l10n::sizeUnit(locale, 1));
}
