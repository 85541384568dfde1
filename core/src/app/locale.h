#pragma once
// The 16 interface languages, in the fixed order of every language list.
#include <QString>

#include <array>

enum class TovrelLocale { en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja, ko };

inline constexpr std::array<TovrelLocale, 16> kTovrelLocales = {
    TovrelLocale::en, TovrelLocale::ru, TovrelLocale::id, TovrelLocale::cs, TovrelLocale::de, TovrelLocale::es,
    TovrelLocale::fr, TovrelLocale::it, TovrelLocale::nl, TovrelLocale::pl, TovrelLocale::pt, TovrelLocale::sv,
    TovrelLocale::tr, TovrelLocale::zh, TovrelLocale::ja, TovrelLocale::ko};

// The lower-case two-letter code, also the text stored in the settings.
QString localeCode(TovrelLocale locale);
