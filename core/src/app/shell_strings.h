#pragma once
// Texts of the shared window frame (app bar, overflow menu, about dialog,
// footer) in every interface language. The application's own screens take
// their texts from AppStrings instead.
//
// Everything here is immutable and built once; the functions are safe to call
// from any thread.
#include "core/src/app/locale.h"

#include <QString>

#include <array>

struct TovrelShellStrings {
  QString switchToDark;       // theme button tooltip while the mode is light
  QString switchToSystem;     // ... while the mode is dark
  QString switchToLight;      // ... while the mode follows the system
  QString interfaceLanguage;  // tooltip of the language menu
  QString about;              // the overflow menu's only entry
  QString freeNotice;         // last line of the about dialog
  QString tagline;            // the maker's tagline (footer, about dialog)
};

// The theme button's first tooltip line: the theme in use ("Theme: dark"),
// the system's own look included when following it.
struct TovrelThemeNames {
  QString light;
  QString dark;
  QString system;
};
const TovrelThemeNames& themeNamesFor(TovrelLocale locale);

// The frame texts of `locale`; English for a language without its own table.
const TovrelShellStrings& shellStringsFor(TovrelLocale locale);

// The language's own name as the language menu lists it ("Deutsch", "日本語"),
// the same whatever the interface language.
QString localeNativeName(TovrelLocale locale);

// The languages in the order of their own names, the same in every
// language: the Latin script alphabetically (marks ignored), then Cyrillic,
// then the East Asian scripts.
const std::array<TovrelLocale, 16>& localesByNativeName();
