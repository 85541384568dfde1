/*
 * Maps languages to their codes and free texts back to languages, then picks the first usable one
 * among several sources.
 */
#include "core/src/app/locale.h"

#include <QRegularExpression>

QString localeCode(TovrelLocale locale) {
  // Indexed by the enum's value, so the order must match TovrelLocale: de is 4 and finds "de".
  static const char* const codes[] = {"en", "ru", "id", "cs", "de", "es", "fr", "it",
                                      "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"};
  return QString::fromLatin1(codes[static_cast<int>(locale)]);
}

namespace tovrel_locale {

std::optional<TovrelLocale> parse(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString word = text->trimmed().toLower();
  const qsizetype cut = word.indexOf(QRegularExpression(QStringLiteral("[-_]")));
  // A text that starts with the separator, such as "-de", becomes empty here and names no
  // language.
  if (cut >= 0) word.truncate(cut);
  if (word.isEmpty()) return std::nullopt;
  if (word == QLatin1String("english")) return TovrelLocale::en;
  if (word == QLatin1String("russian")) return TovrelLocale::ru;
  for (TovrelLocale locale : kTovrelLocales) {
    if (localeCode(locale) == word) return locale;
  }
  return std::nullopt;
}

TovrelLocale resolveLocale(const std::optional<QString>& environment, const std::optional<QString>& installer,
                           const std::optional<QString>& saved, const std::optional<QString>& system) {
  // The saved choice is tried before the installer's, unlike the parameter order. Text that does
  // not parse passes the turn to the next source.
  for (const auto* source : {&environment, &saved, &installer, &system}) {
    if (auto locale = parse(*source)) return *locale;
  }
  return TovrelLocale::en;
}

}  // namespace tovrel_locale
