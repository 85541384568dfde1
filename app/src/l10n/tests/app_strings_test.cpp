// Properties every language must have (locales are traced by their index): all keys answered, parameters kept,
// shared choices (bands, duration choices, sizes) the same everywhere.
#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <set>

namespace {

// One call on a strings object together with what its result must hold. A key that takes arguments
// can have several cases, such as a count of 37 and a count of 1, so that the plural and the
// singular wording are both checked.
struct KeyCase {
  // Labels the case in failure messages, and also steers the test: mayHoldPercentSign() looks at
  // this text to decide whether the placeholder check applies. Renaming a label can therefore
  // change what is checked.
  const char* key;
  // The arguments are fixed inside each lambda, so calls with different parameter lists fit into
  // one list and can be run against any language.
  std::function<QString(const AppStrings&)> text;
  QStringList mustContain;  // inserted values that must appear; plain numbers as the language writes them
};

// Contains letters, so the test does not take it for a number and looks for it exactly as written.
// A language that dropped it, or escaped its angle brackets, would fail.
const QString kValue = QStringLiteral("Value<42>");
// A size that is already formatted when it reaches the strings. It must come back unchanged even
// in languages that write a decimal comma, because it is inserted as text and not as a number.
const QString kSize = QStringLiteral("5.6 GB");

// The list is kept by hand: nothing derives it from AppStrings, so a new key is checked only once
// it has a case here. The lambdas capture nothing and take the strings object as a parameter, so
// one list serves all languages.
std::vector<KeyCase> allKeys() {
  using S = const AppStrings&;
  // The values are chosen to be traceable in the output. 4321 has four digits, so it shows whether
  // a text uses its language's grouping: German must write 4.321 and Spanish 4321. Entries such as
  // "≥ 10" or "123 / 456" pin the sign or the separator along with the number. 10485760 is 10 *
  // 1024 * 1024, which is why its labels must contain 10.
  return {
      {"foldersHeader", [](S s) { return s.foldersHeader(); }, {}},
      {"addFolder", [](S s) { return s.addFolder(); }, {}},
      {"remove", [](S s) { return s.remove(); }, {}},
      {"emptyFolders", [](S s) { return s.emptyFolders(); }, {}},
      {"folderPathHint", [](S s) { return s.folderPathHint(); }, {}},
      {"searchMode", [](S s) { return s.searchMode(); }, {}},
      {"modeExact", [](S s) { return s.modeExact(); }, {}},
      {"modeImages", [](S s) { return s.modeImages(); }, {}},
      {"modeMusic", [](S s) { return s.modeMusic(); }, {}},
      {"modeSound", [](S s) { return s.modeSound(); }, {}},
      {"scanButton", [](S s) { return s.scanButton(); }, {}},
      {"stopButton", [](S s) { return s.stopButton(); }, {}},
      {"exactMinSizeLabel", [](S s) { return s.exactMinSizeLabel(); }, {}},
      {"imageMinSizeLabel", [](S s) { return s.imageMinSizeLabel(); }, {}},
      {"minSizeLabel(0)", [](S s) { return s.minSizeLabel(0); }, {}},
      {"minSizeLabel(10 MiB)", [](S s) { return s.minSizeLabel(10485760); }, {QString::fromUtf8("≥ 10")}},
      {"similarityLabel", [](S s) { return s.similarityLabel(kValue); }, {kValue}},
      {"imageSimilarityLabel(100)", [](S s) { return s.imageSimilarityLabel(100); }, {"100"}},
      {"imageSimilarityLabel(93)", [](S s) { return s.imageSimilarityLabel(93); }, {"93"}},
      {"soundThresholdLabel(100)", [](S s) { return s.soundThresholdLabel(100); }, {"100"}},
      {"soundThresholdLabel(97)", [](S s) { return s.soundThresholdLabel(97); }, {"97"}},
      {"soundThresholdLabel(87)", [](S s) { return s.soundThresholdLabel(87); }, {"87"}},
      {"soundThresholdLabel(61)", [](S s) { return s.soundThresholdLabel(61); }, {"61"}},
      {"soundHint", [](S s) { return s.soundHint(); }, {"FLAC"}},
      {"durationLabel", [](S s) { return s.durationLabel(); }, {}},
      {"soundDurationLabel(auto)", [](S s) { return s.soundDurationLabel("auto"); }, {"3"}},
      {"soundDurationLabel(ignore)", [](S s) { return s.soundDurationLabel("ignore"); }, {}},
      {"soundDurationLabel(7)", [](S s) { return s.soundDurationLabel("7"); }, {QString::fromUtf8("± 7")}},
      {"matchBy", [](S s) { return s.matchBy(); }, {}},
      {"matchTitleOnly", [](S s) { return s.matchTitleOnly(); }, {}},
      {"matchTitleArtist", [](S s) { return s.matchTitleArtist(); }, {}},
      {"fuzzyTitle", [](S s) { return s.fuzzyTitle(); }, {}},
      {"musicToleranceLabel(none)", [](S s) { return s.musicToleranceLabel(std::nullopt); }, {}},
      {"musicToleranceLabel(5)", [](S s) { return s.musicToleranceLabel(5); }, {QString::fromUtf8("± 5")}},
      {"progressFilesFound", [](S s) { return s.progressFilesFound(4321); }, {"4321"}},
      {"progressHashing(no total)", [](S s) { return s.progressHashing(123, std::nullopt); }, {"123"}},
      {"progressHashing", [](S s) { return s.progressHashing(123, 456); }, {"123 / 456"}},
      {"progressComparing", [](S s) { return s.progressComparing(123, 456); }, {"123 / 456"}},
      {"statsLine", [](S s) { return s.statsLine(789, 4321); }, {"789", "4321"}},
      {"skippedTooLarge", [](S s) { return s.skippedTooLarge(4321); }, {"4321"}},
      {"idleTitle", [](S s) { return s.idleTitle(); }, {}},
      {"idleSubtitle", [](S s) { return s.idleSubtitle(); }, {}},
      {"scanningBadge", [](S s) { return s.scanningBadge(); }, {}},
      {"scanningSubtitle(1 dir)", [](S s) { return s.scanningSubtitle(4321, 1); }, {"4321"}},
      {"scanningSubtitle", [](S s) { return s.scanningSubtitle(4321, 789); }, {"4321", "789"}},
      {"streamingFooter", [](S s) { return s.streamingFooter(); }, {}},
      {"noDuplicatesTitle", [](S s) { return s.noDuplicatesTitle(); }, {}},
      {"noDuplicatesSubtitle", [](S s) { return s.noDuplicatesSubtitle(); }, {}},
      {"scanCancelledTitle", [](S s) { return s.scanCancelledTitle(); }, {}},
      {"scanFailedTitle", [](S s) { return s.scanFailedTitle(); }, {}},
      {"dismiss", [](S s) { return s.dismiss(); }, {}},
      {"resultsSummary", [](S s) { return s.resultsSummary(12, 34, kSize); }, {"12", "34", kSize}},
      {"originalHint", [](S s) { return s.originalHint(); }, {}},
      {"selectCopies", [](S s) { return s.selectCopies(); }, {}},
      {"selectAll", [](S s) { return s.selectAll(); }, {}},
      {"deselect", [](S s) { return s.deselect(); }, {}},
      {"recycleButton", [](S s) { return s.recycleButton(37); }, {"37"}},
      {"groupFilesLine(identical)", [](S s) { return s.groupFilesLine(37, false, kSize); }, {"37", kSize}},
      {"groupFilesLine(similar)", [](S s) { return s.groupFilesLine(37, true, kSize); }, {"37", kSize}},
      {"groupFilesLine(one)", [](S s) { return s.groupFilesLine(1, true, kSize); }, {"1", kSize}},
      {"wastedSuffix", [](S s) { return s.wastedSuffix(kSize); }, {kSize}},
      {"moveToRecycleTooltip", [](S s) { return s.moveToRecycleTooltip(); }, {}},
      {"deletePermanentlyTooltip", [](S s) { return s.deletePermanentlyTooltip(); }, {}},
      {"originalBadge", [](S s) { return s.originalBadge(); }, {}},
      {"viewImage", [](S s) { return s.viewImage(); }, {}},
      {"viewVideo", [](S s) { return s.viewVideo(); }, {}},
      {"playVideo", [](S s) { return s.playVideo(); }, {}},
      {"framesNotRead", [](S s) { return s.framesNotRead(); }, {}},
      {"listenTooltip", [](S s) { return s.listenTooltip(); }, {}},
      {"stopPlaybackTooltip", [](S s) { return s.stopPlaybackTooltip(); }, {}},
      {"showInExplorer", [](S s) { return s.showInExplorer(); }, {}},
      {"deleteTitle", [](S s) { return s.deleteTitle(); }, {}},
      {"deleteBody", [](S s) { return s.deleteBody(37); }, {"37"}},
      {"deleteBody(1)", [](S s) { return s.deleteBody(1); }, {"1"}},
      {"cancelAction", [](S s) { return s.cancelAction(); }, {}},
      {"deleteAction", [](S s) { return s.deleteAction(); }, {}},
      {"movedToRecycle", [](S s) { return s.movedToRecycle(37); }, {"37"}},
      {"movedToRecycle(1)", [](S s) { return s.movedToRecycle(1); }, {"1"}},
      {"deletedPermanently", [](S s) { return s.deletedPermanently(37); }, {"37"}},
      {"deletedPermanently(1)", [](S s) { return s.deletedPermanently(1); }, {"1"}},
      {"partialDeleteFailed", [](S s) { return s.partialDeleteFailed(3, 37); }, {"3", "37"}},
      {"partialDeleteFailed(of 1)", [](S s) { return s.partialDeleteFailed(7, 1); }, {"7", "1"}},
      {"operationCancelled", [](S s) { return s.operationCancelled(); }, {}},
      {"recycleFailed", [](S s) { return s.recycleFailed(); }, {}},
      {"viewerTitle", [](S s) { return s.viewerTitle(2, 9, false); }, {"2 / 9"}},
      {"viewerTitle(original)", [](S s) { return s.viewerTitle(2, 9, true); }, {"2 / 9"}},
      {"toggleInfo", [](S s) { return s.toggleInfo(); }, {}},
      {"close", [](S s) { return s.close(); }, {}},
      {"infoFile", [](S s) { return s.infoFile(); }, {}},
      {"infoSize", [](S s) { return s.infoSize(); }, {}},
      {"infoDimensions", [](S s) { return s.infoDimensions(); }, {}},
      {"infoFormat", [](S s) { return s.infoFormat(); }, {}},
      {"infoModified", [](S s) { return s.infoModified(); }, {}},
      {"infoTaken", [](S s) { return s.infoTaken(); }, {}},
      {"infoCamera", [](S s) { return s.infoCamera(); }, {}},
      {"linkButton", [](S s) { return s.linkButton(); }, {}},
      {"linkHard", [](S s) { return s.linkHard(); }, {}},
      {"linkSymbolic", [](S s) { return s.linkSymbolic(); }, {}},
      {"linkReflink", [](S s) { return s.linkReflink(); }, {"reflink"}},
      {"linkExactOnly", [](S s) { return s.linkExactOnly(); }, {}},
      {"linkTitle", [](S s) { return s.linkTitle(); }, {}},
      {"linkBodyHard", [](S s) { return s.linkBodyHard(4321); }, {"4321"}},
      {"linkBodySymbolic", [](S s) { return s.linkBodySymbolic(4321); }, {"4321"}},
      {"linkBodyReflink", [](S s) { return s.linkBodyReflink(4321); }, {"4321", "btrfs", "XFS"}},
      {"linkAction", [](S s) { return s.linkAction(); }, {}},
      {"linkedNotice", [](S s) { return s.linkedNotice(4321); }, {"4321"}},
      {"linkFailedNotice", [](S s) { return s.linkFailedNotice(4321); }, {"4321"}},
      {"keptNotLinked", [](S s) { return s.keptNotLinked(kValue); }, {kValue}},
      {"keepOldest", [](S s) { return s.keepOldest(); }, {}},
      {"keepNewest", [](S s) { return s.keepNewest(); }, {}},
      {"keepLargest", [](S s) { return s.keepLargest(); }, {}},
      {"keepResolution", [](S s) { return s.keepResolution(); }, {}},
      {"keepBitrate", [](S s) { return s.keepBitrate(); }, {}},
      {"keepLongest", [](S s) { return s.keepLongest(); }, {}},
      {"keepShortestPath", [](S s) { return s.keepShortestPath(); }, {}},
      {"keepFirstFolder", [](S s) { return s.keepFirstFolder(); }, {}},
      {"keepRuleMenu", [](S s) { return s.keepRuleMenu(); }, {}},
      {"invertSelection", [](S s) { return s.invertSelection(); }, {}},
      {"referenceFolder", [](S s) { return s.referenceFolder(); }, {}},
      {"keptInReferenceFolder", [](S s) { return s.keptInReferenceFolder(); }, {}},
      {"keptDifferentOwnerOrPermissions", [](S s) { return s.keptDifferentOwnerOrPermissions(); }, {}},
      {"exclusionsHeader", [](S s) { return s.exclusionsHeader(); }, {}},
      {"exclusionHint", [](S s) { return s.exclusionHint(); }, {"*.tmp"}},
      {"addExclusion", [](S s) { return s.addExclusion(); }, {}},
      {"maxSizeLabel", [](S s) { return s.maxSizeLabel(); }, {}},
      {"maxSizeChoice(0)", [](S s) { return s.maxSizeChoice(0); }, {}},
      {"maxSizeChoice(10 MiB)", [](S s) { return s.maxSizeChoice(10485760); }, {QString::fromUtf8("≤ 10")}},
      {"filesFromCache", [](S s) { return s.filesFromCache(4321); }, {"4321"}},
      {"scanCacheUnavailable", [](S s) { return s.scanCacheUnavailable(); }, {}},
      {"scanCacheReplaced", [](S s) { return s.scanCacheReplaced(); }, {}},
      {"clearScanCache", [](S s) { return s.clearScanCache(); }, {}},
      {"saveReviewAction", [](S s) { return s.saveReviewAction(); }, {}},
      {"openReviewAction", [](S s) { return s.openReviewAction(); }, {}},
      {"exportCsvAction", [](S s) { return s.exportCsvAction(); }, {}},
      {"reviewFileFilter", [](S s) { return s.reviewFileFilter(); }, {}},
      {"csvFileFilter", [](S s) { return s.csvFileFilter(); }, {}},
      {"reviewSaved", [](S s) { return s.reviewSaved(); }, {}},
      {"csvExported", [](S s) { return s.csvExported(); }, {}},
      {"fileNotSaved", [](S s) { return s.fileNotSaved(kValue); }, {kValue}},
      {"nothingToSave", [](S s) { return s.nothingToSave(); }, {}},
      {"reviewNotOpened", [](S s) { return s.reviewNotOpened(kValue); }, {kValue}},
      {"reviewMembersChanged", [](S s) { return s.reviewMembersChanged(4321); }, {"4321"}},
      {"keptVanishedSinceReview", [](S s) { return s.keptVanishedSinceReview(); }, {}},
      {"keptChangedSinceReview", [](S s) { return s.keptChangedSinceReview(); }, {}},
      {"keptReplacedSinceReview", [](S s) { return s.keptReplacedSinceReview(); }, {}},
      {"undoAction", [](S s) { return s.undoAction(); }, {}},
      {"restoredFromTrash", [](S s) { return s.restoredFromTrash(4321); }, {"4321"}},
      {"notRestoredPathTaken", [](S s) { return s.notRestoredPathTaken(4321); }, {"4321"}},
      {"notRestored", [](S s) { return s.notRestored(4321); }, {"4321"}},
      {"restoredFromTrash(1)", [](S s) { return s.restoredFromTrash(1); }, {"1"}},
      {"undoLastTrash", [](S s) { return s.undoLastTrash(); }, {}},
      {"allCopiesDealtWithTitle", [](S s) { return s.allCopiesDealtWithTitle(); }, {}},
      {"allCopiesDealtWithSubtitle", [](S s) { return s.allCopiesDealtWithSubtitle(4321, 321); }, {"4321", "321"}},
      {"belowMinSizeNote", [](S s) { return s.belowMinSizeNote(4321, kValue); }, {"4321", kValue}},
      {"belowMinSizeNote(1)", [](S s) { return s.belowMinSizeNote(1, kValue); }, {"1", kValue}},
      {"includeSmallerFiles", [](S s) { return s.includeSmallerFiles(); }, {}},
      {"otherModeResults", [](S s) { return s.otherModeResults(kValue); }, {kValue}},
      {"playbackNoOutput", [](S s) { return s.playbackNoOutput(); }, {}},
      {"playbackFailed", [](S s) { return s.playbackFailed(); }, {}},
      {"scanCacheCleared", [](S s) { return s.scanCacheCleared(kValue); }, {kValue}},
      {"folderNotFound", [](S s) { return s.folderNotFound(); }, {}},
      {"pathNotFolder", [](S s) { return s.pathNotFolder(); }, {}},
      {"chooseFolderTitle", [](S s) { return s.chooseFolderTitle(); }, {}},
      {"keepRuleHint", [](S s) { return s.keepRuleHint(kValue); }, {kValue}},
      {"originalChosenBy", [](S s) { return s.originalChosenBy(kValue); }, {kValue}},
      {"originalInReferenceFolder", [](S s) { return s.originalInReferenceFolder(); }, {}},
  };
}

// Percent texts may legitimately hold "%5" (a sign before the number), so the
// check for a forgotten placeholder skips them.
bool mayHoldPercentSign(const QString& key) {
  // The match is case-sensitive and works on the case label. "imageSimilarityLabel(93)" contains
  // "Similarity" and is exempt, while "similarityLabel" starts with a small letter, matches none
  // of the three tests and is still checked for a leftover placeholder.
  return key.contains("Similarity") || key.contains("Threshold") || key.startsWith("soundDuration");
}

// Runs every case against every language. The checks are all EXPECT, so one bad text does not hide
// the others: a single run reports each language and key that fails.
TEST(AppStrings, EveryLanguageAnswersEveryKeyAndKeepsItsValues) {
  // QString::arg() leaves a placeholder in the text when no argument is given for it, so a
  // template with one number too many shows up as "%2" in the result. A digit has to follow the
  // sign directly, so "95 %" does not match.
  const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& strings = appStringsFor(locale);
    for (const KeyCase& c : allKeys()) {
      const QString key = QString::fromLatin1(c.key);
      const QString text = c.text(strings);
      // All cases pass through the same few lines, so a bare failure would not say which text was
      // wrong. The trace adds the language index, the case label and the text itself, and is
      // printed only when a check fails.
      SCOPED_TRACE(std::to_string(static_cast<int>(locale)) + " " + c.key + ": " + text.toStdString());
      // Trimming first makes a text of nothing but spaces count as missing.
      EXPECT_FALSE(text.trimmed().isEmpty());
      for (const QString& value : c.mustContain) {
        bool isNumber = false;
        // Succeeds only if the whole string is a number. "4321" does, while "FLAC", "2 / 9" and "±
        // 7" do not and are searched for as they stand.
        const qlonglong number = value.toLongLong(&isNumber);
        // Uses Qt's own formatting instead of countText(). The two agree here because countText()
        // returns Qt's text unchanged for fewer than five digits, and no plain number in the list
        // is longer than that. A case with 12345 could fail in a language where the regrouping in
        // countText() changes the result.
        const QString shown = isNumber ? strings.locale().toString(number) : value;
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
      }
      // Only the placeholder check is skipped for percent texts; the checks for an empty text and
      // for the inserted values have already run on them.
      if (!mayHoldPercentSign(key)) {
        EXPECT_FALSE(text.contains(placeholder));
      }
    }
  }
}

