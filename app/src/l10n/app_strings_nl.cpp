/*
 * Supplies the Dutch wording of the interface for a duplicate-file search, from folder labels to
 * the notices shown after files are removed, linked or restored. Unlike a language with one noun
 * form, Dutch needs a singular and a plural, so many texts come in pairs chosen by a number. Where
 * one number is shown, counted takes the pair and the number together; elsewhere singularOrPlural
 * picks the template first and fill puts in the values. Other lines avoid the choice by placing
 * the number after a colon or in parentheses. The class adds no data members, and appStringsNl
 * returns one shared object.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Five texts from "identical only" to "very loose", in that fixed order, because bandLabel
// receives nothing else to tell them apart. Only the first lacks %1, as its 100% is written out.
// In the rest the second % is a literal sign: 80 put into the third text reads "Gebalanceerd
// (80%)". Being in the unnamed namespace, the name does not clash with the same name in another
// language file.
constexpr BandTexts kBands = {"Alleen identiek (100%)", "Streng (%1%)", "Gebalanceerd (%1%)", "Ruim (%1%)",
                              "Zeer ruim (%1%)"};

}  // namespace

// Declared final and used through AppStrings, so callers depend only on the base interface. A new
// text must be added there and in each language class; override makes the compiler report a method
// whose name or parameters no longer match.
class AppStringsNl final : public AppStrings {
 public:
  // The result is a reference, so it has to name a QLocale that lives on after the call. Passing
  // this locale to the helpers keeps number formatting tied to the language of the words around
  // it.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::nl); }
  QString foldersHeader() const override { return utf8("Te scannen mappen"); }
  QString addFolder() const override { return utf8("Map toevoegen"); }
  QString remove() const override { return utf8("Uit de lijst verwijderen"); }
  QString emptyFolders() const override { return utf8("Voeg minstens één map toe om te scannen"); }
  QString folderPathHint() const override { return utf8("Typ of plak het pad van een map"); }
  QString searchMode() const override { return utf8("Zoekmodus"); }
  QString modeExact() const override { return utf8("Exacte duplicaten"); }
  QString modeImages() const override { return utf8("Vergelijkbare afbeeldingen"); }
  QString modeMusic() const override { return utf8("Vergelijkbare muziek"); }
  QString modeSound() const override { return utf8("Vergelijkbaar geluid"); }
  // The plural takes a typographic apostrophe, which is outside ASCII. Keep the file's encoding
  // when editing, or such characters will show up garbled.
  QString modeVideos() const override { return utf8("Vergelijkbare video’s"); }
  QString videoMinSizeLabel() const override { return utf8("Video’s negeren kleiner dan"); }
  // Both the 12 and the format list are fixed words in the sentence. Nothing here ties them to the
  // code that takes the frames, so a change there needs a matching edit.
  QString videoHint() const override { return utf8("Neemt 12 beelden uit elke video (FFmpeg, in een apart afgeschermd proces): MP4, MKV, WEBM, AVI, MOV, WMV en meer."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // An empty optional means that length is ignored, while 0 is a real value and prints "± 0 %".
    // For 15 the result is "± 15 %"; the closing % is followed by no digit, so it is text and not
    // a placeholder.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Duur negeren");
  }
  // The number stands after a colon, so the wording is right for 1 as well as for 20 and no plural
  // pair is needed. Other lines written as "label: %1" rely on the same form.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "niet leesbaar: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "te egaal om te vergelijken: %1", files); }
  QString scanButton() const override { return utf8("Zoeken naar duplicaten"); }
  QString stopButton() const override { return utf8("Scannen stoppen"); }
  QString exactMinSizeLabel() const override { return utf8("Bestanden negeren kleiner dan"); }
  QString imageMinSizeLabel() const override { return utf8("Afbeeldingen negeren kleiner dan"); }
  // "Elke grootte" is the wording for no lower limit, so it has to make sense alone, without a
  // number.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Elke grootte"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Gelijkenis: %1", value); }
  // The image and sound settings read the same kBands table, so a new wording for one also appears
  // in the other.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // byDesktop picks the text before utf8 converts it. The Windows text names its own decoder and
    // makes OGG depend on a system codec, while the other promises OGG outright, so the two are
    // not simple variants of one sentence. The literal split needs its trailing space after "de".
    return utf8(byDesktop(
        "Decodeert het begin van elk audiobestand (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG als de "
        "systeemcodec aanwezig is.",
        "Decodeert het begin van elk audiobestand (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Duur moet overeenkomen"); }
  QString soundDurationLabel(const QString& choice) const override {
    // Three wordings: automatic, length ignored, and a number of seconds in %1. Only the last has
    // a placeholder; the figures in the automatic text are typed in and do not follow any
    // constant.
    return durationChoiceText(choice, "Automatisch (5% + 3 s)", "Duur negeren", "± %1 s");
  }
  QString matchBy() const override { return utf8("Vergelijken op"); }
  QString matchTitleOnly() const override { return utf8("Alleen titel"); }
  QString matchTitleArtist() const override { return utf8("Titel + artiest"); }
  QString fuzzyTitle() const override { return utf8("Vage overeenkomst (gelijkende namen)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    // Uses the same "ignore" and "± seconds" wording as soundDurationLabel, so the music and sound
    // settings read alike; edit both when one changes.
    return toleranceText(locale(), seconds, "Duur negeren", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 bestand gevonden", "%1 bestanden gevonden");
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The noun follows the total when it is known and the running count otherwise, because it
    // stands next to the total in "%1 / %2". With 1 of 200 done, n is 200 and the plural is used:
    // "1 / 200 bestanden verwerken". With no total and 1 done, n is 1 and the line reads "1
    // bestand verwerken".
    const std::int64_t n = total.value_or(done);
    // Both templates are resolved with the same n before the call, since hashingText chooses
    // between the forms with and without a total and knows nothing of the noun.
    return hashingText(locale(), done, total, singularOrPlural(n, "%1 bestand verwerken", "%1 bestanden verwerken"),
                       singularOrPlural(n, "%1 / %2 bestand verwerken", "%1 / %2 bestanden verwerken"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    // Agreement follows total, the number right before the noun, and not done: 1 of 6 reads "1 / 6
    // paren vergelijken".
    return fill(locale(), singularOrPlural(total, "%1 / %2 paar vergelijken", "%1 / %2 paren vergelijken"), done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Folders and files each need their own singular or plural, so the line is joined from two
    // phrases instead of one template with four variants. One folder and 12 files give "1 map · 12
    // bestanden gecontroleerd".
    return counted(locale(), dirs, "%1 map", "%1 mappen") + utf8(" · ") +
           counted(locale(), files, "%1 bestand gecontroleerd", "%1 bestanden gecontroleerd");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "overgeslagen, te groot: %1", files); }

  QString idleTitle() const override { return utf8("Nog niets gescand"); }
  // The words in quotes are those of scanButton and must be changed with it, so that the hint
  // names a button the user can find.
  QString idleSubtitle() const override { return utf8("Kies links mappen en klik op ‘Zoeken naar duplicaten’."); }
  QString scanningBadge() const override { return utf8("bezig met scannen…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The arguments are finished phrases, not bare numbers, so each noun agrees with its own
    // count. For 1 file in 3 folders, "1 bestand" and "3 mappen" go in, giving "Tot nu toe 1
    // bestand gevonden in 3 mappen". The outer template must not repeat the nouns.
    return fill(locale(), "Tot nu toe %1 gevonden in %2", counted(locale(), files, "%1 bestand", "%1 bestanden"),
                counted(locale(), dirs, "%1 map", "%1 mappen"));
  }
  QString streamingFooter() const override {
    return utf8("Bezig met scannen… nieuwe groepen verschijnen hier automatisch");
  }
  QString noDuplicatesTitle() const override { return utf8("Geen duplicaten gevonden"); }
  QString noDuplicatesSubtitle() const override { return utf8("Elk gecontroleerd bestand is uniek."); }
  QString scanCancelledTitle() const override { return utf8("Scan geannuleerd"); }
  QString scanFailedTitle() const override { return utf8("Scan mislukt"); }
  QString dismiss() const override { return utf8("Sluiten"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Groepen: %1 · Duplicaten: %2 · Verspild: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // Speaks of the oldest file in fixed words; where another keep rule is in force, keepRuleHint
    // is the text that can name it.
    return utf8("Het oudste bestand in elke groep wordt als origineel gemarkeerd en standaard bewaard.");
  }
  QString selectCopies() const override { return utf8("Kopieën selecteren"); }
  QString selectAll() const override { return utf8("Alles selecteren"); }
  QString deselect() const override { return utf8("Selectie opheffen"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Naar Prullenbak (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices are nested: similar selects the adjective, then count selects the noun form. The
    // adjective takes an ending in the plural too, so whole phrases are listed and not just
    // "bestand" against "bestanden". For 3 similar files the template is "%1 vergelijkbare
    // bestanden · elk %2".
    const char* templ =
        similar ? singularOrPlural(count, "%1 vergelijkbaar bestand · elk %2", "%1 vergelijkbare bestanden · elk %2")
                : singularOrPlural(count, "%1 identiek bestand · elk %2", "%1 identieke bestanden · elk %2");
    // The four templates above all use %1 for the count and %2 for the size, which is what allows
    // this single call to fill whichever was chosen.
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 verspild", size); }
  QString moveToRecycleTooltip() const override { return utf8("Selectie naar de Prullenbak verplaatsen"); }
  QString deletePermanentlyTooltip() const override { return utf8("Selectie definitief verwijderen"); }
  // viewerTitle passes the same word for its title; keep the two literals equal so that the list
  // and the viewer mark the file alike.
  QString originalBadge() const override { return utf8("origineel"); }
  QString viewImage() const override { return utf8("Afbeelding bekijken"); }
  QString viewVideo() const override { return utf8("Beelden vergelijken"); }
  QString playVideo() const override { return utf8("Afspelen in de standaardspeler"); }
  QString framesNotRead() const override { return utf8("De beelden konden niet worden gelezen"); }
  QString listenTooltip() const override { return utf8("Deze kopie beluisteren"); }
  QString stopPlaybackTooltip() const override { return utf8("Afspelen stoppen"); }
  // The Windows wording names its file manager, while the other stays general because other
  // desktops ship different ones.
  QString showInExplorer() const override { return utf8(byDesktop("Weergeven in Verkenner", "Weergeven in bestandsbeheerder")); }
  QString deleteTitle() const override { return utf8("Definitief verwijderen?"); }
  QString deleteBody(std::int64_t count) const override {
    // The verb changes with the noun, "wordt" against "worden", so the pair holds whole sentences.
    // The choice of template and the number shown both use count and must not be given different
    // values.
    return fill(locale(), singularOrPlural(count, "%1 bestand wordt definitief verwijderd. Dit kan niet ongedaan worden gemaakt.",
                                 "%1 bestanden worden definitief verwijderd. Dit kan niet ongedaan worden gemaakt."),
                count);
  }
  QString cancelAction() const override { return utf8("Annuleren"); }
  QString deleteAction() const override { return utf8("Verwijderen"); }
  QString movedToRecycle(std::int64_t count) const override {
    // count appears twice for two jobs: once to choose the grammar, once to be printed. The same
    // pattern is used by the other notices about removed and restored files.
    return fill(locale(), singularOrPlural(count, "%1 bestand naar de Prullenbak verplaatst",
                                 "%1 bestanden naar de Prullenbak verplaatst"),
                count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 bestand definitief verwijderd", "%1 bestanden definitief verwijderd"),
                count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The total stands next to the noun and picks the template; failed is only printed. With 3
    // failures out of 8 the line reads "3 van 8 bestanden konden niet worden verwijderd".
    return fill(locale(), singularOrPlural(total, "%1 van %2 bestand kon niet worden verwijderd",
                                 "%1 van %2 bestanden konden niet worden verwijderd"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Bewerking geannuleerd"); }
  QString recycleFailed() const override { return utf8("Kan de bestanden niet naar de Prullenbak verplaatsen"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Hands over only the word for an original; the position, the count and whether the word
    // applies are left to the shared helper.
    return viewerTitleText(locale(), position, count, isOriginal, "origineel");
  }
  QString everyCopyTitle() const override { return utf8("Alle kopieën verwijderen?"); }
  // Counts groups left without a copy, not the selected files. The colon form keeps the sentence
  // right for a single group.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Groepen waarvan geen enkele kopie overblijft: %1. Deze bestanden toch verwijderen?", groups); }
  QString everyCopyAction() const override { return utf8("Alles verwijderen"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Overgeslagen, gewijzigd sinds de scan: %1", count); }
  // Gives the number of files passed over for this reason, while keptNoVerifiedCopy states the
  // reason alone, without a number.
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Overgeslagen, geen gecontroleerde kopie meer over: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Gewijzigd sinds de scan"); }
  QString keptNoVerifiedCopy() const override { return utf8("Geen gecontroleerde kopie meer over"); }
  // A single arg call puts the reason in unchanged, so percent signs inside it are not taken as
  // further placeholders. The reason is not translated here, and an empty one leaves nothing after
  // the colon.
  QString keptFailed(const QString& reason) const override { return utf8("Niet verwijderd: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // Tells the user two things that must both stay in the text: that defaults are now in use, and
    // under which name the damaged file was kept. keptAs should therefore be the new name and not
    // that of the settings file.
    return utf8("Het instellingenbestand was beschadigd, daarom worden de standaardinstellingen gebruikt. Het beschadigde bestand is bewaard als %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Bestandsinfo tonen of verbergen"); }
  QString close() const override { return utf8("Sluiten"); }
  QString infoFile() const override { return utf8("Bestand"); }
  QString infoSize() const override { return utf8("Grootte"); }
  QString infoDimensions() const override { return utf8("Afmetingen"); }
  QString infoFormat() const override { return utf8("Indeling"); }
  QString infoModified() const override { return utf8("Gewijzigd"); }
  QString infoTaken() const override { return utf8("Gemaakt op"); }
  QString infoCamera() const override { return utf8("Camera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Vervangen door links"); }
  QString linkHard() const override { return utf8("Harde links"); }
  QString linkSymbolic() const override { return utf8("Symbolische links"); }
  QString linkReflink() const override { return utf8("Gedeelde opslag (reflink)"); }
  // Linking makes the paths share one content, which is harmless only when the contents are equal,
  // so the user is sent to the exact search first.
  QString linkExactOnly() const override { return utf8("Alleen identieke bestanden kunnen door links worden vervangen: zoek naar exacte duplicaten"); }
  QString linkTitle() const override { return utf8("Vervangen door links?"); }
  // Warns about editing, because hard links are equal names for the same data and a change through
  // one is seen through the others.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Te vervangen bestanden: %1. Elk wordt een harde link naar een kopie die blijft. Alle paden blijven bestaan; een wijziging via een ervan wijzigt ze allemaal.", count); }
  // Warns about moving or deleting instead, because a symbolic link only records where the
  // remaining copy is and stops working once that path is gone.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Te vervangen bestanden: %1. Elk wordt een symbolische link naar een kopie die blijft. Alle paden blijven bestaan; als die kopie wordt verplaatst of verwijderd, werken de links niet meer.", count); }
  // Promises that later edits stay separate, which neither of the other two link kinds can offer,
  // and names the file systems since sharing storage this way depends on them.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Te vervangen bestanden: %1. Elk behoudt zijn pad en deelt de opslag met een kopie die blijft; een latere wijziging van één bestand verandert de andere niet. Vereist btrfs, XFS of een vergelijkbaar bestandssysteem.", count); }
  QString linkAction() const override { return utf8("Vervangen"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Vervangen door links: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Kon niet door links worden vervangen: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Niet gekoppeld: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Oudste bewaren"); }
  QString keepNewest() const override { return utf8("Nieuwste bewaren"); }
  QString keepLargest() const override { return utf8("Grootste bestand bewaren"); }
  QString keepResolution() const override { return utf8("Hoogste resolutie bewaren (afbeeldingen, video’s)"); }
  QString keepBitrate() const override { return utf8("Hoogste bitrate of verliesvrij bewaren (muziek, geluid, video’s)"); }
  QString keepLongest() const override { return utf8("Langste bewaren (video’s, muziek, geluid)"); }
  QString keepShortestPath() const override { return utf8("Kortste pad bewaren"); }
  QString keepFirstFolder() const override { return utf8("Het bestand in de eerste map van de lijst bewaren"); }
  QString keepRuleMenu() const override { return utf8("Welke kopie bewaard blijft"); }
  QString invertSelection() const override { return utf8("Selectie omkeren"); }
  QString referenceFolder() const override { return utf8("Referentiemap: de bestanden erin worden bewaard en nooit verwijderd"); }
  QString keptInReferenceFolder() const override { return utf8("In een referentiemap: wordt nooit verwijderd"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Andere eigenaar of andere rechten: niet gekoppeld"); }
  QString exclusionsHeader() const override { return utf8("Uitsluiten"); }
  QString exclusionHint() const override { return utf8("Naam- of padpatroon, bijv. *.tmp"); }
  QString addExclusion() const override { return utf8("Patroon toevoegen"); }
  QString maxSizeLabel() const override { return utf8("Maximale bestandsgrootte"); }
  // "Geen limiet" words the case without an upper limit; the other sizes are formatted by the
  // helper with the Dutch locale.
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Geen limiet"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 bestand uit de cache", "%1 bestanden uit de cache"); }
  QString scanCacheUnavailable() const override { return utf8("scancache niet beschikbaar"); }
  QString scanCacheReplaced() const override { return utf8("beschadigde scancache vervangen"); }
  QString clearScanCache() const override { return utf8("Scancache wissen"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Beoordeling opslaan…"); }
  QString openReviewAction() const override { return utf8("Beoordeling openen…"); }
  QString exportCsvAction() const override { return utf8("Exporteren als CSV…"); }
  // Leave "(*.json)" as it is when rewording: Qt file dialogs take the pattern from the
  // parentheses, and the text before them is only a description. csvFileFilter follows the same
  // form.
  QString reviewFileFilter() const override { return utf8("Opgeslagen beoordelingen (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV-bestanden (*.csv)"); }
  QString reviewSaved() const override { return utf8("Beoordeling opgeslagen"); }
  QString csvExported() const override { return utf8("Lijst geëxporteerd"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Niet opgeslagen: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Geen resultaten om op te slaan"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("De beoordeling kan niet worden geopend: %1").arg(reason); }
  // Reports how many files differ from the saved state; the three methods after it give the reason
  // without a number: vanished, changed, or replaced by another file.
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Gewijzigd sinds de beoordeling is opgeslagen: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Verdwenen sinds de beoordeling is opgeslagen"); }
  QString keptChangedSinceReview() const override { return utf8("Gewijzigd sinds de beoordeling is opgeslagen"); }
  QString keptReplacedSinceReview() const override { return utf8("Vervangen door een ander bestand sinds de beoordeling is opgeslagen"); }
  QString undoAction() const override { return utf8("Ongedaan maken"); }
  QString restoredFromTrash(std::int64_t count) const override {
    // First of three undo results. Restored, place taken and could not be restored are worded
    // apart, so a partly successful undo can be reported with a separate count for each.
    return fill(locale(), singularOrPlural(count, "%1 bestand teruggezet", "%1 bestanden teruggezet"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // Only the noun differs between the two texts; "de plek is bezet" stays singular in both, so
    // do not treat it as part of the plural.
    return fill(locale(), singularOrPlural(count, "%1 bestand niet teruggezet, de plek is bezet", "%1 bestanden niet teruggezet, de plek is bezet"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 bestand kon niet worden teruggezet", "%1 bestanden konden niet worden teruggezet"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Laatste verplaatsing naar de Prullenbak ongedaan maken"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Alle kopieën afgehandeld"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Bestanden verwijderd of door koppelingen vervangen: %1 · Groepen: %2", files, groups); }
  // Here both noun and verb depend on files, "is" against "zijn", while the size is inserted as
  // ready text. With 4 files and "1 MB" the line reads "4 bestanden kleiner dan 1 MB zijn niet
  // vergeleken".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 bestand kleiner dan %2 is niet vergeleken", "%1 bestanden kleiner dan %2 zijn niet vergeleken"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Kleinere bestanden meenemen"); }
  // The mode name is set in quotes because it is inserted unchanged in the middle of a sentence,
  // where its capital letter would otherwise look out of place.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Deze resultaten komen uit ‘%1’. Scan opnieuw om in de gekozen modus te zoeken.", mode); }
  QString playbackNoOutput() const override { return utf8("Afspelen niet mogelijk: geen geluidsuitvoerapparaat"); }
  QString playbackFailed() const override { return utf8("Dit bestand kan niet worden afgespeeld"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Scancache gewist: %1", size); }
  QString folderNotFound() const override { return utf8("Op dit pad bestaat geen map"); }
  QString pathNotFolder() const override { return utf8("Dit pad is een bestand, geen map"); }
  QString chooseFolderTitle() const override { return utf8("Kies een map om te scannen"); }
  // The rule text is inserted as a quoted name, so its own grammar does not have to fit the
  // sentence. originalChosenBy quotes it the same way.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Het origineel van elke groep volgt de regel ‘%1’ en blijft standaard bewaard.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Origineel, gekozen door de regel ‘%1’").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Origineel: in een referentiemap, wordt altijd bewaard"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Geen duplicaten"); }
  QString notDuplicateFile() const override { return utf8("Geen duplicaat: dit bestand"); }
  // Quotes the text of hiddenGroupsAction, so renaming that menu entry means editing this notice
  // as well.
  QString hiddenNotice() const override { return utf8("Verborgen in deze en volgende scans; „Verborgen groepen” in het menu haalt het terug"); }
  QString hiddenNotKept() const override { return utf8("Kon dit niet onthouden: het scancachebestand is niet bruikbaar"); }
  QString hiddenGroupsAction() const override { return utf8("Verborgen groepen"); }
  QString hiddenGroupsEmpty() const override { return utf8("Er is niets verborgen"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Groep · bestanden: %1 · %2", files, size); }
  // "Eén" is a word in the text, which leaves the size as the only argument and makes it %1, not
  // %2 as in hiddenGroupLine.
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Eén bestand · %1", size); }
  QString showAgain() const override { return utf8("Weer tonen"); }
  QString shownAgainNotice() const override { return utf8("Wordt vanaf de volgende scan weer getoond"); }
  QString filesView() const override { return utf8("Bestanden"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Mappen (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Identieke mappen: %1 · %2 verspild", folders, wasted); }
  // Describes a folder whose files also exist in another folder, which is weaker than
  // identicalFolders: the other folder may hold more.
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Elk bestand staat ook in een andere map · %1 verspild", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Bestanden: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Behouden"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "De rest naar Prullenbak (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Mappen naar de Prullenbak verplaatst: %1", folders); }
  // Explains why a folder was not moved with the rest: it holds other files, which would have gone
  // to the trash with it.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Mappen behouden omdat ze andere bestanden bevatten: %1", folders); }
};

const AppStrings& appStringsNl() {
  // Created on the first call and reused afterwards, so callers may keep the reference while the
  // program runs. Being const, the shared object offers only the text lookups and cannot be
  // altered by one caller for another.
  static const AppStringsNl strings;
  return strings;
}
