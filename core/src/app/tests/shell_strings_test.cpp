/*
 * Checks the translated text tables of the shell: the seven interface texts, the languages' own
 * names with their menu order, and the theme names. Most tests loop over kTovrelLocales, so a
 * language added there is checked without a change here. Gaps and copies are found by counting
 * distinct texts in sets, and a few literal samples catch texts that are distinct but in the wrong
 * place.
 */
#include "core/src/app/shell_strings.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

namespace {

// Puts the fields in one fixed order, so that two languages can be compared by index. The literal
// list in the English test must keep the same order.
QStringList fields(const TovrelShellStrings& s) {
  return {s.switchToDark, s.switchToSystem, s.switchToLight, s.interfaceLanguage, s.about, s.freeNotice, s.tagline};
}

TEST(ShellStrings, EnglishRecord) {
  EXPECT_EQ(fields(shellStringsFor(TovrelLocale::en)),
            (QStringList{"Switch to dark", "Switch to system", "Switch to light", "Interface language", "About",
                         "This utility is free to use and share.", "utilities for your PC"}));
}

TEST(ShellStrings, EveryLanguageHasItsOwnSevenTexts) {
  // A language that fell back to English, or a field left empty or shifted
  // into its neighbour's place, shows up here.
  const QStringList english = fields(shellStringsFor(TovrelLocale::en));
  for (TovrelLocale locale : kTovrelLocales) {
    const QStringList texts = fields(shellStringsFor(locale));
    // Names the language in the failure message, since the checks inside the inner loop print just
    // the field's index.
    SCOPED_TRACE(localeCode(locale).toStdString());
    // A set merges equal texts: if two fields of one language matched, the size would be 6.
    EXPECT_EQ(std::set<QString>(texts.begin(), texts.end()).size(), 7u);
    for (int i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].isEmpty()) << i;
      // English is the reference itself and would fail a comparison with its own texts.
      if (locale != TovrelLocale::en) {
        EXPECT_NE(texts[i], english[i]) << i;
      }
    }
  }
}

TEST(ShellStrings, SampleRowsKeepTheirOrder) {
  const struct {
    TovrelLocale locale;
    const char* switchToSystem;
    const char* about;
    const char* tagline;
  } cases[] = {
      {TovrelLocale::ru, "Включить системную тему", "О программе", "утилиты для ПК"},
      {TovrelLocale::de, "Zum Systemdesign wechseln", "Über", "Werkzeuge für Ihren PC"},
      {TovrelLocale::sv, "Byt till systemtema", "Om", "verktyg för din dator"},
      {TovrelLocale::ja, "システムテーマに切り替え", "このアプリについて", "PCのためのツール"},
      {TovrelLocale::ko, "시스템 테마로 전환", "정보", "PC를 위한 도구"},
  };
  for (const auto& c : cases) {
    const TovrelShellStrings& s = shellStringsFor(c.locale);
    EXPECT_EQ(s.switchToSystem, QString::fromUtf8(c.switchToSystem));
    EXPECT_EQ(s.about, QString::fromUtf8(c.about));
    EXPECT_EQ(s.tagline, QString::fromUtf8(c.tagline));
  }
}

TEST(ShellStrings, UnknownLanguageFallsBackToEnglish) {
  // The addresses are compared, so the fallback has to be the English record itself and not a copy
  // with equal texts.
  EXPECT_EQ(&shellStringsFor(static_cast<TovrelLocale>(99)), &shellStringsFor(TovrelLocale::en));
}

TEST(LocaleNativeName, EachLanguageInItsOwnWords) {
  std::set<QString> names;
  for (TovrelLocale locale : kTovrelLocales) names.insert(localeNativeName(locale));
  // Two languages sharing one name would make the set smaller than the list of languages.
  EXPECT_EQ(names.size(), kTovrelLocales.size());
  EXPECT_EQ(localeNativeName(TovrelLocale::en), QStringLiteral("English"));
  EXPECT_EQ(localeNativeName(TovrelLocale::cs), QString::fromUtf8("Čeština"));
  EXPECT_EQ(localeNativeName(TovrelLocale::zh), QString::fromUtf8("中文"));
  EXPECT_EQ(localeNativeName(TovrelLocale::ko), QString::fromUtf8("한국어"));
}

// The menu's order is the languages' own names: the Latin script
// alphabetically with marks ignored ("Čeština" among the C's), then Cyrillic,
// then the East Asian scripts; every language once.
TEST(LocaleNativeName, TheMenuOrderFollowsTheNamesThemselves) {
  const auto& order = localesByNativeName();
  std::set<TovrelLocale> once(order.begin(), order.end());
  EXPECT_EQ(once.size(), kTovrelLocales.size());
  // The first character stands for the whole name; front() needs a name that is not empty.
  const auto script = [](const QString& name) { return name.front().script(); };
  // Form D splits an accented letter into its base and a combining mark, and dropping the marks
  // turns "Čeština" into "cestina". Lower case is needed because the plain sort below compares
  // character codes, where all capitals come before the small letters.
  const auto bare = [](const QString& name) {
    QString letters;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
      if (c.category() != QChar::Mark_NonSpacing) letters += c.toLower();
    }
    return letters;
  };
  QStringList latin;
  QList<QChar::Script> scripts;
  for (TovrelLocale locale : order) {
    const QString name = localeNativeName(locale);
    if (script(name) == QChar::Script_Latin) latin << bare(name);
    // Adds a script when it differs from the one before, so the list holds runs. A Latin name
    // after the Cyrillic ones would open a new run but leave the first two entries as they are;
    // the comparison with the sorted list covers the Latin names' own order.
    if (scripts.isEmpty() || scripts.last() != script(name)) scripts << script(name);
  }
  QStringList sorted = latin;
  sorted.sort();
  EXPECT_EQ(latin, sorted);
  ASSERT_GE(scripts.size(), 3);
  EXPECT_EQ(scripts[0], QChar::Script_Latin);
  EXPECT_EQ(scripts[1], QChar::Script_Cyrillic);
  EXPECT_EQ(localeNativeName(order.back()), QString::fromUtf8("한국어"));
}

TEST(ThemeNames, EveryLanguageNamesEachThemeInItsOwnWords) {
  std::set<QString> systemNames;
  for (TovrelLocale locale : kTovrelLocales) {
    const TovrelThemeNames& n = themeNamesFor(locale);
    // The three names must differ within a language; the set outside the loop then compares the
    // system name across languages.
    EXPECT_EQ(std::set<QString>({n.light, n.dark, n.system}).size(), 3u) << localeCode(locale).toStdString();
    systemNames.insert(n.system);
  }
  EXPECT_EQ(systemNames.size(), kTovrelLocales.size());
  EXPECT_EQ(themeNamesFor(TovrelLocale::de).dark, QStringLiteral("Design: dunkel"));
}

}  // namespace