// Works by counting distinct results: a set drops repeats, so its size equals the number of
// languages only if no two of them gave the same thing.
TEST(AppStrings, EachLanguageHasItsOwnTexts) {
  // Catches a language that silently falls back to another's words.
  std::set<const AppStrings*> seen;
  // The addresses alone would miss a separate strings object that was filled with another
  // language's words, so one visible text is compared as well.
  std::set<QString> scanButtons;
  for (TovrelLocale locale : kTovrelLocales) {
    // Stores the address, which works because appStringsFor() hands back a reference to a lasting
    // object. Two languages that lead to the same object leave the set one short.
    seen.insert(&appStringsFor(locale));
    scanButtons.insert(appStringsFor(locale).scanButton());
  }
  EXPECT_EQ(seen.size(), kTovrelLocales.size());
  EXPECT_EQ(scanButtons.size(), kTovrelLocales.size());
  // The two counts would stay the same if two languages were swapped, so one known text ties a
  // language to its own words.
  EXPECT_EQ(appStringsFor(TovrelLocale::de).scanButton(), QString::fromUtf8("Nach Duplikaten suchen"));
}

TEST(AppStrings, UnknownLanguageFallsBackToEnglish) {
  // A value that matches none of the languages, reached by a cast as a damaged or outdated number
  // would be.
  const auto unknown = static_cast<TovrelLocale>(99);
  // Compares addresses, so the fallback has to be the English object itself and not merely one
  // with equal texts.
  EXPECT_EQ(&appStringsFor(unknown), &appStringsFor(TovrelLocale::en));
}

