#pragma once
// The 16 interface languages, in the fixed order of every language list, and
// the rules that turn free texts (environment, settings, installer record,
// system locale name) into one of them. Pure functions: any thread.
#include <QString>

#include <array>
#include <optional>

enum class TovrelLocale { en, ru, id, cs, de, es, fr, it, nl, pl, pt, sv, tr, zh, ja, ko };

inline constexpr std::array<TovrelLocale, 16> kTovrelLocales = {
    TovrelLocale::en, TovrelLocale::ru, TovrelLocale::id, TovrelLocale::cs, TovrelLocale::de, TovrelLocale::es,
    TovrelLocale::fr, TovrelLocale::it, TovrelLocale::nl, TovrelLocale::pl, TovrelLocale::pt, TovrelLocale::sv,
    TovrelLocale::tr, TovrelLocale::zh, TovrelLocale::ja, TovrelLocale::ko};

// The lower-case two-letter code, also the text stored in the settings.
QString localeCode(TovrelLocale locale);

namespace tovrel_locale {

// Trimmed and lower-cased, cut at the first '-' or '_' ("pt_BR" -> pt,
// "zh-Hans-CN" -> zh); the words "english" and "russian" name en and ru; any
// other text, an empty one or none gives none.
std::optional<TovrelLocale> parse(const std::optional<QString>& text);

// The first of parse(environment), parse(saved), parse(installer),
// parse(system) that names a language, else en.
TovrelLocale resolveLocale(const std::optional<QString>& environment, const std::optional<QString>& installer,
                           const std::optional<QString>& saved, const std::optional<QString>& system);

}  // namespace tovrel_locale
