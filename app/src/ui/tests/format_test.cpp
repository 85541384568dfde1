/*
 * Checks the exact texts that the size, duration and date formatters give for chosen inputs. Most
 * tests loop over a local table of input and expected text, and stream a value from the row into
 * the failure message so that the failing case can be found. Many rows sit just below and just
 * above a point where the unit, the decimals or the rounding change. The tests share no state and
 * can run in any order.
 */
#include "app/src/ui/format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

using namespace std::chrono_literals;

// The unit is picked from the unrounded size, so 1048575 stays in KB and shows as 1024. One
// decimal is kept below 100 of a unit: 102359 / 1024 is 99.96 and gives 100.0, while 102400 is
// exactly 100 and loses the decimal. Negative sizes stay in bytes.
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
  for (const auto& c : cases) EXPECT_EQ(formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// Hours appear from 3600 s on and are not padded. Truncation goes towards zero, so -500 ms becomes
// zero and carries no minus sign.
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

TEST(FormatDateTime, PadsEveryFieldAndDropsSeconds) {
  const struct {
    QDate date;
    QTime time;
    const char* text;
  } cases[] = {
      {QDate(2023, 7, 4), QTime(9, 5, 59), "2023-07-04 09:05"},
      {QDate(999, 1, 2), QTime(0, 0), "0999-01-02 00:00"},
      {QDate(2024, 12, 31), QTime(23, 59, 59, 999), "2024-12-31 23:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDateTime(QDateTime(c.date, c.time)), QString::fromUtf8(c.text)) << c.text;
  }
}

// At five hours behind UTC, 23:30 would be 04:30 on the next day, so a conversion would show in
// the date too.
TEST(FormatDateTime, ShowsTheGivenClockTimeWithoutZoneConversion) {
  const QDateTime utc(QDate(2023, 7, 4), QTime(9, 5), Qt::UTC);
  EXPECT_EQ(formatDateTime(utc), QStringLiteral("2023-07-04 09:05"));
  const QDateTime offset(QDate(2023, 7, 4), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600);
  EXPECT_EQ(formatDateTime(offset), QStringLiteral("2023-07-04 23:30"));
  EXPECT_EQ(formatDateTime(QDateTime()), QString());
}

// MB needs an exact multiple of 1048576; one byte more falls back to rounded KB.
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
  for (const auto& c : cases) EXPECT_EQ(kbytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

}  // namespace
