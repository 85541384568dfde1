/*
 * Supplies the number side of every interface language: a TovrelLocale leads to a cached QLocale,
 * which callers then pass back in to write counts and pick unit letters. The only shared state is
 * that cache, filled on first use and constant afterwards.
 */
#include "app/src/l10n/number_format.h"

#include <algorithm>
#include <array>

namespace l10n {

namespace {

// Each language in its most common country (pt is Brazilian, zh mainland).
QLocale::Language languageOf(TovrelLocale locale) {
  switch (locale) {
    case TovrelLocale::en: return QLocale::English;
    case TovrelLocale::ru: return QLocale::Russian;
    case TovrelLocale::id: return QLocale::Indonesian;
    case TovrelLocale::cs: return QLocale::Czech;
    case TovrelLocale::de: return QLocale::German;
    case TovrelLocale::es: return QLocale::Spanish;
    case TovrelLocale::fr: return QLocale::French;
    case TovrelLocale::it: return QLocale::Italian;
    case TovrelLocale::nl: return QLocale::Dutch;
    case TovrelLocale::pl: return QLocale::Polish;
    case TovrelLocale::pt: return QLocale::Portuguese;
    case TovrelLocale::sv: return QLocale::Swedish;
    case TovrelLocale::tr: return QLocale::Turkish;
    case TovrelLocale::zh: return QLocale::Chinese;
    case TovrelLocale::ja: return QLocale::Japanese;
    case TovrelLocale::ko: return QLocale::Korean;
  }
  // Reached only by a value outside the enumerators.
  return QLocale::English;
}

}  // namespace

const QLocale& qLocaleOf(TovrelLocale locale) {
  // Filled by position in kTovrelLocales but read by enum value, so that list must hold the
  // languages in enum order, starting from 0.
  static const std::array<QLocale, kTovrelLocales.size()> locales = [] {
    std::array<QLocale, kTovrelLocales.size()> built;
    for (std::size_t i = 0; i < kTovrelLocales.size(); ++i) built[i] = QLocale(languageOf(kTovrelLocales[i]));
    return built;
  }();
  const auto index = static_cast<std::size_t>(locale);
  return index < locales.size() ? locales[index] : locales[0];
}

QString countText(const QLocale& locale, std::int64_t n) {
  const QString plain = locale.toString(qlonglong(n));
  // The C locale sets this option by default, so its numbers leave here ungrouped.
  if (locale.numberOptions() & QLocale::OmitGroupSeparator) return plain;
  // Qt 6.4 leaves the top group ungrouped in languages that group only from
  // five digits on ("1234.567" in Spanish); regroup every number from five
  // digits on in threes.
  const QString digits = QString::number(n < 0 ? -static_cast<qulonglong>(n) : static_cast<qulonglong>(n));
  if (digits.size() < 5) return plain;
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: for 1234567 that is before
    // index 1 (six left) and index 4 (three left), giving 1.234.567 in German.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += locale.groupSeparator();
    grouped += digits[i];
  }
  // The digits came from the magnitude, so the sign has to be put back.
  return n < 0 ? locale.negativeSign() + grouped : grouped;
}

QString sizeUnit(const QLocale& locale, int power) {
  static const char* const latin[] = {"B", "KB", "MB", "GB", "TB"};
  static const char* const french[] = {"o", "Ko", "Mo", "Go", "To"};
  static const char* const russian[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
  // Keeps the index inside the five-entry tables: power 7 gives terabytes, -1 gives bytes.
  const int at = std::clamp(power, 0, 4);
  switch (locale.language()) {
    case QLocale::French:
      return QString::fromUtf8(french[at]);
    case QLocale::Russian:
      return QString::fromUtf8(russian[at]);
    default:
      return QString::fromLatin1(latin[at]);
  }
}

QString withUnit(const QString& number, const QString& unit) { return number + QChar(0x00A0) + unit; }

}  // namespace l10n