// Checks the choices whose logic is meant to be common to the languages while their words differ.
// Expected values are mostly built from the strings object itself or from its locale, so the test
// needs no table of translations.
TEST(AppStrings, SharedChoicesAreTheSameInEveryLanguage) {
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    SCOPED_TRACE(std::to_string(static_cast<int>(locale)));
    // Size labels: "≥ " and the same KB / MB choice everywhere, written by
    // the language.
    EXPECT_EQ(s.minSizeLabel(102400), QString::fromUtf8("≥ ") + kbytes(102400, s.locale()));
    // 1572864 is 1.5 * 1024 * 1024, a size with a fraction, so the decimal sign depends on the
    // language. The expected text comes from the same kbytes() with the same locale: this checks
    // the prefix and the locale used, not the rounding inside kbytes().
    EXPECT_EQ(s.minSizeLabel(1572864), QString::fromUtf8("≥ ") + kbytes(1572864, s.locale()));
    // Every size of zero or less means that there is no lower limit, so a negative value must read
    // like 0 and not like a size.
    EXPECT_EQ(s.minSizeLabel(-1), s.minSizeLabel(0));
    // Without a limit the label is words alone; the sign would promise a number that is not there.
    EXPECT_FALSE(s.minSizeLabel(0).contains(QString::fromUtf8("≥")));
    // Viewer position counts from 1 and the original mark is only appended.
    EXPECT_TRUE(s.viewerTitle(3, 5, true).startsWith(QStringLiteral("3 / 5 · ")));
    // Exact equality here, next to the prefix check above, shows that nothing is added for a copy.
    // Single digits keep grouping out of the comparison.
    EXPECT_EQ(s.viewerTitle(3, 5, false), QStringLiteral("3 / 5"));
    // The duration choices: auto and ignore are words, anything else seconds.
    EXPECT_NE(s.soundDurationLabel("auto"), s.soundDurationLabel("ignore"));
    // Ignoring the duration is the same choice in the sound and the music search, so both settings
    // have to use the same words.
    EXPECT_EQ(s.soundDurationLabel("ignore"), s.musicToleranceLabel(std::nullopt));
    // One side receives the seconds as text and the other as a number. durationChoiceText()
    // inserts the text as it stands, toleranceText() writes the number through the locale, and for
    // 10 both must end in the same label.
    EXPECT_EQ(s.soundDurationLabel("10"), s.musicToleranceLabel(10));
    // With the same count done, a known total must change the text. A language that used one
    // template for both cases would fail here.
    EXPECT_NE(s.progressHashing(5, std::nullopt), s.progressHashing(5, 5));
    // The keep rules share one menu: each must read differently.
    const std::set<QString> rules = {s.keepOldest(),  s.keepNewest(),  s.keepLargest(),      s.keepResolution(),
                                     s.keepBitrate(), s.keepLongest(), s.keepShortestPath(), s.keepFirstFolder()};
    // Two rules with the same wording would merge in the set and make it smaller than eight,
    // leaving a menu with two entries that cannot be told apart.
    EXPECT_EQ(rules.size(), 8u);
    // No upper limit and no lower limit are different statements, so their texts for 0 may not be
    // the same.
    EXPECT_NE(s.maxSizeChoice(0), s.minSizeLabel(0));
  }
}

