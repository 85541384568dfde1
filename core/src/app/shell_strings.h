#pragma once
// Texts of the shared window frame (app bar, overflow menu, about dialog,
// footer) in every interface language. The application's own screens take
// their texts from AppStrings instead.
//
// Everything here is immutable and built once; the functions are safe to call
// from any thread.
#include "core/src/app/locale.h"

#include <QString>

struct TovrelShellStrings {
  QString switchToDark;       // theme button tooltip while the mode is light
  QString switchToSystem;     // ... while the mode is dark
  QString switchToLight;      // ... while the mode follows the system
  QString interfaceLanguage;  // tooltip of the language menu
  QString about;              // the overflow menu's only entry
  QString freeNotice;         // last line of the about dialog
  QString tagline;            // the maker's tagline (footer, about dialog)
};

// The frame texts of `locale`; English for a language without its own table.
const TovrelShellStrings& shellStringsFor(TovrelLocale locale);

// The language's own name as the language menu lists it ("Deutsch", "日本語"),
// the same whatever the interface language.
QString localeNativeName(TovrelLocale locale);
