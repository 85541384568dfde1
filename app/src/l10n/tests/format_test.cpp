/*
 * Checks the text that formatBytes, kbytes, formatDuration, formatDate and formatDateTime produce,
 * comparing whole strings. Tests are mostly tables of input and expected text run through one
 * loop, with the input or locale streamed into the failure message to identify the row. Size
 * expectations go through sized() first, while durations and dates are compared exactly as
 * written.
 */
#include "app/src/l10n/format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

using namespace std::chrono_literals;

// Size texts in the tables are written with a plain space; the formatter puts
// a no-break space there.
QString sized(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char(' '), QChar(0x00A0)); }

// The C locale writes no group separators, so 1024 stays "1024" here while the "en" rows expect
// "1,024".
const QLocale kC = QLocale::c();

// The unit is picked from the unrounded value, and so is the number of decimals: one below 100,
// none from 100 on. 102359 / 1024 = 99.96 therefore keeps its decimal and shows "100.0 KB", and
// 1048575 stays in KB although it rounds to 1024. Negative input stays in bytes, whatever its
// magnitude. The largest int64 is 2^63 - 1, and dividing by 2^40 rounds to 2^23 = 8388608 TB.
TEST(FormatBytes, UnitsAndDecimals) {
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {-5, "-5 B"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1075, "1.0 KB"},            // 1.0498 stays below the half
      {1076, "1.1 KB"},            // 1.0508 rounds up
      {102359, "100.0 KB"},        // 99.96: one decimal, rounded up to 100.0
      {102400, "100 KB"},
      {102911, "100 KB"},          // 100.499 rounds down
      {102912, "101 KB"},          // 100.5 rounds half away from zero
      {1048575, "1024 KB"},        // just below 1024 before rounding
      {1048576, "1.0 MB"},
      {1073741824, "1.0 GB"},
      {2147483648LL, "2.0 GB"},
      {1099511627776LL, "1.0 TB"},
      {1125899906842624LL, "1024 TB"},  // never goes past TB
      {std::numeric_limits<std::int64_t>::max(), "8388608 TB"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatBytes(c.bytes, kC), sized(c.text)) << c.bytes;
}

TEST(FormatBytes, DigitsSeparatorsAndUnitsOfTheLanguage) {
  const struct {
    const char* locale;
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {"de", 11744051, "11,2 MB"},
      {"de", 1048575, "1.024 KB"},
      {"en", 11744051, "11.2 MB"},
      {"en", 1048575, "1,024 KB"},
      {"fr", 512, "512 o"},
      {"fr", 25190, "24,6 Ko"},
      {"fr", 1073741824, "1,0 Go"},
      {"ru", 8283750, "7,9 МБ"},
      {"ru", 1099511627776LL, "1,0 ТБ"},
      {"tr", 1536, "1,5 KB"},
      {"ja", 1536, "1.5 KB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatBytes(c.bytes, QLocale(QString::fromLatin1(c.locale))), sized(c.text)) << c.locale << " " << c.bytes;
  }
}

// Part seconds are cut toward zero, so -500ms becomes zero and shows no minus sign. The hour field
// appears from 3600 s and is not padded, while the fields after it have two digits: 3725 s = 1 h +
// 2 min + 5 s gives "1:02:05".
TEST(FormatDuration, PaddingAndTruncation) {
  const struct {
    std::chrono::milliseconds span;
    const char* text;
  } cases[] = {
      {0ms, "00:00"},
      {187s, "03:07"},
      {59900ms, "00:59"},  // truncated, never rounded up
      {3599999ms, "59:59"},
      {3600s, "1:00:00"},
      {3725s, "1:02:05"},
      {10h, "10:00:00"},
      {100h + 1s, "100:00:01"},
      {-65s, "-01:05"},
      {-500ms, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDuration(c.span), QString::fromUtf8(c.text)) << c.span.count();
}

// Seconds are dropped, not rounded: 23:59:59.999 must stay 23:59 on the same day. Year 999 is
// padded to "0999".
TEST(FormatDateTime, LanguageOrderFourDigitYearsNoSeconds) {
  const struct {
    const char* locale;
    QDate date;
    QTime time;
    const char* text;
  } cases[] = {
      {"de", QDate(2023, 7, 4), QTime(9, 5, 59), "04.07.2023 09:05"},
      {"de", QDate(999, 1, 2), QTime(0, 0), "02.01.0999 00:00"},
      {"en", QDate(2023, 7, 4), QTime(9, 5, 59), "7/4/2023 9:05 AM"},
      {"sv", QDate(2024, 12, 31), QTime(23, 59, 59, 999), "2024-12-31 23:59"},
      {"ko", QDate(2023, 7, 4), QTime(9, 5), "2023. 7. 4. 오전 9:05"},
      {"ja", QDate(2023, 7, 4), QTime(9, 5), "2023/07/04 9:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDateTime(QDateTime(c.date, c.time), QLocale(QString::fromLatin1(c.locale))),
              QString::fromUtf8(c.text))
        << c.locale << " " << c.text;
  }
  EXPECT_EQ(formatDate(QDate(2021, 3, 1), QLocale(QStringLiteral("fr"))), QStringLiteral("01/03/2021"));
}

// 23:30 at UTC-5 is already 04:30 on 5 July in UTC, so a conversion would change both date and
// time. An invalid QDateTime gives empty text.
TEST(FormatDateTime, ShowsTheGivenClockTimeWithoutZoneConversion) {
  const QLocale de(QStringLiteral("de"));
  const QDateTime utc(QDate(2023, 7, 4), QTime(9, 5), Qt::UTC);
  EXPECT_EQ(formatDateTime(utc, de), QStringLiteral("04.07.2023 09:05"));
  const QDateTime offset(QDate(2023, 7, 4), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600);
  EXPECT_EQ(formatDateTime(offset, de), QStringLiteral("04.07.2023 23:30"));
  EXPECT_EQ(formatDateTime(QDateTime(), de), QString());
}

// MB is used just for exact multiples of 1048576; one byte more falls back to rounded KB, so
// 1048577 gives "1024 KB". No unit follows MB: 5 * 2^40 bytes is 5 * 2^20 = 5242880 MB.
TEST(Kbytes, WholeMegabytesOrRoundedKilobytes) {
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {10240, "10 KB"},
      {102400, "100 KB"},
      {1048576, "1 MB"},
      {10485760, "10 MB"},
      {104857600, "100 MB"},
      {1536000, "1500 KB"},
      {1572864, "1536 KB"},  // one and a half MiB stays in KB
      {1048577, "1024 KB"},
      {1535, "1 KB"},        // 1.499 rounds down
      {1536, "2 KB"},        // 1.5 rounds up
      {100, "0 KB"},
      {5LL << 40, "5242880 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(kbytes(c.bytes, kC), sized(c.text)) << c.bytes;
  EXPECT_EQ(kbytes(1572864, QLocale(QStringLiteral("de"))), sized("1.536 KB"));
  EXPECT_EQ(kbytes(10485760, QLocale(QStringLiteral("fr"))), sized("10 Mo"));
}

}  // namespace
