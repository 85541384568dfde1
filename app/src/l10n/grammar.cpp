/*
 * Turns counts, percentages, sizes and durations into the wording a language needs. The plural
 * rules map a number to a PluralForm, and byForm() in the header then picks the word. The text
 * functions choose one of the templates handed in and pass it to fill(), kbytes() or countText(),
 * so numbers are mostly written by the caller's locale. Nothing is stored between calls.
 */
#include "app/src/l10n/grammar.h"

#include "app/src/l10n/format.h"

namespace l10n {

namespace {

// Counts are never negative in practice; the rules look at the magnitude so a
// stray negative value still picks a form instead of a nonsense remainder.
std::uint64_t magnitude(std::int64_t n) {
  // Negating after the cast to unsigned keeps the smallest int64 value defined: it becomes 2^63,
  // where a signed negation would overflow.
  return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

bool lastDigitTwoToFour(std::uint64_t n) {
  const std::uint64_t last = n % 10;
  const std::uint64_t lastTwo = n % 100;
  // 112 ends in 2 but its last two digits are 12, so it is refused; 122 passes.
  return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

}  // namespace

PluralForm russianPlural(std::int64_t count) {
  const std::uint64_t n = magnitude(count);
  // 21 leaves 1 and 21, so it is `one`; 111 leaves 1 and 11 and falls through to `many`.
  if (n % 10 == 1 && n % 100 != 11) return PluralForm::one;
  if (lastDigitTwoToFour(n)) return PluralForm::few;
  return PluralForm::many;
}

PluralForm polishPlural(std::int64_t count) {
  const std::uint64_t n = magnitude(count);
  // Compares the whole number, so 21 is not `one` here; its last digit 1 also fails the next test,
  // giving `many`.
  if (n == 1) return PluralForm::one;
  if (lastDigitTwoToFour(n)) return PluralForm::few;
  return PluralForm::many;
}

// Takes the signed value as it is, so -3 is `many`.
PluralForm czechPlural(std::int64_t n) {
  if (n == 1) return PluralForm::one;
  if (n >= 2 && n <= 4) return PluralForm::few;
  return PluralForm::many;
}

QString bandLabel(const QLocale& locale, int percent, const BandTexts& texts) {
  // Tested from the top down, so each line needs only its lower bound: 94 fails 95 and stops at
  // 90.
  if (percent >= 100) return utf8(texts.identical);
  if (percent >= 95) return fill(locale, texts.strict, percent);
  if (percent >= 90) return fill(locale, texts.balanced, percent);
  if (percent >= 85) return fill(locale, texts.loose, percent);
  return fill(locale, texts.veryLoose, percent);
}

QString minSizeText(const QLocale& locale, std::int64_t bytes, const char* anySize) {
  if (bytes <= 0) return utf8(anySize);
  return utf8("≥ ") + kbytes(bytes, locale);
}

QString maxSizeText(const QLocale& locale, std::int64_t bytes, const char* noLimit) {
  if (bytes <= 0) return utf8(noLimit);
  return utf8("≤ ") + kbytes(bytes, locale);
}

QString durationChoiceText(const QString& choice, const char* autoText, const char* ignoreText,
                           const char* customTemplate) {
  if (choice == QLatin1String("auto")) return utf8(autoText);
  if (choice == QLatin1String("ignore")) return utf8(ignoreText);
  // The choice is inserted as text, without locale formatting.
  return utf8(customTemplate).arg(choice);
}

QString toleranceText(const QLocale& locale, std::optional<int> seconds, const char* ignoreText,
                      const char* customTemplate) {
  if (!seconds) return utf8(ignoreText);
  return fill(locale, customTemplate, *seconds);
}

QString hashingText(const QLocale& locale, std::int64_t done, std::optional<std::int64_t> total,
                    const char* withoutTotal, const char* withTotal) {
  if (!total) return fill(locale, withoutTotal, done);
  return fill(locale, withTotal, done, *total);
}

QString viewerTitleText(const QLocale& locale, std::int64_t position, std::int64_t count, bool isOriginal,
                        const char* originalWord) {
  QString title = countText(locale, position) + QStringLiteral(" / ") + countText(locale, count);
  if (isOriginal) title += utf8(" · ") + utf8(originalWord);
  return title;
}

}  // namespace l10n
