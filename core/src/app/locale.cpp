#include "core/src/app/locale.h"

QString localeCode(TovrelLocale locale) {
  static const char* const codes[] = {"en", "ru", "id", "cs", "de", "es", "fr", "it",
                                      "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"};
  return QString::fromLatin1(codes[static_cast<int>(locale)]);
}
