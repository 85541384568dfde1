/*
 * Picks the accessor function that matches a locale and passes on the reference it returns, so
 * callers read every text through the AppStrings interface.
 */
#include "app/src/l10n/app_strings.h"

#include "app/src/l10n/languages.h"

const AppStrings& appStringsFor(TovrelLocale locale) {
  // There is no default label, so compilers that check enum switches can report a language without
  // a case.
  switch (locale) {
    case TovrelLocale::en:
      return appStringsEn();
    case TovrelLocale::ru:
      return appStringsRu();
    case TovrelLocale::id:
      return appStringsId();
    case TovrelLocale::cs:
      return appStringsCs();
    case TovrelLocale::de:
      return appStringsDe();
    case TovrelLocale::es:
      return appStringsEs();
    case TovrelLocale::fr:
      return appStringsFr();
    case TovrelLocale::it:
      return appStringsIt();
    case TovrelLocale::nl:
      return appStringsNl();
    case TovrelLocale::pl:
      return appStringsPl();
    case TovrelLocale::pt:
      return appStringsPt();
    case TovrelLocale::sv:
      return appStringsSv();
    case TovrelLocale::tr:
      return appStringsTr();
    case TovrelLocale::zh:
      return appStringsZh();
    case TovrelLocale::ja:
      return appStringsJa();
    case TovrelLocale::ko:
      return appStringsKo();
  }
  // Reached only by a value with no case above; flowing off the end here would be undefined
  // behaviour.
  return appStringsEn();
}
