// Plural and agreement rules: the rule functions, then each language family's
// forms as they show in the texts.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/app_strings_cs.h"
#include "app/src/l10n/app_strings_ru.h"
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"

namespace {

using l10n::PluralForm;
// Short names keep the three-language rows of the rule table readable.
constexpr PluralForm one = PluralForm::one;
constexpr PluralForm few = PluralForm::few;
constexpr PluralForm many = PluralForm::many;

// The rows separate the three rules. Russian goes by the last digits: 21 and 101 count as one, but
// 11 and 111 do not. Polish gives one to exactly 1, yet shares the Russian few for endings 2 to 4
// outside 12 to 14, so 22 is few and 21 many. Czech looks at the whole number, so few covers 2, 3
// and 4 and 22 is many. For -2 the Russian and Polish rules ignore the sign, while Czech answers
// many.
TEST(PluralRules, RussianPolishCzech) {
  const struct {
    std::int64_t n;
    PluralForm ru, pl, cs;
  } cases[] = {
      {0, many, many, many},   {1, one, one, one},      {2, few, few, few},     {4, few, few, few},
      {5, many, many, many},   {11, many, many, many},  {12, many, many, many}, {14, many, many, many},
      {21, one, many, many},   {22, few, few, many},    {25, many, many, many}, {101, one, many, many},
      {111, many, many, many}, {112, many, many, many}, {1002, few, few, many}, {-2, few, few, many},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(l10n::russianPlural(c.n), c.ru) << c.n;
    EXPECT_EQ(l10n::polishPlural(c.n), c.pl) << c.n;
    EXPECT_EQ(l10n::czechPlural(c.n), c.cs) << c.n;
  }
  // The smallest int64 has no positive counterpart, so a rule that negates its argument would
  // overflow here. The last digit is 8, which means many.
  EXPECT_EQ(l10n::russianPlural(std::numeric_limits<std::int64_t>::min()), many);  // ...808
}

// The text with every number blanked, so forms can be compared across counts.
QString shape(const QString& text) { return QString(text).replace(QRegularExpression("[0-9]+"), "#"); }

using CountText = std::function<QString(const AppStrings&, std::int64_t)>;

// Each entry fixes every argument except the count under test, so a difference in shape() can come
// from n alone. In scanningSubtitle the file count stays at 50 and n is the number of directories.
// The digit in "1 KB" is blanked as well, but equally on both sides of a comparison.
std::vector<std::pair<const char*, CountText>> countedTexts() {
  return {
      {"scanningSubtitle", [](const AppStrings& s, std::int64_t n) { return s.scanningSubtitle(50, n); }},
      {"groupFilesLine", [](const AppStrings& s, std::int64_t n) { return s.groupFilesLine(n, false, "1 KB"); }},
      {"groupFilesLine similar", [](const AppStrings& s, std::int64_t n) { return s.groupFilesLine(n, true, "1 KB"); }},
      {"deleteBody", [](const AppStrings& s, std::int64_t n) { return s.deleteBody(n); }},
      {"movedToRecycle", [](const AppStrings& s, std::int64_t n) { return s.movedToRecycle(n); }},
      {"deletedPermanently", [](const AppStrings& s, std::int64_t n) { return s.deletedPermanently(n); }},
  };
}

// The form for 2 serves as the plural baseline. Zero must match it in French and Portuguese too,
// and 11, 21 and 101 would expose a rule that looks at the last digit, as the Russian one does.
TEST(PluralForms, TwoFormLanguagesUseTheSingularOnlyForOne) {
  for (TovrelLocale locale : {TovrelLocale::en, TovrelLocale::de, TovrelLocale::es, TovrelLocale::fr, TovrelLocale::it,
                              TovrelLocale::nl, TovrelLocale::pt, TovrelLocale::sv}) {
    const AppStrings& s = appStringsFor(locale);
    for (const auto& [key, text] : countedTexts()) {
      // The same assertions run for 8 locales times 6 texts, so the trace names the pair that
      // failed.
      SCOPED_TRACE(std::to_string(static_cast<int>(locale)) + " " + key);
      // Without this check a text that uses one form for all counts would pass the loop below.
      EXPECT_NE(shape(text(s, 1)), shape(text(s, 2)));
      for (std::int64_t n : {0, 5, 11, 21, 101}) EXPECT_EQ(shape(text(s, n)), shape(text(s, 2))) << n;
    }
  }
}

// Here the form for 1 is the baseline, and every other count must give the same text once the
// digits are blanked.
TEST(PluralForms, LanguagesWithoutAgreementUseOneForm) {
  for (TovrelLocale locale :
       {TovrelLocale::id, TovrelLocale::tr, TovrelLocale::zh, TovrelLocale::ja, TovrelLocale::ko}) {
    const AppStrings& s = appStringsFor(locale);
    for (const auto& [key, text] : countedTexts()) {
      SCOPED_TRACE(std::to_string(static_cast<int>(locale)) + " " + key);
      for (std::int64_t n : {0, 2, 5, 22}) EXPECT_EQ(shape(text(s, n)), shape(text(s, 1))) << n;
    }
  }
}

// The shape comparison can't tell whether a counter word is present, so the wording is checked
// here. Chinese and Japanese put number and counter before the noun, Korean puts them after it.
// Only the counted phrase is matched, which leaves the rest of the sentence free to change.
TEST(PluralForms, CounterWordsFollowTheNumber) {
  const struct {
    TovrelLocale locale;
    const char* counted;  // how "7 files" reads in the delete question
  } cases[] = {{TovrelLocale::zh, "7 个文件"}, {TovrelLocale::ja, "7 件のファイル"}, {TovrelLocale::ko, "파일 7개"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(appStringsFor(c.locale).deleteBody(7).contains(QString::fromUtf8(c.counted)))
        << appStringsFor(c.locale).deleteBody(7).toStdString();
  }
}

// The first argument is the number of failures, the second the total. Each pair keeps the total
// and varies the failures, so a text that chose its form by the first argument would differ
// between 1 and 2.
TEST(PluralForms, PartialFailureAgreesWithTheTotalNotTheFailures) {
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    SCOPED_TRACE(std::to_string(static_cast<int>(locale)));
    EXPECT_EQ(shape(s.partialDeleteFailed(1, 3)), shape(s.partialDeleteFailed(2, 3)));
    EXPECT_EQ(shape(s.partialDeleteFailed(1, 5)), shape(s.partialDeleteFailed(5, 5)));
    // More failures than the total is accepted as input and still follows the total: English reads
    // "2 of 1 file".
    EXPECT_EQ(shape(s.partialDeleteFailed(2, 1)), shape(s.partialDeleteFailed(1, 1)));
  }
}

// Threshold rows sit on both edges of each band: 100 alone, 95 to 99, 90 to 94, 85 to 89, and
// below 85. A minimum size of 0 means no limit, and other sizes follow the kbytes rule, so 1572864
// reads 1,536 KB. When progress has a total, the noun agrees with the total and not with the count
// done: "0 / 1 pair". Rows that mention the Recycle Bin or Trash get their expected text from
// l10n::byDesktop, so they hold for either wording but do not check which one is chosen.
TEST(EnglishTexts, FormsAndBands) {
  const AppStrings& en = appStringsFor(TovrelLocale::en);
  const struct {
    // The methods take different arguments, so the table stores their finished text and the loop
    // only compares.
    QString actual;
    const char* expected;
  } cases[] = {
      {en.soundThresholdLabel(100), "Identical only (100%)"},
      {en.soundThresholdLabel(99), "Strict (99%)"},
      {en.soundThresholdLabel(95), "Strict (95%)"},
      {en.soundThresholdLabel(94), "Balanced (94%)"},
      {en.soundThresholdLabel(90), "Balanced (90%)"},
      {en.soundThresholdLabel(89), "Loose (89%)"},
      {en.soundThresholdLabel(85), "Loose (85%)"},
      {en.soundThresholdLabel(84), "Very loose (84%)"},
      {en.similarityLabel(en.imageSimilarityLabel(92)), "Similarity: Balanced (92%)"},
      {en.minSizeLabel(0), "Any size"},
      {en.minSizeLabel(10240), "≥ 10\u00A0KB"},
      {en.minSizeLabel(1048576), "≥ 1\u00A0MB"},
      {en.minSizeLabel(1572864), "≥ 1,536\u00A0KB"},
      {en.soundDurationLabel("auto"), "Auto (5% + 3 s)"},
      {en.soundDurationLabel("ignore"), "Ignore duration"},
      {en.soundDurationLabel("5"), "± 5 s"},
      {en.musicToleranceLabel(std::nullopt), "Ignore duration"},
      {en.musicToleranceLabel(2), "± 2 s"},
      {en.progressHashing(7, std::nullopt), "Hashing 7 files"},
      {en.progressHashing(1, std::nullopt), "Hashing 1 file"},
      {en.progressHashing(7, 9), "Hashing 7 / 9 files"},
      {en.progressHashing(1, 1), "Hashing 1 / 1 file"},
      {en.progressComparing(0, 1), "Comparing 0 / 1 pair"},
      {en.progressFilesFound(1), "1 file found"},
      {en.progressFilesFound(0), "0 files found"},
      {en.statsLine(3, 1200), "3 dirs · 1,200 files checked"},
      {en.statsLine(1, 1), "1 dir · 1 file checked"},
      {en.scanningSubtitle(10, 1), "10 files found in 1 directory so far"},
      {en.scanningSubtitle(1, 0), "1 file found in 0 directories so far"},
      {en.resultsSummary(2, 5, "1.5 MB"), "Groups: 2 · Duplicates: 5 · Wasted: 1.5 MB"},
      {en.groupFilesLine(1, false, "3 B"), "1 identical file · 3 B each"},
      {en.groupFilesLine(4, false, "3 B"), "4 identical files · 3 B each"},
      {en.groupFilesLine(1, true, "3 B"), "1 similar file · 3 B each"},
      {en.groupFilesLine(2, true, "3 B"), "2 similar files · 3 B each"},
      {en.deleteBody(1), "1 file will be deleted permanently. This cannot be undone."},
      {en.deleteBody(0), "0 files will be deleted permanently. This cannot be undone."},
      {en.movedToRecycle(1), l10n::byDesktop("1 file moved to the Recycle Bin", "1 file moved to the Trash")},
      {en.deletedPermanently(6), "6 files deleted permanently"},
      {en.partialDeleteFailed(1, 3), "1 of 3 files could not be deleted"},
      {en.partialDeleteFailed(2, 1), "2 of 1 file could not be deleted"},
      {en.viewerTitle(3, 5, true), "3 / 5 · original"},
      {en.recycleButton(6), l10n::byDesktop("Recycle (6)", "Trash (6)")},
      {en.idleSubtitle(), "Pick folders on the left and press \"Scan for duplicates\"."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

// The adjective has two forms where the noun has three: for 2 the noun is "файла" but the
// adjective is already the plural "одинаковых", the same as for 5. 21 returns to the singular
// pair, 11 does not.
TEST(RussianTexts, NounAndAdjectiveAgreeWithTheCount) {
  const AppStringsRu ru;
  const struct {
    std::int64_t n;
    const char* noun;
    const char* identical;
    const char* similar;
  } cases[] = {
      {1, "файл", "одинаковый файл", "похожий файл"},       {2, "файла", "одинаковых файла", "похожих файла"},
      {5, "файлов", "одинаковых файлов", "похожих файлов"}, {11, "файлов", "одинаковых файлов", "похожих файлов"},
      {21, "файл", "одинаковый файл", "похожий файл"},      {22, "файла", "одинаковых файла", "похожих файла"},
  };
  for (const auto& c : cases) {
    // The verb phrase is the same for all counts here; only the noun changes. The first arg()
    // fills %1 with the number, the second fills %2 with the noun.
    EXPECT_EQ(ru.deleteBody(c.n), QString::fromUtf8("Будет безвозвратно удалено %1 %2. Это действие нельзя отменить.")
                                      .arg(c.n)
                                      .arg(QString::fromUtf8(c.noun)));
    // The flag selects the adjective: false for identical, true for similar.
    EXPECT_EQ(ru.fileWord(c.n, false), QString::fromUtf8(c.identical));
    EXPECT_EQ(ru.fileWord(c.n, true), QString::fromUtf8(c.similar));
  }
  // The size arrives as finished text and is inserted unchanged, so "2 MB" keeps its Latin unit.
  EXPECT_EQ(ru.groupFilesLine(3, false, "2 MB"), QString::fromUtf8("3 одинаковых файла · по 2 MB"));
  // After "в" the folder noun needs just two forms: "папке" for counts in the one class, such as 1
  // and 21, and "папках" for the others. The file count stands after a colon, where the noun does
  // not have to agree with it.
  EXPECT_EQ(ru.scanningSubtitle(7, 1), QString::fromUtf8("Найдено файлов: 7 в 1 папке"));
  EXPECT_EQ(ru.scanningSubtitle(7, 3), QString::fromUtf8("Найдено файлов: 7 в 3 папках"));
  EXPECT_EQ(ru.scanningSubtitle(7, 21), QString::fromUtf8("Найдено файлов: 7 в 21 папке"));
  EXPECT_EQ(ru.movedToRecycle(4), QString::fromUtf8("Перемещено в корзину: 4"));
  EXPECT_EQ(ru.partialDeleteFailed(2, 5), QString::fromUtf8("Не удалось удалить: 2 из 5"));
}

// Verb, participle and noun change together: "Bude odstraněn" for 1, "Budou odstraněny" for 3, and
// "Bude odstraněno" for 0, 5 and 22. The 22 row guards against borrowing the Polish or Russian
// rule, where 22 counts as few.
TEST(CzechTexts, VerbAdjectiveAndNounAgreeWithTheCount) {
  const AppStringsCs cs;
  const struct {
    std::int64_t n;
    const char* body;
    const char* identical;
  } cases[] = {
      {0, "Bude trvale odstraněno 0 souborů. Tuto akci nelze vrátit zpět.", "identických souborů"},
      {1, "Bude trvale odstraněn 1 soubor. Tuto akci nelze vrátit zpět.", "identický soubor"},
      {3, "Budou trvale odstraněny 3 soubory. Tuto akci nelze vrátit zpět.", "identické soubory"},
      {5, "Bude trvale odstraněno 5 souborů. Tuto akci nelze vrátit zpět.", "identických souborů"},
      {22, "Bude trvale odstraněno 22 souborů. Tuto akci nelze vrátit zpět.", "identických souborů"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cs.deleteBody(c.n), QString::fromUtf8(c.body));
    EXPECT_EQ(cs.fileWord(c.n, false), QString::fromUtf8(c.identical));
  }
  EXPECT_EQ(cs.fileWord(2, true), QString::fromUtf8("podobné soubory"));
  EXPECT_EQ(cs.groupFilesLine(1, true, "9 KB"), QString::fromUtf8("1 podobný soubor · po 9 KB"));
  // The total stands in the genitive here, so 3 takes "souborů" and not the few form "soubory"
  // used in the deletion question. Only the ending is compared, which is where the agreement
  // shows.
  EXPECT_TRUE(cs.partialDeleteFailed(1, 1).endsWith(QString::fromUtf8(" 1 souboru")));
  EXPECT_TRUE(cs.partialDeleteFailed(1, 3).endsWith(QString::fromUtf8(" 3 souborů")));
  // Czech sets a no-break space before the percent sign; English sets none.
  EXPECT_EQ(cs.soundThresholdLabel(96), QString::fromUtf8("Přísná (96\u00A0%)"));
}

// 22 takes the same forms as 3, while 12 and 0 take the many forms. In the deletion text the verb
// follows too: plural "zostaną" for 3 and 22, singular "zostanie" for 1, 12 and 0.
TEST(PolishTexts, ThreeFormsInGroupsAndDeletion) {
  const AppStrings& pl = appStringsFor(TovrelLocale::pl);
  const struct {
    std::int64_t n;
    const char* group;
    const char* body;
  } cases[] = {
      {1, "1 identyczny plik · po 4 KB", "1 plik zostanie trwale usunięty. Tej operacji nie można cofnąć."},
      {3, "3 identyczne pliki · po 4 KB", "3 pliki zostaną trwale usunięte. Tej operacji nie można cofnąć."},
      {12, "12 identycznych plików · po 4 KB", "12 plików zostanie trwale usuniętych. Tej operacji nie można cofnąć."},
      {22, "22 identyczne pliki · po 4 KB", "22 pliki zostaną trwale usunięte. Tej operacji nie można cofnąć."},
      {0, "0 identycznych plików · po 4 KB", "0 plików zostanie trwale usuniętych. Tej operacji nie można cofnąć."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pl.groupFilesLine(c.n, false, "4 KB"), QString::fromUtf8(c.group));
    EXPECT_EQ(pl.deleteBody(c.n), QString::fromUtf8(c.body));
  }
  EXPECT_EQ(pl.groupFilesLine(2, true, "4 KB"), QString::fromUtf8("2 podobne pliki · po 4 KB"));
  // As in Czech, the total is in the genitive, so 2 gives "plików" where a plain count of 2 gives
  // "pliki".
  EXPECT_TRUE(pl.partialDeleteFailed(1, 1).endsWith(QString::fromUtf8(" 1 pliku")));
  EXPECT_TRUE(pl.partialDeleteFailed(1, 2).endsWith(QString::fromUtf8(" 2 plików")));
}

TEST(OtherLanguageRows, FrenchPortugueseChineseKorean) {
  const AppStrings& fr = appStringsFor(TovrelLocale::fr);
  EXPECT_EQ(fr.soundThresholdLabel(95), QString::fromUtf8("Stricte (95\u00A0%)"));
  // The total decides in French as well: 0 of 1 is singular, 1 of 4 is plural.
  EXPECT_TRUE(fr.progressComparing(0, 1).endsWith(QString::fromUtf8(" paire")));
  EXPECT_TRUE(fr.progressComparing(1, 4).endsWith(QString::fromUtf8(" paires")));
  const AppStrings& pt = appStringsFor(TovrelLocale::pt);
  // The adjective differs in gender between the two labels, feminine "idênticas" for images and
  // masculine "idênticos" for sounds, so they can't share one text.
  EXPECT_EQ(pt.imageSimilarityLabel(100), QString::fromUtf8("Apenas idênticas (100%)"));
  EXPECT_EQ(pt.soundThresholdLabel(100), QString::fromUtf8("Apenas idênticos (100%)"));
  const AppStrings& zh = appStringsFor(TovrelLocale::zh);
  // Identical and similar differ only in the word before the noun; the counter stays the same.
  EXPECT_EQ(zh.groupFilesLine(3, false, "1.0 KB"), QString::fromUtf8("3 个相同文件 · 每个 1.0 KB"));
  EXPECT_EQ(zh.groupFilesLine(3, true, "1.0 KB"), QString::fromUtf8("3 个相似文件 · 每个 1.0 KB"));
  EXPECT_EQ(appStringsFor(TovrelLocale::ko).deleteBody(4),
            QString::fromUtf8("파일 4개가 영구적으로 삭제됩니다. 이 작업은 되돌릴 수 없습니다."));
}

}  // namespace
