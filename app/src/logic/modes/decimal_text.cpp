/*
 * Reads strict decimal text by checking its characters before Qt converts it.
 */
#include "app/src/logic/modes/decimal_text.h"

std::optional<std::int64_t> parseDecimal(const QString& text) {
  const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
  if (text.size() == firstDigit) return std::nullopt;
  // Needed because toLongLong would accept surrounding spaces; its ok flag then catches overflow.
  for (qsizetype i = firstDigit; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    if (unit < u'0' || unit > u'9') return std::nullopt;
  }
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}
