#pragma once
// Building blocks the per-language texts share: plural-form rules, text
// templates and the choices whose logic is the same in every language (the
// similarity bands, the duration choices, the "any size" case). Each language
// supplies only words and its QLocale, which writes every number it inserts
// (grouping separators: "18.778" in German, "18 778" in Russian). Pure
// functions, safe on any thread.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/src/l10n/number_format.h"

namespace l10n {

// A UTF-8 literal as text.
inline QString utf8(const char* text) { return QString::fromUtf8(text); }

inline QString argText(const QLocale& locale, std::int64_t n) { return countText(locale, n); }
inline QString argText(const QLocale& locale, int n) { return countText(locale, n); }
inline const QString& argText(const QLocale&, const QString& text) { return text; }

// Replaces %1, %2, ... in a UTF-8 template in one pass, so an inserted text
// that itself contains "%2" is never expanded again. Numbers are written by
// `locale`.
template <typename... Args>
QString fill(const QLocale& locale, const char* templ, const Args&... args) {
  return utf8(templ).arg(argText(locale, args)...);
}

// The singular only for exactly 1; 0 and every other value take the plural.
inline const char* singularOrPlural(std::int64_t n, const char* singular, const char* plural) {
  return n == 1 ? singular : plural;
}

// `n` put into the singular template when it is 1, the plural one otherwise:
// counted(de, 1, "%1 Datei", "%1 Dateien") is "1 Datei".
inline QString counted(const QLocale& locale, std::int64_t n, const char* singular, const char* plural) {
  return fill(locale, singularOrPlural(n, singular, plural), n);
}

enum class PluralForm { one, few, many };

// 1, 21, 101 -> one (not 11); 2-4, 22-24 -> few (not 12-14); else many.
PluralForm russianPlural(std::int64_t n);
// 1 -> one; 2-4, 22-24, 102 -> few (not 12-14); else (0, 5-21, 25) many.
PluralForm polishPlural(std::int64_t n);
// Exactly 1 -> one; 2 to 4 -> few; everything else, 0 included, many.
PluralForm czechPlural(std::int64_t n);

// Picks one of three words; literals of any length decay to const char*.
template <typename T>
T byForm(PluralForm form, T one, T few, T many) {
  switch (form) {
    case PluralForm::one:
      return one;
    case PluralForm::few:
      return few;
    case PluralForm::many:
      break;
  }
  return many;
}

// The five similarity bands; every template but `identical` takes the
// percent as %1.
struct BandTexts {
  const char* identical;
  const char* strict;
  const char* balanced;
  const char* loose;
  const char* veryLoose;
};
// 100 (and above) identical; 95-99 strict; 90-94 balanced; 85-89 loose;
// below 85 very loose.
QString bandLabel(const QLocale& locale, int percent, const BandTexts& texts);

// "≥ " and kbytes(bytes), or `anySize` when bytes <= 0.
QString minSizeText(const QLocale& locale, std::int64_t bytes, const char* anySize);
// "≤ " and kbytes(bytes), or `noLimit` when bytes <= 0.
QString maxSizeText(const QLocale& locale, std::int64_t bytes, const char* noLimit);

// "auto" -> autoText, "ignore" -> ignoreText, anything else is a number of
// seconds put into `customTemplate` as %1.
QString durationChoiceText(const QString& choice, const char* autoText, const char* ignoreText,
                           const char* customTemplate);

// No seconds -> ignoreText, otherwise `customTemplate` with the seconds as %1.
QString toleranceText(const QLocale& locale, std::optional<int> seconds, const char* ignoreText,
                      const char* customTemplate);

// `withoutTotal` takes the count done as %1; `withTotal` takes done and total.
QString hashingText(const QLocale& locale, std::int64_t done, std::optional<std::int64_t> total,
                    const char* withoutTotal, const char* withTotal);

// "3 / 5", followed by " · " and `originalWord` for the original.
QString viewerTitleText(const QLocale& locale, std::int64_t position, std::int64_t count, bool isOriginal,
                        const char* originalWord);

}  // namespace l10n
