/*
 * Supplies the Swedish texts of a duplicate-file finder through one constant object that
 * appStringsSv() hands out as an AppStrings reference. Fixed captions are literals wrapped by
 * utf8(); texts with values begin as templates with %1, %2 markers and are completed by fill()
 * with locale(), by a shared text helper, or by QString::arg when a plain string goes in. Swedish
 * nouns and participles change with number, so a count either chooses between two whole phrases,
 * through counted() or singularOrPlural(), or stands after a colon where nothing has to agree with
 * it. The class adds no data members, so the methods depend on no call order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The first text spells out 100 and has no marker, while the other four take the percentage at %1.
// The percent sign after %1 is literal, because a marker in Qt is a percent sign followed by
// digits. The texts run from strictest to most tolerant, and that order has to survive a
// rewording, since bandLabel() gets the table as a whole.
constexpr BandTexts kBands = {"Endast identiska (100%)", "Strikt (%1%)", "Balanserad (%1%)", "Tolerant (%1%)",
                              "Mycket tolerant (%1%)"};

}  // namespace

// Sits outside the unnamed namespace, so the class name has to stay unique in the program, whereas
// kBands may be reused by another language. The override on each method turns a signature that no
// longer matches AppStrings into a compile error instead of a silently separate method.
class AppStringsSv final : public AppStrings {
 public:
  // The other methods pass this locale to the formatting helpers, so numbers inside a sentence
  // follow the same language as its words.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::sv); }
  QString foldersHeader() const override { return utf8("Mappar att söka igenom"); }
  QString addFolder() const override { return utf8("Lägg till mapp"); }
  QString remove() const override { return utf8("Ta bort från listan"); }
  QString emptyFolders() const override { return utf8("Lägg till minst en mapp att söka igenom"); }
  QString folderPathHint() const override { return utf8("Skriv eller klistra in en sökväg"); }
  QString searchMode() const override { return utf8("Sökläge"); }
  QString modeExact() const override { return utf8("Exakta dubbletter"); }
  QString modeImages() const override { return utf8("Liknande bilder"); }
  QString modeMusic() const override { return utf8("Liknande musik"); }
  QString modeSound() const override { return utf8("Liknande ljud"); }
  QString modeVideos() const override { return utf8("Liknande videor"); }
  QString videoMinSizeLabel() const override { return utf8("Ignorera videor mindre än"); }
  // The 12 is plain text and not a marker value, so it does not follow a change in how many frames
  // are taken from a video.
  QString videoHint() const override { return utf8("Tar 12 bildrutor ur varje video (FFmpeg, i en separat isolerad process): MP4, MKV, WEBM, AVI, MOV, WMV med flera."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // The test asks whether a value is present, not whether it is nonzero: 5 gives "± 5 %", 0
    // gives "± 0 %", and an empty optional gives the text for ignoring the length. The last
    // percent sign has no digit after it and therefore stays literal.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignorera längd");
  }
  // The count follows a colon, so the phrase reads correctly for 1 and for 20 without a second
  // form. It starts in lower case, like videosTooUniform() and skippedTooLarge(), because it is
  // worded as a fragment and not as a sentence.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "kunde inte läsas: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "för enformiga för att jämföra: %1", files); }
  QString scanButton() const override { return utf8("Sök efter dubbletter"); }
  QString stopButton() const override { return utf8("Stoppa sökningen"); }
  QString exactMinSizeLabel() const override { return utf8("Ignorera filer mindre än"); }
  QString imageMinSizeLabel() const override { return utf8("Ignorera bilder mindre än"); }
  // Hands over the raw byte count and supplies just the phrase for "any size"; the wording of a
  // concrete size is left to minSizeText(). maxSizeChoice() is built the same way with a phrase
  // for "no limit".
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Valfri storlek"); }
  // The value arrives as finished text and goes in unchanged, so the caller decides on digits and
  // percent sign.
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Likhet: %1", value); }
  // Shares kBands with soundThresholdLabel(), so a changed band text shows up for both images and
  // sounds.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // byDesktop() takes the Windows wording first and the wording for other desktops second.
    // Swapping them would still compile, but would name the wrong decoder and the wrong list of
    // formats, as WMA appears just in the Windows text.
    return utf8(byDesktop(
        "Avkodar början av varje ljudfil (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG om systemets kodek "
        "finns.",
        "Avkodar början av varje ljudfil (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Längden måste stämma"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The choice is a string and not a number of seconds. The three texts cover the automatic
    // rule, ignoring the length and a fixed tolerance, in that order; they are all plain literals,
    // so a swap would go unnoticed by the compiler.
    return durationChoiceText(choice, "Auto (5% + 3 s)", "Ignorera längd", "± %1 s");
  }
  QString matchBy() const override { return utf8("Matcha på"); }
  QString matchTitleOnly() const override { return utf8("Endast titel"); }
  QString matchTitleArtist() const override { return utf8("Titel + artist"); }
  QString fuzzyTitle() const override { return utf8("Ungefärlig matchning (liknande namn)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // The optional is passed on as it is, which keeps "no limit on length" distinct from a
    // tolerance of 0 seconds.
    return toleranceText(locale(), seconds, "Ignorera längd", "± %1 s");
  }
  // Both the noun and the participle change, so complete phrases are paired: 1 gives "1 fil
  // hittad" and 3 gives "3 filer hittade".
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 fil hittad", "%1 filer hittade");
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // Swedish agrees with the number next to the noun, which is the total when it is known and the
    // running count otherwise. With done 1 and total 250, n is 250 and the text reads "Bearbetar 1
    // / 250 filer"; with done 1 and no total, n is 1 and it reads "Bearbetar 1 fil".
    const std::int64_t n = total.value_or(done);
    // Both templates are chosen with the same n before the call, and the optional total goes along
    // with them. The first has no place for a total, so the second, with %1 and %2, is the one
    // that fits a known total.
    return hashingText(locale(), done, total, singularOrPlural(n, "Bearbetar %1 fil", "Bearbetar %1 filer"),
                       singularOrPlural(n, "Bearbetar %1 / %2 fil", "Bearbetar %1 / %2 filer"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    // "Par" is the same word in singular and plural, so one template serves any total.
    return fill(locale(), "Jämför %1 / %2 par", done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Two numbers need agreement independently of each other, so two counted phrases are built and
    // joined: 1 folder and 200 files give "1 mapp · 200 filer kontrollerade". The separator goes
    // through utf8() because the middle dot is not ASCII.
    return counted(locale(), dirs, "%1 mapp", "%1 mappar") + utf8(" · ") +
           counted(locale(), files, "%1 fil kontrollerad", "%1 filer kontrollerade");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "hoppades över, för stora: %1", files); }

  QString idleTitle() const override { return utf8("Inget har sökts igenom än"); }
  QString idleSubtitle() const override {
    // Quotes the caption returned by scanButton(). The words are repeated here as a literal, so
    // renaming the button means changing this sentence too.
    return utf8("Välj mappar till vänster och klicka på ”Sök efter dubbletter”.");
  }
  QString scanningBadge() const override { return utf8("söker…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The two counted phrases are finished first and then placed as strings: 1 file and 3 folders
    // give "1 fil hittad i 3 mappar hittills". The parameters come as files, then folders, the
    // reverse of statsLine(); as both are 64-bit integers, a mix-up would compile.
    return fill(locale(), "%1 i %2 hittills", counted(locale(), files, "%1 fil hittad", "%1 filer hittade"),
                counted(locale(), dirs, "%1 mapp", "%1 mappar"));
  }
  QString streamingFooter() const override { return utf8("Sökning pågår… nya grupper visas här automatiskt"); }
  QString noDuplicatesTitle() const override { return utf8("Inga dubbletter hittades"); }
  QString noDuplicatesSubtitle() const override { return utf8("Varje kontrollerad fil är unik."); }
  QString scanCancelledTitle() const override { return utf8("Sökningen avbröts"); }
  QString scanFailedTitle() const override { return utf8("Sökningen misslyckades"); }
  QString dismiss() const override { return utf8("Stäng"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // Each number stands after its label, which avoids eight combinations of singular and plural
    // words. The wasted space is already formatted text, so no unit is added here.
    return fill(locale(), "Grupper: %1 · Dubbletter: %2 · Slösat utrymme: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // The wording is tied to the rule that keeps the oldest file. keepRuleHint() carries the same
    // message for a rule given by name.
    return utf8("Den äldsta filen i varje grupp markeras som original och behålls som standard.");
  }
  QString selectCopies() const override { return utf8("Markera kopior"); }
  QString selectAll() const override { return utf8("Markera alla"); }
  QString deselect() const override { return utf8("Avmarkera"); }
  // "Papperskorgen" is used for every desktop in these texts, so no byDesktop() choice is needed,
  // unlike in showInExplorer().
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Till Papperskorgen (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices are nested: similar selects the pair of phrases and count selects the form
    // within it. Three identical files of "2 MB" give "3 identiska filer · 2 MB vardera". Keeping
    // a pointer is enough because the candidates are string literals, which live as long as the
    // program.
    const char* templ =
        similar ? singularOrPlural(count, "%1 liknande fil · %2 vardera", "%1 liknande filer · %2 vardera")
                : singularOrPlural(count, "%1 identisk fil · %2 vardera", "%1 identiska filer · %2 vardera");
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 slösat", size); }
  QString moveToRecycleTooltip() const override { return utf8("Flytta markerade till Papperskorgen"); }
  QString deletePermanentlyTooltip() const override { return utf8("Ta bort markerade permanent"); }
  QString originalBadge() const override { return utf8("original"); }
  QString viewImage() const override { return utf8("Visa bild"); }
  QString viewVideo() const override { return utf8("Jämför bildrutor"); }
  QString playVideo() const override { return utf8("Spela upp i standardspelaren"); }
  QString framesNotRead() const override { return utf8("Bildrutorna kunde inte läsas"); }
  QString listenTooltip() const override { return utf8("Lyssna på den här kopian"); }
  QString stopPlaybackTooltip() const override { return utf8("Stoppa uppspelningen"); }
  QString showInExplorer() const override { return utf8(byDesktop("Visa i Utforskaren", "Visa i filhanteraren")); }
  QString deleteTitle() const override { return utf8("Ta bort permanent?"); }
  QString deleteBody(std::int64_t count) const override {
    // singularOrPlural() just picks the template and fill() inserts the number, so count is passed
    // to both. They must get the same value, or the noun would disagree with the number shown.
    return fill(locale(), singularOrPlural(count, "%1 fil tas bort permanent. Det går inte att ångra.",
                                 "%1 filer tas bort permanent. Det går inte att ångra."),
                count);
  }
  QString cancelAction() const override { return utf8("Avbryt"); }
  QString deleteAction() const override { return utf8("Ta bort"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fil flyttades till Papperskorgen", "%1 filer flyttades till Papperskorgen"),
                count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fil togs bort permanent", "%1 filer togs bort permanent"), count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The noun follows the total and not the number of failures: 1 of 5 gives "1 av 5 filer",
    // while 1 of 1 gives "1 av 1 fil". Choosing by failed would produce "1 av 5 fil".
    return fill(locale(), singularOrPlural(total, "%1 av %2 fil kunde inte tas bort", "%1 av %2 filer kunde inte tas bort"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Åtgärden avbröts"); }
  QString recycleFailed() const override { return utf8("Det gick inte att flytta filerna till Papperskorgen"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Passes the same lower-case word that originalBadge() returns; the two literals have to be
    // changed together to keep the badge and the viewer title alike.
    return viewerTitleText(locale(), position, count, isOriginal, "original");
  }
  QString everyCopyTitle() const override { return utf8("Ta bort alla kopior?"); }
  // The number counts groups that would lose their last copy, not files to be removed, which is
  // why the label before the colon is spelled out.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Grupper som inte skulle ha någon kopia kvar: %1. Ta bort filerna ändå?", groups); }
  QString everyCopyAction() const override { return utf8("Ta bort alla"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Hoppades över, ändrade sedan sökningen: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Hoppades över, ingen kontrollerad kopia kvar: %1", count); }
  // Singular wording for one file, where skippedChangedSinceScan() reports a number of files in
  // the plural.
  QString keptChangedSinceScan() const override { return utf8("Ändrad sedan sökningen"); }
  QString keptNoVerifiedCopy() const override { return utf8("Ingen kontrollerad kopia kvar"); }
  // There is no number to format, so arg() is used without a locale. With this single call,
  // percent signs inside the reason stay as they are; a second chained arg() would search the
  // inserted reason for markers as well.
  QString keptFailed(const QString& reason) const override { return utf8("Inte borttagen: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // The name goes last and no full stop follows it, so no punctuation can be taken for part of
    // the file name.
    return utf8("Inställningsfilen var skadad, så standardinställningarna används. Den skadade filen har sparats som %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Visa eller dölj filinformation"); }
  // Same word as dismiss(), but a separate text, so either one can be reworded without touching
  // the other.
  QString close() const override { return utf8("Stäng"); }
  QString infoFile() const override { return utf8("Fil"); }
  QString infoSize() const override { return utf8("Storlek"); }
  QString infoDimensions() const override { return utf8("Dimensioner"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Ändrad"); }
  QString infoTaken() const override { return utf8("Tagen"); }
  QString infoCamera() const override { return utf8("Kamera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Ersätt med länkar"); }
  QString linkHard() const override { return utf8("Hårda länkar"); }
  QString linkSymbolic() const override { return utf8("Symboliska länkar"); }
  QString linkReflink() const override { return utf8("Delad lagring (reflink)"); }
  QString linkExactOnly() const override { return utf8("Endast identiska filer kan ersättas med länkar: sök efter exakta dubbletter"); }
  QString linkTitle() const override { return utf8("Ersätta med länkar?"); }
  // Hard links are several names for one file, hence the warning that an edit through one path
  // changes them all. The three link bodies describe different consequences and cannot stand in
  // for one another.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Filer att ersätta: %1. Var och en blir en hård länk till en kopia som blir kvar. Alla sökvägar finns kvar; en ändring via någon av dem ändrar alla.", count); }
  // A symbolic link stores the path of its target, so the text warns about moving or deleting the
  // copy that stays, a risk that hard links do not have.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Filer att ersätta: %1. Var och en blir en symbolisk länk till en kopia som blir kvar. Alla sökvägar finns kvar; om den kopian flyttas eller tas bort slutar länkarna att fungera.", count); }
  // A reflink shares storage blocks until one side is written, so later edits stay separate. It
  // needs support from the file system, which is why the text names btrfs and XFS.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Filer att ersätta: %1. Var och en behåller sin sökväg och delar lagring med en kopia som blir kvar; en senare ändring av en fil ändrar inte de andra. Kräver btrfs, XFS eller ett liknande filsystem.", count); }
  QString linkAction() const override { return utf8("Ersätt"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Ersatta med länkar: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Kunde inte ersättas med länkar: %1", count); }
  // Says that a file was not linked, while keptFailed() says that it was not removed; the reason
  // is inserted verbatim in both.
  QString keptNotLinked(const QString& reason) const override { return utf8("Inte länkad: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Behåll den äldsta"); }
  QString keepNewest() const override { return utf8("Behåll den nyaste"); }
  QString keepLargest() const override { return utf8("Behåll den största filen"); }
  // The parentheses name the kinds of media that have a resolution; keepBitrate() and
  // keepLongest() list theirs in the same way.
  QString keepResolution() const override { return utf8("Behåll högsta upplösning (bilder, videor)"); }
  QString keepBitrate() const override { return utf8("Behåll högsta bithastighet eller förlustfri (musik, ljud, videor)"); }
  QString keepLongest() const override { return utf8("Behåll den längsta (videor, musik, ljud)"); }
  QString keepShortestPath() const override { return utf8("Behåll den kortaste sökvägen"); }
  // Refers to the order of the folder list, so the outcome of this rule depends on which folder
  // stands first.
  QString keepFirstFolder() const override { return utf8("Behåll den i listans första mapp"); }
  QString keepRuleMenu() const override { return utf8("Vilken kopia som behålls"); }
  QString invertSelection() const override { return utf8("Invertera markering"); }
  QString referenceFolder() const override { return utf8("Referensmapp: dess filer behålls och tas aldrig bort"); }
  QString keptInReferenceFolder() const override { return utf8("I en referensmapp: tas aldrig bort"); }
  // The paths of a hard link share one owner and one set of permissions, so linking files that
  // differ in these would change them for one of the paths.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Annan ägare eller andra behörigheter: inte länkad"); }
  QString exclusionsHeader() const override { return utf8("Uteslut"); }
  QString exclusionHint() const override { return utf8("Mönster för namn/sökväg: *.tmp"); }
  QString addExclusion() const override { return utf8("Lägg till mönster"); }
  QString maxSizeLabel() const override { return utf8("Största filstorlek"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Ingen gräns"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 fil från cachen", "%1 filer från cachen"); }
  // Starts in lower case like the other status fragments, for example videosUnreadable();
  // scanCacheReplaced() follows suit.
  QString scanCacheUnavailable() const override { return utf8("skanningscachen är inte tillgänglig"); }
  QString scanCacheReplaced() const override { return utf8("skadad skanningscache ersatt"); }
  QString clearScanCache() const override { return utf8("Töm skanningscachen"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Spara granskning…"); }
  QString openReviewAction() const override { return utf8("Öppna granskning…"); }
  QString exportCsvAction() const override { return utf8("Exportera CSV…"); }
  // In a Qt name filter the part in parentheses is the pattern that files are matched against. The
  // words before it may be reworded, but "(*.json)" has to stay exactly as it is; the same goes
  // for "(*.csv)" in csvFileFilter().
  QString reviewFileFilter() const override { return utf8("Sparade granskningar (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV-filer (*.csv)"); }
  QString reviewSaved() const override { return utf8("Granskningen sparad"); }
  QString csvExported() const override { return utf8("Listan exporterad"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Inte sparad: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Det finns inga resultat att spara"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Granskningen kunde inte öppnas: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Ändrade sedan granskningen sparades: %1", count); }
  // One of three separate reasons: the file is gone, its content has changed, or another file has
  // taken its place. Each speaks of one file, while reviewMembersChanged() gives a number.
  QString keptVanishedSinceReview() const override { return utf8("Försvunnen sedan granskningen sparades"); }
  QString keptChangedSinceReview() const override { return utf8("Ändrad sedan granskningen sparades"); }
  QString keptReplacedSinceReview() const override { return utf8("Ersatt av en annan fil sedan granskningen sparades"); }
  QString undoAction() const override { return utf8("Ångra"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fil lades tillbaka", "%1 filer lades tillbaka"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // Covers the case where something already occupies the old path. notRestored() has the general
    // wording, so the cause is stated just here.
    return fill(locale(), singularOrPlural(count, "%1 fil lades inte tillbaka, platsen är upptagen", "%1 filer lades inte tillbaka, platsen är upptagen"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fil kunde inte läggas tillbaka", "%1 filer kunde inte läggas tillbaka"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Ångra senaste flytt till Papperskorgen"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Alla kopior hanterade"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Filer borttagna eller ersatta med länkar: %1 · Grupper: %2", files, groups); }
  // The file count alone decides the form, since the size arrives as text: 1 file and "1 MB" give
  // "1 fil mindre än 1 MB jämfördes inte".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 fil mindre än %2 jämfördes inte", "%1 filer mindre än %2 jämfördes inte"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Ta med mindre filer"); }
  // The mode name stands in quotation marks, so it can keep its own capital letter and form inside
  // the sentence.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "De här resultaten kommer från ”%1”. Sök igen för att söka i det valda läget.", mode); }
  QString playbackNoOutput() const override { return utf8("Kan inte spela upp: ingen ljudutgång"); }
  QString playbackFailed() const override { return utf8("Filen kan inte spelas upp"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Sökcachen tömd: %1", size); }
  QString folderNotFound() const override { return utf8("Det finns ingen mapp på den här sökvägen"); }
  QString pathNotFolder() const override { return utf8("Sökvägen är en fil, inte en mapp"); }
  QString chooseFolderTitle() const override { return utf8("Välj en mapp att söka i"); }
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Originalet i varje grupp följer regeln ”%1” och behålls som standard.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, valt av regeln ”%1”").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original: i en referensmapp, behålls alltid"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Inte dubbletter"); }
  QString notDuplicateFile() const override { return utf8("Inte en dubblett: den här filen"); }
  // Names the menu entry by the caption from hiddenGroupsAction(), repeated as a literal, so the
  // two must be changed together.
  QString hiddenNotice() const override { return utf8("Dold i den här och senare sökningar; ”Dolda grupper” i menyn tar tillbaka den"); }
  // Hidden entries are remembered in the search cache file according to this text, so the message
  // blames that file and not the group.
  QString hiddenNotKept() const override { return utf8("Kunde inte komma ihåg detta: sökcachefilen går inte att använda"); }
  QString hiddenGroupsAction() const override { return utf8("Dolda grupper"); }
  QString hiddenGroupsEmpty() const override { return utf8("Inget är dolt"); }
  // A group shows its number of files and a size, whereas hiddenFileLine() has just the size, as
  // its count is fixed at one.
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grupp · filer: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "En fil · %1", size); }
  QString showAgain() const override { return utf8("Visa igen"); }
  // Tells the user that the change takes effect with the next search, so the entry is not expected
  // in the present results.
  QString shownAgainNotice() const override { return utf8("Visas igen från nästa sökning"); }
  QString filesView() const override { return utf8("Filer"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Mappar (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Identiska mappar: %1 · %2 slösat", folders, wasted); }
  // States a one-way relation: the files of this folder exist elsewhere, but the other folder may
  // hold more. identicalFolders() is the wording for folders that match in both directions.
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Varje fil finns också i en annan mapp · %1 slösat", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Filer: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Behåll"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Övriga till Papperskorgen (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Mappar flyttade till Papperskorgen: %1", folders); }
  // Explains why a folder stayed behind after a move to the trash; foldersTrashed() gives the
  // number that did move.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Mappar som behölls för att de innehåller andra filer: %1", folders); }
};

// The way in to these texts: callers see just the AppStrings interface and get a reference that
// they must not delete.
const AppStrings& appStringsSv() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. C++ guarantees that this first construction happens once even when several threads
  // arrive together.
  static const AppStringsSv strings;
  return strings;
}