// Finds the band edges from the outside, by comparing labels once their numbers are removed. No
// translated word appears in the test, so rewording a band is free as long as the five stay
// different.
TEST(AppStrings, ThresholdBandsChangeAtTheSamePercentsEverywhere) {
  // Within a band the texts differ only by the number; across a boundary the
  // words change.
  const int bands[][2] = {{100, 100}, {95, 99}, {90, 94}, {85, 89}, {50, 84}};
  const auto words = [](const QString& text) {
    // Works on a copy because remove() changes the string it is called on. Whole runs of digits go
    // at once, so 100, 84 and 0 leave nothing behind that depends on their length.
    return QString(text).remove(QRegularExpression(QStringLiteral("[0-9]+")));
  };
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    SCOPED_TRACE(std::to_string(static_cast<int>(locale)));
    std::set<QString> bandWords;
    for (const auto& band : bands) {
      EXPECT_EQ(words(s.soundThresholdLabel(band[0])), words(s.soundThresholdLabel(band[1])));
      // One end of each pair is enough, since the line before has already compared it with the
      // other end.
      bandWords.insert(words(s.soundThresholdLabel(band[0])));
    }
    // The pairs alone would also hold if all percents shared one text. Five distinct wordings show
    // that the words really change at each edge.
    EXPECT_EQ(bandWords.size(), 5u);
    // The last pair goes down only to 50. This comparison samples the far end as well, so an extra
    // band that included 0 would be noticed.
    EXPECT_EQ(words(s.soundThresholdLabel(84)), words(s.soundThresholdLabel(0)));
  }
}

