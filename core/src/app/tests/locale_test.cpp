/*
 * Checks the two pure steps behind the language choice: parse turns one text into a language or
 * nothing, and resolveLocale takes the first recognisable text among its four sources, with
 * English as the last resort. Both tests of accepted texts are tables in which a null pointer
 * stands for a source that is absent.
 */
#include "core/src/app/locale.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using tovrel_locale::parse;
using tovrel_locale::resolveLocale;

// A null pointer becomes nullopt, while "" becomes a present but empty text, so the tables can
// tell the two cases apart.
std::optional<QString> text(const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; }

// Outer blanks and case do not matter, so " PT_br " gives pt. A blank inside ("d e") or a leading
// separator ("-de") makes the text unreadable.
TEST(LocaleParseTest, ReadsCodesLocaleNamesAndTwoWords) {
  const struct {
    const char* input;
    std::optional<TovrelLocale> expected;
  } cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"de", TovrelLocale::de},
      {"en-US", TovrelLocale::en},
      {"pt_BR", TovrelLocale::pt},
      {" PT_br ", TovrelLocale::pt},
      {"zh-Hans-CN", TovrelLocale::zh},
      {"ja_JP.UTF-8", TovrelLocale::ja},
      {"English", TovrelLocale::en},
      {"RUSSIAN", TovrelLocale::ru},
      {"German", std::nullopt},
      {"xx", std::nullopt},
      {"-de", std::nullopt},
      {"d e", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(text(c.input)), c.expected) << (c.input ? c.input : "(none)");
  }
}

TEST(LocaleParseTest, EveryCodeRoundTrips) {
  for (TovrelLocale locale : kTovrelLocales) EXPECT_EQ(parse(localeCode(locale)), locale);
}

TEST(ResolveLocaleTest, EnvironmentThenSavedThenInstallerThenSystemThenEnglish) {
  // The columns follow the parameters of resolveLocale, where the installer stands before the
  // saved text although the saved text wins. The second row shows it: "russian" and "de" give de.
  const struct {
    const char* environment;
    const char* installer;
    const char* saved;
    const char* system;
    TovrelLocale expected;
  } cases[] = {
      {"ja", "russian", "de", "fr-FR", TovrelLocale::ja},
      {nullptr, "russian", "de", "fr-FR", TovrelLocale::de},
      {nullptr, "russian", nullptr, "de-DE", TovrelLocale::ru},
      {nullptr, nullptr, nullptr, "de-DE", TovrelLocale::de},
      {nullptr, nullptr, nullptr, nullptr, TovrelLocale::en},
      // Unrecognisable texts are skipped, whichever source holds them.
      {"German", "  ", "xx", "ko_KR", TovrelLocale::ko},
      {"klingon", "tlh", "", "C", TovrelLocale::en},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveLocale(text(c.environment), text(c.installer), text(c.saved), text(c.system)), c.expected)
        << (c.environment ? c.environment : "-") << " " << (c.installer ? c.installer : "-") << " "
        << (c.saved ? c.saved : "-") << " " << (c.system ? c.system : "-");
  }
}

}  // namespace
