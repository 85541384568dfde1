/*
 * Supplies the Polish wording of the program's interface: labels, hints, questions and notices,
 * returned as QString values. Fixed texts are decoded by utf8(), while texts with counts, sizes or
 * names go through fill() or a shared helper together with the Polish locale. Where a number
 * stands directly before a noun, the noun is chosen by plural form first and then inserted; many
 * other texts put the number after a colon or in brackets, which needs no agreement. The class
 * holds no data of its own, so one constant object, handed out by the accessor at the end, can
 * serve all callers in any order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Polish counts take one of three forms: 1 plik, 2-4 pliki (but 12-14
// plików), otherwise plików.
constexpr BandTexts kBands = {"Tylko identyczne (100%)", "Ścisłe (%1%)", "Zrównoważone (%1%)", "Luźne (%1%)",
                              "Bardzo luźne (%1%)"};

// Gives the noun alone, without the number, as UTF-8 bytes. The callers wrap it in utf8() and pass
// it to fill() beside the count, so 1 reads "1 plik", 3 reads "3 pliki" and 5 reads "5 plików". It
// fits only after wording that takes these forms, such as "Przeniesiono" or "znaleziono"; after
// "z" or "w" Polish needs another case, which is why scanningSubtitle() and partialDeleteFailed()
// bring their own words for that.
const char* fileNoun(std::int64_t count) { return byForm(polishPlural(count), "plik", "pliki", "plików"); }

}  // namespace

// Each method is marked override, so a changed signature in AppStrings stops the build here
// instead of silently leaving a text that is no longer called. The numbered markers in the texts
// follow the order of the arguments, not their place in the sentence: a translation may move %2
// before %1, but must not renumber them.
class AppStringsPl final : public AppStrings {
 public:
  // The locale is passed along with the numbers in the texts below, so that they are formatted for
  // the same language as the words around them. It is returned by reference and therefore has to
  // outlive the call.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::pl); }
  // The literals hold Polish letters as UTF-8 bytes, so they are decoded through utf8(); this
  // source has to stay saved in that encoding for the letters to survive.
  QString foldersHeader() const override { return utf8("Foldery do przeskanowania"); }
  QString addFolder() const override { return utf8("Dodaj folder"); }
  QString remove() const override { return utf8("Usuń z listy"); }
  QString emptyFolders() const override { return utf8("Dodaj co najmniej jeden folder do przeskanowania"); }
  QString folderPathHint() const override { return utf8("Wpisz lub wklej ścieżkę folderu"); }
  QString searchMode() const override { return utf8("Tryb wyszukiwania"); }
  QString modeExact() const override { return utf8("Dokładne duplikaty"); }
  QString modeImages() const override { return utf8("Podobne obrazy"); }
  QString modeMusic() const override { return utf8("Podobna muzyka"); }
  QString modeSound() const override { return utf8("Podobny dźwięk"); }
  QString modeVideos() const override { return utf8("Podobne filmy"); }
  QString videoMinSizeLabel() const override { return utf8("Pomiń filmy mniejsze niż"); }
  // The 12 is part of the wording and not an argument, so a change in the number of frames taken
  // has to be repeated here by hand.
  QString videoHint() const override { return utf8("Pobiera 12 klatek z każdego filmu (FFmpeg, w osobnym, odizolowanym procesie): MP4, MKV, WEBM, AVI, MOV, WMV i inne."); }
  // Tests whether a value is present, not whether it is zero: an empty optional means the duration
  // is ignored, while 0 still reads "± 0 %". With 10 the text is "± 10 %"; the last percent sign
  // has no digit after it, so it is not a marker and stays as it is.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignoruj czas trwania");
  }
  // Begins in lower case, as do videosTooUniform(), skippedTooLarge() and filesFromCache(), so it
  // reads as a fragment and not as a sentence of its own. The count after the colon lets one
  // wording serve 1, 3 and 5 files alike.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "nie można odczytać: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "zbyt jednolite do porównania: %1", files); }
  QString scanButton() const override { return utf8("Szukaj duplikatów"); }
  QString stopButton() const override { return utf8("Zatrzymaj skanowanie"); }
  QString exactMinSizeLabel() const override { return utf8("Pomijaj pliki mniejsze niż"); }
  QString imageMinSizeLabel() const override { return utf8("Pomijaj obrazy mniejsze niż"); }
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Dowolny rozmiar"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Podobieństwo: %1", value); }
  // Shares kBands with soundThresholdLabel(), so rewording a band changes both labels. The five
  // texts are told apart by position, strictest first, and must keep that order. The first has its
  // 100% written out and no marker; the others take the percentage at %1, followed by a literal
  // percent sign.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  // The Windows wording comes first and the wording for other desktops second, the same order as
  // in showInExplorer(). The format lists differ because the decoders do: WMA is named only for
  // Media Foundation, where OGG also depends on an installed codec. Both arguments are plain
  // literals, so swapping them would still compile.
  QString soundHint() const override {
    return utf8(byDesktop(
        "Dekoduje początek każdego pliku audio (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC oraz OGG, jeśli w "
        "systemie jest odpowiedni kodek.",
        "Dekoduje początek każdego pliku audio (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Czas trwania musi się zgadzać"); }
  // The three texts are matched by position: automatic, ignored, then a tolerance in seconds with
  // %1 for the number. The choice arrives as a string because it has the extra automatic case;
  // musicToleranceLabel() has only the last two and manages with an optional number.
  QString soundDurationLabel(const QString& choice) const override {
    return durationChoiceText(choice, "Automatycznie (5% + 3 s)", "Ignoruj czas trwania", "± %1 s");
  }
  QString matchBy() const override { return utf8("Dopasuj według"); }
  QString matchTitleOnly() const override { return utf8("Tylko tytuł"); }
  QString matchTitleArtist() const override { return utf8("Tytuł + wykonawca"); }
  QString fuzzyTitle() const override { return utf8("Dopasowanie przybliżone (podobne nazwy)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignoruj czas trwania", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return fill(locale(), "Znalezione pliki: %1", count); }
  // The total is optional because it may not be known yet. The template without a total comes
  // first and the one with it second: 40 files done read "Przetworzone pliki: 40", and with a
  // total of 200 "Przetworzone pliki: 40 / 200".
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    return hashingText(locale(), done, total, "Przetworzone pliki: %1", "Przetworzone pliki: %1 / %2");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), "Porównane pary: %1 / %2", done, total);
  }
  // Takes folders before files, whereas scanningSubtitle() takes files before folders. Both
  // parameters have the same integer type, so a swapped call compiles and merely shows the wrong
  // numbers.
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return fill(locale(), "Foldery: %1 · sprawdzone pliki: %2", dirs, files);
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "pominięte jako zbyt duże: %1", files); }

  QString idleTitle() const override { return utf8("Jeszcze nic nie przeskanowano"); }
  // Quotes the caption from scanButton() word for word, so the two have to be changed together. It
  // also tells the user that the folders are on the left, which ties it to the window's layout.
  QString idleSubtitle() const override { return utf8("Wybierz foldery po lewej i kliknij „Szukaj duplikatów”."); }
  QString scanningBadge() const override { return utf8("skanowanie…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // After "w" Polish needs the locative, which has just two forms here: "folderze" for one and
    // "folderach" for any other count. The few and many forms therefore fall together, and only
    // the singular is tested. With 5 files in 1 folder the line says "5 plików w 1 folderze"; with
    // 3 files in 2 folders, "3 pliki w 2 folderach".
    const char* place = polishPlural(dirs) == PluralForm::one ? "folderze" : "folderach";
    return fill(locale(), "Dotychczas znaleziono %1 %2 w %3 %4", files, utf8(fileNoun(files)), dirs, utf8(place));
  }
  QString streamingFooter() const override {
    return utf8("Skanowanie w toku… nowe grupy pojawiają się tu automatycznie");
  }
  QString noDuplicatesTitle() const override { return utf8("Nie znaleziono duplikatów"); }
  QString noDuplicatesSubtitle() const override { return utf8("Każdy sprawdzony plik jest unikatowy."); }
  QString scanCancelledTitle() const override { return utf8("Skanowanie anulowane"); }
  QString scanFailedTitle() const override { return utf8("Skanowanie nie powiodło się"); }
  QString dismiss() const override { return utf8("Zamknij"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Grupy: %1 · Duplikaty: %2 · Zmarnowane miejsce: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    return utf8("Najstarszy plik w każdej grupie jest oznaczony jako oryginał i domyślnie zachowywany.");
  }
  QString selectCopies() const override { return utf8("Zaznacz kopie"); }
  QString selectAll() const override { return utf8("Zaznacz wszystko"); }
  QString deselect() const override { return utf8("Odznacz"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Do Kosza (%1)", count); }
  // Adjective and noun change together, so each form is stored as a whole phrase instead of adding
  // an adjective to fileNoun(). Three similar files give "3 podobne pliki", five identical ones "5
  // identycznych plików". The word "po" before the size means "each", so the size reads as that of
  // one file and not of the group.
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    const PluralForm form = polishPlural(count);
    const char* words = similar ? byForm(form, "podobny plik", "podobne pliki", "podobnych plików")
                                : byForm(form, "identyczny plik", "identyczne pliki", "identycznych plików");
    return fill(locale(), "%1 %2 · po %3", count, utf8(words), size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 zmarnowane", size); }
  QString moveToRecycleTooltip() const override { return utf8("Przenieś zaznaczone do Kosza"); }
  QString deletePermanentlyTooltip() const override { return utf8("Usuń zaznaczone trwale"); }
  QString originalBadge() const override { return utf8("oryginał"); }
  QString viewImage() const override { return utf8("Pokaż obraz"); }
  QString viewVideo() const override { return utf8("Porównaj klatki"); }
  QString playVideo() const override { return utf8("Odtwórz w domyślnym odtwarzaczu"); }
  QString framesNotRead() const override { return utf8("Nie udało się odczytać klatek"); }
  QString listenTooltip() const override { return utf8("Odsłuchaj tę kopię"); }
  QString stopPlaybackTooltip() const override { return utf8("Zatrzymaj odtwarzanie"); }
  QString showInExplorer() const override { return utf8(byDesktop("Pokaż w Eksploratorze", "Pokaż w menedżerze plików")); }
  QString deleteTitle() const override { return utf8("Usunąć trwale?"); }
  // Verb, noun and participle all depend on the count, so whole sentences are chosen and not
  // single words: "1 plik zostanie trwale usunięty", "3 pliki zostaną trwale usunięte", "5 plików
  // zostanie trwale usuniętych". The chosen template is filled with the count, and the warning
  // that follows is the same for every form, so it is added once at the end, starting with the
  // full stop.
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), byForm(polishPlural(count), "%1 plik zostanie trwale usunięty", "%1 pliki zostaną trwale usunięte",
                       "%1 plików zostanie trwale usuniętych"),
                count) +
           utf8(". Tej operacji nie można cofnąć.");
  }
  QString cancelAction() const override { return utf8("Anuluj"); }
  QString deleteAction() const override { return utf8("Usuń"); }
  // "Przeniesiono" is an impersonal form that stays the same for any count, so only the noun
  // varies here, unlike in deleteBody(). The same holds for "usunięto" and "Przywrócono" in the
  // notices built with fileNoun().
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), "Przeniesiono %1 %2 do Kosza", count, utf8(fileNoun(count)));
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), "Trwale usunięto %1 %2", count, utf8(fileNoun(count)));
  }
  // The noun follows the total, not the number of failures, because it stands after "z %2". That
  // case has only two forms: "1 z 1 pliku" but "1 z 2 plików" and "1 z 5 plików", so a singular
  // and plural pair is enough.
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "Nie udało się usunąć %1 z %2 pliku", "Nie udało się usunąć %1 z %2 plików"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Operacja anulowana"); }
  QString recycleFailed() const override { return utf8("Nie udało się przenieść plików do Kosza"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Passes the same word that originalBadge() shows, so a reworded badge should be reworded here
    // too.
    return viewerTitleText(locale(), position, count, isOriginal, "oryginał");
  }
  QString everyCopyTitle() const override { return utf8("Usunąć wszystkie kopie?"); }
  // The count is of groups that would lose their last copy, not of files, though the closing
  // question asks about the files.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Grupy, w których nie zostanie żadna kopia: %1. Mimo to usunąć te pliki?", groups); }
  QString everyCopyAction() const override { return utf8("Usuń wszystko"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Pominięto, zmienione od skanowania: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Pominięto, nie została żadna sprawdzona kopia: %1", count); }
  // The masculine ending agrees with an unspoken "plik", as in the reasons after a review further
  // down. It describes one file, so it has no count.
  QString keptChangedSinceScan() const override { return utf8("Zmieniony od skanowania"); }
  QString keptNoVerifiedCopy() const override { return utf8("Nie została żadna sprawdzona kopia"); }
  // Only text is inserted, so QString::arg() is enough and no locale is needed. The reason may
  // itself contain something like "%1": with a single arg() call it is left alone, but a second
  // chained call would replace markers inside the reason as well.
  QString keptFailed(const QString& reason) const override { return utf8("Nie usunięto: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("Plik ustawień był uszkodzony, więc używane są ustawienia domyślne. Uszkodzony plik zachowano jako %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Pokaż lub ukryj informacje o pliku"); }
  QString close() const override { return utf8("Zamknij"); }
  QString infoFile() const override { return utf8("Plik"); }
  QString infoSize() const override { return utf8("Rozmiar"); }
  QString infoDimensions() const override { return utf8("Wymiary"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Zmodyfikowano"); }
  QString infoTaken() const override { return utf8("Data wykonania"); }
  QString infoCamera() const override { return utf8("Aparat"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Zastąp dowiązaniami"); }
  QString linkHard() const override { return utf8("Dowiązania twarde"); }
  QString linkSymbolic() const override { return utf8("Dowiązania symboliczne"); }
  QString linkReflink() const override { return utf8("Wspólne miejsce na dysku (reflink)"); }
  // A link makes a path lead to the kept copy's content, so a file that is merely similar would
  // lose its own. That is why the text sends the user to the exact search.
  QString linkExactOnly() const override { return utf8("Dowiązaniami można zastąpić tylko identyczne pliki: wyszukaj dokładne duplikaty"); }
  QString linkTitle() const override { return utf8("Zastąpić dowiązaniami?"); }
  // Hard links are equal names for one file, so no path remains a separate copy and an edit
  // through one shows in all. This consequence is what sets the text apart from the next two, so
  // it must stay with the hard link choice.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Pliki do zastąpienia: %1. Każdy stanie się dowiązaniem twardym do kopii, która zostaje. Wszystkie ścieżki pozostaną; zmiana przez którąkolwiek z nich zmienia wszystkie.", count); }
  // A symbolic link stores a path and not the data, hence the warning: once the kept copy is moved
  // or deleted, the links point to nothing.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Pliki do zastąpienia: %1. Każdy stanie się dowiązaniem symbolicznym do kopii, która zostaje. Wszystkie ścieżki pozostaną; przeniesienie lub usunięcie tej kopii zerwie jej dowiązania.", count); }
  // Reflinked files share disk blocks only until one of them is written, so later edits stay
  // separate, unlike with hard links. Only some file systems can do this, which is why examples
  // are named in the text.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Pliki do zastąpienia: %1. Każdy zachowa swoją ścieżkę i będzie dzielić miejsce na dysku z kopią, która zostaje; późniejsza zmiana jednego pliku nie zmieni pozostałych. Wymaga btrfs, XFS lub podobnego systemu plików.", count); }
  QString linkAction() const override { return utf8("Zastąp"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Zastąpiono dowiązaniami: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Nie udało się zastąpić dowiązaniami: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Nie dowiązano: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Zachowaj najstarszy"); }
  QString keepNewest() const override { return utf8("Zachowaj najnowszy"); }
  QString keepLargest() const override { return utf8("Zachowaj największy plik"); }
  QString keepResolution() const override { return utf8("Zachowaj najwyższą rozdzielczość (obrazy, filmy)"); }
  QString keepBitrate() const override { return utf8("Zachowaj najwyższą przepływność lub bezstratny (muzyka, dźwięk, filmy)"); }
  QString keepLongest() const override { return utf8("Zachowaj najdłuższy (filmy, muzyka, dźwięk)"); }
  QString keepShortestPath() const override { return utf8("Zachowaj najkrótszą ścieżkę"); }
  QString keepFirstFolder() const override { return utf8("Zachowaj plik z pierwszego folderu listy"); }
  QString keepRuleMenu() const override { return utf8("Którą kopię zachować"); }
  QString invertSelection() const override { return utf8("Odwróć zaznaczenie"); }
  QString referenceFolder() const override { return utf8("Folder referencyjny: jego pliki są zachowywane i nigdy nie są usuwane"); }
  QString keptInReferenceFolder() const override { return utf8("W folderze referencyjnym: nigdy nie jest usuwany"); }
  // Names joined by a hard link share one owner and one set of permissions, so replacing such a
  // copy would change who may use it. The text gives this as the reason the file was left as it
  // is.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Inny właściciel lub uprawnienia: nie połączono"); }
  QString exclusionsHeader() const override { return utf8("Pomiń"); }
  QString exclusionHint() const override { return utf8("Wzorzec nazwy/ścieżki, np. *.tmp"); }
  QString addExclusion() const override { return utf8("Dodaj wzorzec"); }
  QString maxSizeLabel() const override { return utf8("Maksymalny rozmiar pliku"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Bez limitu"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "z pamięci podręcznej: %1", files); }
  QString scanCacheUnavailable() const override { return utf8("pamięć podręczna skanowania niedostępna"); }
  QString scanCacheReplaced() const override { return utf8("uszkodzona pamięć podręczna skanowania zastąpiona"); }
  QString clearScanCache() const override { return utf8("Wyczyść pamięć podręczną skanowania"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Zapisz przegląd…"); }
  QString openReviewAction() const override { return utf8("Otwórz przegląd…"); }
  QString exportCsvAction() const override { return utf8("Eksportuj do CSV…"); }
  // Follows Qt's file filter form, a description and then the pattern in brackets. Only the words
  // before the bracket may be translated; altering "*.json" would change which files the dialog
  // lists. The same goes for the CSV filter.
  QString reviewFileFilter() const override { return utf8("Zapisane przeglądy (*.json)"); }
  QString csvFileFilter() const override { return utf8("Pliki CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Przegląd zapisany"); }
  QString csvExported() const override { return utf8("Lista wyeksportowana"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Nie zapisano: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Brak wyników do zapisania"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Nie można otworzyć przeglądu: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Zmienione od zapisania przeglądu: %1", count); }
  // This and the next two reasons keep three outcomes apart: the file is gone, its content has
  // changed, or another file now stands in its place.
  QString keptVanishedSinceReview() const override { return utf8("Zniknął od zapisania przeglądu"); }
  QString keptChangedSinceReview() const override { return utf8("Zmieniony od zapisania przeglądu"); }
  QString keptReplacedSinceReview() const override { return utf8("Zastąpiony innym plikiem od zapisania przeglądu"); }
  QString undoAction() const override { return utf8("Cofnij"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), "Przywrócono na miejsce %1 %2", count, utf8(fileNoun(count)));
  }
  // An occupied place has its own notice because the user can act on it by moving the file that is
  // there; notRestored() names no cause.
  QString notRestoredPathTaken(std::int64_t count) const override { return fill(locale(), "Nie przywrócono, miejsce jest zajęte: %1", count); }
  QString notRestored(std::int64_t count) const override { return fill(locale(), "Nie udało się przywrócić: %1", count); }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Cofnij ostatnie przeniesienie do Kosza"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Wszystkie kopie załatwione"); }
  // Deleted files and files replaced by links are counted together in the first number. The
  // genitive plural before the colon is fixed and does not depend on the count.
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Plików usuniętych lub zastąpionych dowiązaniami: %1 · Grup: %2", files, groups); }
  // The markers appear in reverse: the size, the second argument, comes first in the sentence.
  // With 5 files and a limit of 1 MB it ends "mniejszych niż 1 MB: 5".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), "Nie porównano plików mniejszych niż %2: %1", files, size); }
  QString includeSmallerFiles() const override { return utf8("Uwzględnij mniejsze pliki"); }
  // The mode name is put in quotation marks after the noun "trybu", so it can be inserted
  // unchanged, without the case ending Polish would otherwise require. keepRuleHint() and
  // originalChosenBy() treat the rule name in the same way.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Te wyniki pochodzą z trybu „%1”. Skanuj ponownie, aby szukać w wybranym trybie.", mode); }
  QString playbackNoOutput() const override { return utf8("Nie można odtworzyć: brak urządzenia wyjścia dźwięku"); }
  QString playbackFailed() const override { return utf8("Nie można odtworzyć tego pliku"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Wyczyszczono pamięć podręczną skanowania: %1", size); }
  QString folderNotFound() const override { return utf8("Pod tą ścieżką nie ma folderu"); }
  QString pathNotFolder() const override { return utf8("Ta ścieżka to plik, nie folder"); }
  QString chooseFolderTitle() const override { return utf8("Wybierz folder do skanowania"); }
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "Oryginał każdej grupy wybiera reguła „%1”; domyślnie jest zachowywany.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Oryginał, wybrany regułą „%1”").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Oryginał: w folderze referencyjnym, zawsze zachowywany"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("To nie duplikaty"); }
  QString notDuplicateFile() const override { return utf8("To nie duplikat: ten plik"); }
  // Names the menu entry whose caption comes from hiddenGroupsAction(); if that caption changes,
  // this quotation has to follow.
  QString hiddenNotice() const override { return utf8("Ukryte w tym i kolejnych skanowaniach; „Ukryte grupy” w menu przywraca"); }
  QString hiddenNotKept() const override { return utf8("Nie udało się zapamiętać: pliku pamięci podręcznej skanowania nie można użyć"); }
  QString hiddenGroupsAction() const override { return utf8("Ukryte grupy"); }
  QString hiddenGroupsEmpty() const override { return utf8("Nic nie jest ukryte"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grupa · pliki: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Jeden plik · %1", size); }
  QString showAgain() const override { return utf8("Pokaż ponownie"); }
  QString shownAgainNotice() const override { return utf8("Pojawi się ponownie od następnego skanowania"); }
  QString filesView() const override { return utf8("Pliki"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Foldery (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Identyczne foldery: %1 · zmarnowane %2", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Każdy plik jest też w innym folderze · zmarnowane %1", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Pliki: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Zachowaj"); }
  // The number in brackets counts folders, whereas in recycleButton() it counts files. Standing
  // after the words, it needs no plural form.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Pozostałe do Kosza (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Folderów przeniesionych do Kosza: %1", folders); }
  // Gives the reason along with the count: these folders stayed because they hold other files too.
  // It complements foldersTrashed(), and both use the fixed genitive plural before the colon.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Folderów zachowanych, bo zawierają inne pliki: %1", folders); }
};

// Callers get a reference to the base class and do not own the object, so they must not delete it.
const AppStrings& appStringsPl() {
  // Built on the first call and then reused until the program ends; C++ guarantees that
  // simultaneous first calls still construct it once. Returning a reference is valid only because
  // the object is static: an ordinary local would be gone as soon as the function returned.
  static const AppStringsPl strings;
  return strings;
}