// Pins the two similarity labels to each other, number included, so a change of wording or of a
// band edge has to be made in both.
TEST(AppStrings, ImageBandsEqualSoundBandsExceptForPortugueseAgreement) {
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    // The range includes both sides of the edges at 85, 90, 95 and 100, so each of the five bands
    // is compared at least once.
    for (int percent = 80; percent <= 100; ++percent) {
      // The exception is a single cell, Portuguese at 100, where the label is the one for
      // identical files. Portuguese at 99 and below must match like the other languages.
      const bool portugueseIdentical = locale == TovrelLocale::pt && percent == 100;
      if (portugueseIdentical) {
        // The exception is asserted and not just skipped: giving both Portuguese labels the same
        // text at 100 fails the test, so the special case cannot outlive its reason.
        EXPECT_NE(s.imageSimilarityLabel(percent), s.soundThresholdLabel(percent));
      } else {
        EXPECT_EQ(s.imageSimilarityLabel(percent), s.soundThresholdLabel(percent))
            << std::to_string(static_cast<int>(locale)) << " " << percent;
      }
    }
  }
}

// The reasons the file system and the removal give in English read in the
// interface language on a row; a reason without a translation keeps its words.
TEST(AppStrings, SystemReasonsAreTranslatedAndUnknownOnesKept) {
  // The two samples come from different parts of the table, one from the file-system reasons and
  // one from the C library's errors. Each must equal its row's English text letter by letter,
  // because systemReason() matches whole strings.
  const QString extents = QStringLiteral("The file system cannot share extents");
  const QString denied = QStringLiteral("Permission denied");
  // English reads column 0, which is also the key, so a matched reason comes back unchanged.
  EXPECT_EQ(appStringsFor(TovrelLocale::en).systemReason(extents), extents);
  EXPECT_EQ(appStringsFor(TovrelLocale::de).systemReason(extents),
            QString::fromUtf8("Das Dateisystem kann keine Extents teilen"));
  // Japanese is the last column but one. A row with a string too many or too few before that point
  // would show a neighbouring language here, which a check of an early column would miss.
  EXPECT_EQ(appStringsFor(TovrelLocale::ja).systemReason(denied), QString::fromUtf8("アクセスが拒否されました"));
  std::set<QString> words;
  for (TovrelLocale locale : kTovrelLocales) {
    const AppStrings& s = appStringsFor(locale);
    // Collects one translation per language. Two columns with the same text, or a language sent to
    // the English column by mistake, would leave the set too small.
    words.insert(s.systemReason(extents));
    // Asked of every language and not only of English, because an unknown reason must pass through
    // whichever column was chosen.
    EXPECT_EQ(s.systemReason(QStringLiteral("Something new")), QStringLiteral("Something new"));
  }
  EXPECT_EQ(words.size(), kTovrelLocales.size());  // every language has its own words
}

}  // namespace
