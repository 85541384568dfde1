/*
 * Supplies the German wording of the same set of window texts, with the whole class defined here
 * and handed out as a const AppStrings reference by appStringsDe(). Fixed sentences are literals
 * passed through utf8, while sentences with values go through fill, counted or a similar helper
 * together with locale(). German needs two forms for a count, so singularOrPlural chooses between
 * complete templates and the chosen one is then filled. Some lines are built from smaller counted
 * phrases placed inside an outer template. The methods hold no data and can be called in any
 * order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The entries run from strictest to loosest, and their order is what ties a text to its band. The
// first has a fixed 100 and no marker; in the others the percent sign after %1 is plain text, so
// 90 in the strict band becomes "Streng (90%)". The adjectives stand alone without endings, so
// they need no agreement with what precedes them.
constexpr BandTexts kBands = {"Nur identisch (100%)", "Streng (%1%)", "Ausgewogen (%1%)", "Locker (%1%)",
                              "Sehr locker (%1%)"};

}  // namespace

// Each method is marked override, so a signature that stops matching AppStrings fails to compile
// instead of silently becoming a new method. The class adds no members beyond those overrides; a
// new text therefore has to be declared in AppStrings before it can be given here.
class AppStringsDe final : public AppStrings {
 public:
  // The other methods call this to get the locale for fill and the formatting helpers, so it is
  // the single place that ties the inserted values to German.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::de); }
  QString foldersHeader() const override { return utf8("Zu durchsuchende Ordner"); }
  QString addFolder() const override { return utf8("Ordner hinzufügen"); }
  QString remove() const override { return utf8("Entfernen"); }
  QString emptyFolders() const override { return utf8("Fügen Sie mindestens einen Ordner zum Durchsuchen hinzu"); }
  QString folderPathHint() const override { return utf8("Pfad eingeben oder einfügen"); }
  QString searchMode() const override { return utf8("Suchmodus"); }
  QString modeExact() const override { return utf8("Exakte Duplikate"); }
  QString modeImages() const override { return utf8("Ähnliche Bilder"); }
  QString modeMusic() const override { return utf8("Ähnliche Musik"); }
  QString modeSound() const override { return utf8("Ähnlicher Klang"); }
  QString modeVideos() const override { return utf8("Ähnliche Videos"); }
  QString videoMinSizeLabel() const override { return utf8("Videos ignorieren, die kleiner sind als"); }
  // The frame count 12 is written into the sentence, so it has to be edited by hand if the number
  // of frames taken per video changes.
  QString videoHint() const override { return utf8("Entnimmt jedem Video 12 Einzelbilder (FFmpeg, in einem eigenen abgeschotteten Prozess): MP4, MKV, WEBM, AVI, MOV, WMV und weitere."); }
  // Presence of the value decides, not its size: an empty optional gives "Dauer ignorieren", while
  // 0 still prints as "± 0 %". Reading the value in the first branch is valid because that branch
  // runs only when there is one.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Dauer ignorieren");
  }
  // With the number after a colon the words need neither a plural nor a matching verb, so one
  // template fits any count.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "nicht lesbar: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "zu gleichförmig zum Vergleichen: %1", files); }
  QString scanButton() const override { return utf8("Nach Duplikaten suchen"); }
  QString stopButton() const override { return utf8("Suche stoppen"); }
  QString exactMinSizeLabel() const override { return utf8("Dateien ignorieren, die kleiner sind als"); }
  QString imageMinSizeLabel() const override { return utf8("Bilder ignorieren, die kleiner sind als"); }
  // The text is the wording for no lower limit, as opposed to a size made from the bytes.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Beliebige Größe"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Ähnlichkeit: %1", value); }
  // Uses the same band table as soundThresholdLabel, so the two sliders' wording cannot drift
  // apart, and a change for one is a change for both.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  // The Windows text comes first and the other desktop's second. They differ in the decoder named
  // and in the formats promised: WMA and the condition about the system codec appear in the first
  // one alone, so an edit to the formats may concern just one of them.
  QString soundHint() const override {
    return utf8(byDesktop(
        "Dekodiert den Anfang jeder Audiodatei (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG, sofern der "
        "Systemcodec vorhanden ist.",
        "Dekodiert den Anfang jeder Audiodatei (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Dauer muss übereinstimmen"); }
  // The choice arrives as text and is sorted by the helper into automatic, ignore or a number of
  // seconds for %1. The automatic wording contains its figures directly: by that rule a 100 s file
  // is allowed 5 s + 3 s = 8 s.
  QString soundDurationLabel(const QString& choice) const override {
    return durationChoiceText(choice, "Automatisch (5% + 3 s)", "Dauer ignorieren", "± %1 s");
  }
  QString matchBy() const override { return utf8("Abgleichen nach"); }
  QString matchTitleOnly() const override { return utf8("Nur Titel"); }
  QString matchTitleArtist() const override { return utf8("Titel + Interpret"); }
  QString fuzzyTitle() const override { return utf8("Unscharfer Abgleich (ähnliche Namen)"); }
  // Unlike soundDurationLabel there is no automatic choice here, so an optional is enough: no
  // value means ignoring the duration, and a value is the tolerance in seconds.
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Dauer ignorieren", "± %1 s");
  }
  // counted both picks the template by the number and inserts it, so the count is passed once: 1
  // gives "1 Datei gefunden" and 12 gives "12 Dateien gefunden".
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 Datei gefunden", "%1 Dateien gefunden");
  }
  // The noun has to agree with the number printed directly before it, which is the total when
  // there is one and the finished count otherwise. With 1 done of 40 the text is "Analysiere 1 /
  // 40 Dateien"; choosing by the finished count would give the wrong "1 / 40 Datei".
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // value_or falls back to the finished count just when no total is present; a known total of 0
    // stays 0.
    const std::int64_t n = total.value_or(done);
    // Both templates are chosen before the helper decides which one it needs, so each must be
    // correct for n by itself.
    return hashingText(locale(), done, total, singularOrPlural(n, "Analysiere %1 Datei", "Analysiere %1 Dateien"),
                       singularOrPlural(n, "Analysiere %1 / %2 Datei", "Analysiere %1 / %2 Dateien"));
  }
  // The total stands next to the noun and therefore decides between Paar and Paare, even while
  // just one pair is finished.
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "Vergleiche %1 / %2 Paar", "Vergleiche %1 / %2 Paare"), done, total);
  }
  // "Ordner" is the same in singular and plural here, so it stays in the outer template, while the
  // file part needs a choice and is built first. The inner %1 is filled before the outer text sees
  // it: 1 folder and 250 files give "1 Ordner · 250 Dateien geprüft".
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return fill(locale(), "%1 Ordner · %2", dirs, counted(locale(), files, "%1 Datei geprüft", "%1 Dateien geprüft"));
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "übersprungen, zu groß zum Dekodieren: %1", files); }

  QString idleTitle() const override { return utf8("Noch nichts durchsucht"); }
  // The quoted label is a copy of scanButton(); the two have to be changed together, or the
  // instruction names a button that does not exist.
  QString idleSubtitle() const override {
    return utf8("Wählen Sie links Ordner aus und klicken Sie auf „Nach Duplikaten suchen“.");
  }
  QString scanningBadge() const override { return utf8("Suche läuft…"); }
  // Files and folders vary independently, so each phrase is counted separately and four
  // combinations come out of one outer sentence. After "in" the folders are in the dative, hence
  // "Ordnern" for the plural, unlike in statsLine. One file in 3 folders reads "Bisher 1 Datei in
  // 3 Ordnern gefunden".
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    return fill(locale(), "Bisher %1 in %2 gefunden", counted(locale(), files, "%1 Datei", "%1 Dateien"),
                counted(locale(), dirs, "%1 Ordner", "%1 Ordnern"));
  }
  QString streamingFooter() const override { return utf8("Suche läuft… neue Gruppen erscheinen hier automatisch"); }
  QString noDuplicatesTitle() const override { return utf8("Keine Duplikate gefunden"); }
  QString noDuplicatesSubtitle() const override { return utf8("Jede geprüfte Datei ist einzigartig."); }
  QString scanCancelledTitle() const override { return utf8("Suche abgebrochen"); }
  QString scanFailedTitle() const override { return utf8("Suche fehlgeschlagen"); }
  QString dismiss() const override { return utf8("Schließen"); }
  // The colon style avoids plural choices for both counts. The wasted size comes in as finished
  // text with its unit.
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Gruppen: %1 · Duplikate: %2 · Verschwendet: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    return utf8("Die älteste Datei jeder Gruppe gilt als Original und wird standardmäßig behalten.");
  }
  QString selectCopies() const override { return utf8("Kopien auswählen"); }
  QString selectAll() const override { return utf8("Alle auswählen"); }
  QString deselect() const override { return utf8("Auswahl aufheben"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "In den Papierkorb (%1)", count); }
  // Two choices lead to four complete templates: similar picks the adjective and the count picks
  // Datei or Dateien. For 3 similar files of "2 MB" the result is "3 ähnliche Dateien · je 2 MB".
  // All four keep %1 for the count and %2 for the size, because the fill below is shared.
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    const char* templ = similar
                            ? singularOrPlural(count, "%1 ähnliche Datei · je %2", "%1 ähnliche Dateien · je %2")
                            : singularOrPlural(count, "%1 identische Datei · je %2", "%1 identische Dateien · je %2");
    // The template was picked by count, and the same count goes in at %1, so the noun and the
    // printed number cannot disagree.
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 verschwendet", size); }
  QString moveToRecycleTooltip() const override { return utf8("Auswahl in den Papierkorb verschieben"); }
  QString deletePermanentlyTooltip() const override { return utf8("Auswahl endgültig löschen"); }
  QString originalBadge() const override { return utf8("Original"); }
  QString viewImage() const override { return utf8("Bild anzeigen"); }
  QString viewVideo() const override { return utf8("Einzelbilder vergleichen"); }
  QString playVideo() const override { return utf8("Im Standard-Player abspielen"); }
  QString framesNotRead() const override { return utf8("Die Einzelbilder konnten nicht gelesen werden"); }
  QString listenTooltip() const override { return utf8("Diese Kopie anhören"); }
  QString stopPlaybackTooltip() const override { return utf8("Wiedergabe stoppen"); }
  QString showInExplorer() const override { return utf8(byDesktop("Im Explorer anzeigen", "Im Dateimanager anzeigen")); }
  QString deleteTitle() const override { return utf8("Endgültig löschen?"); }
  // The verb changes with the noun, wird for one file and werden for several, so the two forms are
  // written out as whole sentences. The warning that follows is repeated in both and must be
  // edited twice.
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 Datei wird endgültig gelöscht. Dies kann nicht rückgängig gemacht werden.",
                                 "%1 Dateien werden endgültig gelöscht. Dies kann nicht rückgängig gemacht werden."),
                count);
  }
  QString cancelAction() const override { return utf8("Abbrechen"); }
  QString deleteAction() const override { return utf8("Löschen"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), 
        singularOrPlural(count, "%1 Datei in den Papierkorb verschoben", "%1 Dateien in den Papierkorb verschoben"),
        count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 Datei endgültig gelöscht", "%1 Dateien endgültig gelöscht"), count);
  }
  // Both noun and verb follow the total, since the phrase is "von" plus the total: 2 failures out
  // of 5 read "2 von 5 Dateien konnten nicht gelöscht werden". Passing the failures to
  // singularOrPlural instead would give "1 von 5 Datei" for a single failure.
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "%1 von %2 Datei konnte nicht gelöscht werden",
                                 "%1 von %2 Dateien konnten nicht gelöscht werden"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Vorgang abgebrochen"); }
  QString recycleFailed() const override { return utf8("Dateien konnten nicht in den Papierkorb verschoben werden"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "Original");
  }
  QString everyCopyTitle() const override { return utf8("Alle Kopien entfernen?"); }
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Gruppen, von denen keine Kopie übrig bliebe: %1. Diese Dateien trotzdem entfernen?", groups); }
  QString everyCopyAction() const override { return utf8("Alle entfernen"); }
  // The skipped texts carry a count for a summary, while keptChangedSinceScan and
  // keptNoVerifiedCopy give the same reasons for a single item. Keep the wording of each pair in
  // step.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Übersprungen, seit der Suche geändert: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Übersprungen, keine geprüfte Kopie mehr vorhanden: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Seit der Suche geändert"); }
  QString keptNoVerifiedCopy() const override { return utf8("Keine geprüfte Kopie mehr vorhanden"); }
  // No number is formatted, so QString::arg is used directly. The inserted reason is not scanned
  // for further markers by that call, which matters when it contains a percent sign.
  QString keptFailed(const QString& reason) const override { return utf8("Nicht entfernt: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("Die Einstellungsdatei war beschädigt, daher gelten die Standardeinstellungen. Die beschädigte Datei wurde als %1 aufbewahrt").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Dateiinfo ein-/ausblenden"); }
  QString close() const override { return utf8("Schließen"); }
  QString infoFile() const override { return utf8("Datei"); }
  QString infoSize() const override { return utf8("Größe"); }
  QString infoDimensions() const override { return utf8("Abmessungen"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Geändert"); }
  QString infoTaken() const override { return utf8("Aufgenommen"); }
  QString infoCamera() const override { return utf8("Kamera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Durch Links ersetzen"); }
  QString linkHard() const override { return utf8("Harte Links"); }
  QString linkSymbolic() const override { return utf8("Symbolische Links"); }
  QString linkReflink() const override { return utf8("Gemeinsamer Speicher (reflink)"); }
  // Replacing a file by a link puts another file's content in its place, so it makes sense for
  // identical files alone; the text sends the user to the mode that finds them.
  QString linkExactOnly() const override { return utf8("Nur identische Dateien können durch Links ersetzt werden: nach exakten Duplikaten suchen"); }
  QString linkTitle() const override { return utf8("Durch Links ersetzen?"); }
  // The three confirmations begin alike and differ in what happens later. Hard links are equal
  // names for one file, so changing it through any path changes what all of them show.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Zu ersetzende Dateien: %1. Jede wird zu einem harten Link auf eine verbleibende Kopie. Alle Pfade bleiben erhalten; eine Änderung über einen davon ändert alle.", count); }
  // The link keeps a path and not the content, so the kept copy must stay where it is; the
  // sentence warns of moving or deleting it.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Zu ersetzende Dateien: %1. Jede wird zu einem symbolischen Link auf eine verbleibende Kopie. Alle Pfade bleiben erhalten; wird diese Kopie verschoben oder gelöscht, funktionieren ihre Links nicht mehr.", count); }
  // Files sharing storage through a reflink separate again when one is written to, so here, in
  // contrast to hard links, a later edit affects one file alone.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Zu ersetzende Dateien: %1. Jede behält ihren Pfad und teilt sich den Speicher mit einer verbleibenden Kopie; eine spätere Änderung an einer Datei ändert die anderen nicht. Erfordert btrfs, XFS oder ein ähnliches Dateisystem.", count); }
  QString linkAction() const override { return utf8("Ersetzen"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Durch Links ersetzt: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Nicht durch Links ersetzbar: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Nicht verlinkt: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Die älteste behalten"); }
  QString keepNewest() const override { return utf8("Die neueste behalten"); }
  QString keepLargest() const override { return utf8("Die größte Datei behalten"); }
  QString keepResolution() const override { return utf8("Die höchste Auflösung behalten (Bilder, Videos)"); }
  QString keepBitrate() const override { return utf8("Die höchste Bitrate oder verlustfrei behalten (Musik, Audio, Videos)"); }
  QString keepLongest() const override { return utf8("Die längste Datei behalten (Videos, Musik, Audio)"); }
  QString keepShortestPath() const override { return utf8("Den kürzesten Pfad behalten"); }
  QString keepFirstFolder() const override { return utf8("Die Datei im ersten Ordner der Liste behalten"); }
  QString keepRuleMenu() const override { return utf8("Welche Kopie behalten wird"); }
  QString invertSelection() const override { return utf8("Auswahl umkehren"); }
  QString referenceFolder() const override { return utf8("Referenzordner: seine Dateien werden behalten und nie entfernt"); }
  QString keptInReferenceFolder() const override { return utf8("In einem Referenzordner: wird nie entfernt"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Anderer Eigentümer oder andere Berechtigungen: nicht verknüpft"); }
  QString exclusionsHeader() const override { return utf8("Auslassen"); }
  QString exclusionHint() const override { return utf8("Namens-/Pfadmuster, z. B. *.tmp"); }
  QString addExclusion() const override { return utf8("Muster hinzufügen"); }
  QString maxSizeLabel() const override { return utf8("Maximale Dateigröße"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Keine Grenze"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 Datei aus dem Cache", "%1 Dateien aus dem Cache"); }
  QString scanCacheUnavailable() const override { return utf8("Scan-Cache nicht verfügbar"); }
  QString scanCacheReplaced() const override { return utf8("beschädigter Scan-Cache ersetzt"); }
  QString clearScanCache() const override { return utf8("Scan-Cache leeren"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Auswertung speichern…"); }
  QString openReviewAction() const override { return utf8("Auswertung öffnen…"); }
  QString exportCsvAction() const override { return utf8("Als CSV exportieren…"); }
  // The part in parentheses is the pattern Qt's file dialog reads, not prose. Translate the words
  // before it and leave "(*.json)" as it is.
  QString reviewFileFilter() const override { return utf8("Gespeicherte Auswertungen (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV-Dateien (*.csv)"); }
  QString reviewSaved() const override { return utf8("Auswertung gespeichert"); }
  QString csvExported() const override { return utf8("Liste exportiert"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Nicht gespeichert: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Keine Ergebnisse zum Speichern"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Die Auswertung konnte nicht geöffnet werden: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Seit dem Speichern der Auswertung geändert: %1", count); }
  // This and the next two notes separate three outcomes for a file listed in a saved review: it is
  // gone, it has changed, or a different file has taken its place. They are not interchangeable.
  QString keptVanishedSinceReview() const override { return utf8("Seit dem Speichern der Auswertung verschwunden"); }
  QString keptChangedSinceReview() const override { return utf8("Seit dem Speichern der Auswertung geändert"); }
  QString keptReplacedSinceReview() const override { return utf8("Seit dem Speichern der Auswertung durch eine andere Datei ersetzt"); }
  QString undoAction() const override { return utf8("Rückgängig"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 Datei zurückgelegt", "%1 Dateien zurückgelegt"), count);
  }
  // Noun alone varies. What follows the colon is about the place the file should return to, which
  // is singular for any count.
  QString notRestoredPathTaken(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 Datei nicht zurückgelegt: der Platz ist belegt", "%1 Dateien nicht zurückgelegt: der Platz ist belegt"), count);
  }
  // Here the verb has to change too, konnte for one file and konnten for several.
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 Datei konnte nicht zurückgelegt werden", "%1 Dateien konnten nicht zurückgelegt werden"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Letztes Verschieben in den Papierkorb rückgängig machen"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Alle Kopien erledigt"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Dateien entfernt oder durch Verknüpfungen ersetzt: %1 · Gruppen: %2", files, groups); }
  // The file count both selects the sentence and fills %1; the size is ready-made text for %2 and
  // has no influence on the grammar. With 1 file and "1 MB" it reads "1 Datei kleiner als 1 MB
  // wurde nicht verglichen".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 Datei kleiner als %2 wurde nicht verglichen", "%1 Dateien kleiner als %2 wurden nicht verglichen"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Kleinere Dateien einbeziehen"); }
  // The mode's name goes in between quotation marks unchanged, so labels such as "Ähnliche Musik"
  // fit without being declined.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Diese Ergebnisse stammen aus „%1“. Suchen Sie erneut, um im gewählten Modus zu suchen.", mode); }
  QString playbackNoOutput() const override { return utf8("Wiedergabe nicht möglich: kein Audioausgabegerät"); }
  QString playbackFailed() const override { return utf8("Diese Datei kann nicht abgespielt werden"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Scan-Cache geleert: %1", size); }
  QString folderNotFound() const override { return utf8("An diesem Pfad gibt es keinen Ordner"); }
  QString pathNotFolder() const override { return utf8("Dieser Pfad ist eine Datei, kein Ordner"); }
  QString chooseFolderTitle() const override { return utf8("Ordner zum Durchsuchen wählen"); }
  // Names the rule it is given, in contrast to originalHint, whose text is fixed to the oldest
  // file.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Das Original jeder Gruppe folgt der Regel „%1“ und wird standardmäßig behalten.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, gewählt nach der Regel „%1“").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original: in einem Referenzordner, wird immer behalten"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Keine Duplikate"); }
  QString notDuplicateFile() const override { return utf8("Kein Duplikat: diese Datei"); }
  // The quoted menu entry has to match hiddenGroupsAction() exactly, as it tells the user where to
  // undo the hiding.
  QString hiddenNotice() const override { return utf8("In dieser und späteren Suchen ausgeblendet; „Ausgeblendete Gruppen“ im Menü holt es zurück"); }
  QString hiddenNotKept() const override { return utf8("Konnte nicht gemerkt werden: die Scan-Cache-Datei ist nicht nutzbar"); }
  QString hiddenGroupsAction() const override { return utf8("Ausgeblendete Gruppen"); }
  QString hiddenGroupsEmpty() const override { return utf8("Nichts ist ausgeblendet"); }
  // A hidden entry can be a group, with its number of files, or a single file; hiddenFileLine
  // covers the latter and therefore takes no count.
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Gruppe · Dateien: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Eine Datei · %1", size); }
  QString showAgain() const override { return utf8("Wieder anzeigen"); }
  QString shownAgainNotice() const override { return utf8("Wird ab der nächsten Suche wieder aufgeführt"); }
  QString filesView() const override { return utf8("Dateien"); }
  // The figure in parentheses is the number of folder groups, although the label says just
  // "Ordner".
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Ordner (%1)", groups); }
  // Stands for folders that match each other, with their number; containedFolder covers a folder
  // whose files all exist elsewhere too, so it shows the wasted size without a count.
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Identische Ordner: %1 · %2 verschwendet", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Jede Datei liegt auch in einem anderen Ordner · %1 verschwendet", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Dateien: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Behalten"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Die anderen in den Papierkorb (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Ordner in den Papierkorb verschoben: %1", folders); }
  // Gives the reason along with the number, so that folders left in place after trashOtherFolders
  // are not taken for failures.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Ordner behalten, weil sie andere Dateien enthalten: %1", folders); }
};

// The function-local static is created on the first call, once even if several threads arrive
// together, and lasts until the program exits. Callers receive a reference to it and must not
// delete it.
const AppStrings& appStringsDe() {
  static const AppStringsDe strings;
  return strings;
}
