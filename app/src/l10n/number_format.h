#pragma once
// How each interface language writes numbers: the QLocale that supplies its
// digits, decimal sign and grouping, and its own letters for size units
// (fr "Ko", ru "КБ"). Pure functions, safe on any thread.
#include <QLocale>
#include <QString>

#include <cstdint>

#include "core/src/app/locale.h"

namespace l10n {

// The QLocale of an interface language (de gives de_DE), built once.
const QLocale& qLocaleOf(TovrelLocale locale);

// A whole number with the locale's digits and grouping: "1.234.567" (de),
// "1 234 567" (ru), "4321" but "18.778" (es, which groups only from five
// digits on), "1234567" for the C locale.
QString countText(const QLocale& locale, std::int64_t n);

// The unit of 1024^power bytes, power 0 (bytes) to 4 (terabytes), in the
// letters of the locale's language; "B", "KB" ... where it has none of its own.
QString sizeUnit(const QLocale& locale, int power);

// Number and unit joined by a no-break space, so a line never breaks between
// them.
QString withUnit(const QString& number, const QString& unit);

}  // namespace l10n
