/*
 * Supplies the Italian wording of the user interface, as one class that overrides the text methods
 * of AppStrings and one function that hands out its single shared instance. Fixed phrases are
 * wrapped into a QString on each call, while phrases with numbers pass a template, locale() and
 * the values to the shared helpers. Where an Italian noun, participle or verb must agree with a
 * count, a singular and a plural template are given and the count picks one; many other texts put
 * the number after a colon to avoid the choice. Nothing is stored between calls, so the methods
 * can be called in any order.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The band names agree with the feminine "somiglianza" they follow.
constexpr BandTexts kBands = {"Solo identici (100%)", "Rigorosa (%1%)", "Bilanciata (%1%)", "Permissiva (%1%)",
                              "Molto permissiva (%1%)"};

}  // namespace

// The class sits outside the unnamed namespace, so its name must stay unique in the program,
// unlike kBands, which the Japanese strings define again for themselves. Marking each method
// override makes the compiler reject a text whose signature no longer matches AppStrings. The
// accented literals need the source to stay saved as UTF-8.
class AppStringsIt final : public AppStrings {
 public:
  // Returns a reference, so the QLocale must outlive the call. The other methods pass it to the
  // helpers that insert values, which ties those texts to Italian and not to the system language.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::it); }
  QString foldersHeader() const override { return utf8("Cartelle da analizzare"); }
  QString addFolder() const override { return utf8("Aggiungi cartella"); }
  // Kept apart from "Elimina" in deleteAction, which is the word used for destroying files.
  QString remove() const override { return utf8("Rimuovi"); }
  QString emptyFolders() const override { return utf8("Aggiungi almeno una cartella da analizzare"); }
  QString folderPathHint() const override { return utf8("Digita o incolla un percorso"); }
  QString searchMode() const override { return utf8("Modalità di ricerca"); }
  QString modeExact() const override { return utf8("Duplicati esatti"); }
  QString modeImages() const override { return utf8("Immagini simili"); }
  QString modeMusic() const override { return utf8("Musica simile"); }
  QString modeSound() const override { return utf8("Suono simile"); }
  QString modeVideos() const override { return utf8("Video simili"); }
  QString videoMinSizeLabel() const override { return utf8("Ignora i video più piccoli di"); }
  QString videoHint() const override { return utf8("Preleva 12 fotogrammi da ogni video (FFmpeg, in un processo isolato a parte): MP4, MKV, WEBM, AVI, MOV, WMV e altri."); }
  // The test is on whether a value is present, not on the value itself: 0 still gives "± 0 %", and
  // only an empty optional gives "Ignora la durata". The last % in the template has no digit after
  // it, so it stays as a literal sign.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignora la durata");
  }
  // With the number after the colon, one template serves every count and no singular or plural
  // choice is needed.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "non leggibili: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "troppo uniformi per il confronto: %1", files); }
  // idleSubtitle quotes this label word for word, so a change here must be repeated there.
  QString scanButton() const override { return utf8("Cerca duplicati"); }
  QString stopButton() const override { return utf8("Interrompi analisi"); }
  QString exactMinSizeLabel() const override { return utf8("Ignora i file più piccoli di"); }
  QString imageMinSizeLabel() const override { return utf8("Ignora le immagini più piccole di"); }
  // The last argument is the wording for having no lower limit; a real size is turned into text by
  // minSizeText with the Italian locale.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Qualsiasi dimensione"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Somiglianza: %1", value); }
  // Images and sound share kBands, so rewording a band changes both labels. The feminine
  // adjectives suit both, since each describes the same "somiglianza".
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // byDesktop chooses between two complete sentences, the Windows one first. They differ in more
    // than the decoder name: the Windows list adds WMA and makes OGG depend on an installed codec.
    // Adjacent literals are joined with nothing between them, so the space after "codec" inside
    // the first piece is needed, and the comma after "presente." is what separates the two
    // variants.
    return utf8(byDesktop(
        "Decodifica l'inizio di ogni file audio (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG se il codec "
        "di sistema è presente.",
        "Decodifica l'inizio di ogni file audio (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("La durata deve corrispondere"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The choice arrives as text, and the three wordings cover automatic, ignored and a number of
    // seconds. In the automatic text the % is followed by a space, so it is not a placeholder and
    // 5% + 3 s is shown as written.
    return durationChoiceText(choice, "Automatico (5% + 3 s)", "Ignora la durata", "± %1 s");
  }
  QString matchBy() const override { return utf8("Confronta per"); }
  QString matchTitleOnly() const override { return utf8("Solo titolo"); }
  QString matchTitleArtist() const override { return utf8("Titolo + artista"); }
  QString fuzzyTitle() const override { return utf8("Corrispondenza approssimativa (nomi simili)"); }
  // An empty optional stands for ignoring the duration, so 0 seconds remains a real tolerance. A
  // value of 3 reads "± 3 s".
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignora la durata", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 file trovato", "%1 file trovati");
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The first template has only %1, for the time when the total is still unknown; the second
    // needs both numbers. With 40 done the line reads "Analisi di 40 file", and once a total of
    // 200 is known, "Analisi di 40 / 200 file". "File" does not change in the plural, so no
    // further forms are needed.
    return hashingText(locale(), done, total, "Analisi di %1 file", "Analisi di %1 / %2 file");
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    // The form follows total, not done, because total is the number standing next to the noun.
    // Thus 1 of 10 gives "Confronto di 1 / 10 coppie", and the singular "coppia" is kept for a
    // total of 1.
    return fill(locale(), singularOrPlural(total, "Confronto di %1 / %2 coppia", "Confronto di %1 / %2 coppie"), done,
                total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Each half is counted on its own because the two numbers can need different forms: 1 folder
    // and 250 files give "1 cartella · 250 file controllati". A single template would need every
    // combination of the two. The middle dot is not ASCII, so the separator goes through utf8 as
    // well.
    return counted(locale(), dirs, "%1 cartella", "%1 cartelle") + utf8(" · ") +
           counted(locale(), files, "%1 file controllato", "%1 file controllati");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "saltati perché troppo grandi: %1", files); }

  QString idleTitle() const override { return utf8("Nessuna analisi eseguita"); }
  QString idleSubtitle() const override { return utf8("Scegli le cartelle a sinistra e premi «Cerca duplicati»."); }
  QString scanningBadge() const override { return utf8("analisi in corso…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The two counted phrases are built first and then placed whole into the outer sentence, so
    // its %1 and %2 receive text and not numbers. With 12 files and 1 folder the result is "Finora
    // 12 file trovati in 1 cartella".
    return fill(locale(), "Finora %1 in %2", counted(locale(), files, "%1 file trovato", "%1 file trovati"),
                counted(locale(), dirs, "%1 cartella", "%1 cartelle"));
  }
  QString streamingFooter() const override {
    return utf8("Analisi in corso… i nuovi gruppi compaiono qui automaticamente");
  }
  QString noDuplicatesTitle() const override { return utf8("Nessun duplicato trovato"); }
  QString noDuplicatesSubtitle() const override { return utf8("Ogni file controllato è unico."); }
  QString scanCancelledTitle() const override { return utf8("Analisi annullata"); }
  QString scanFailedTitle() const override { return utf8("Analisi non riuscita"); }
  QString dismiss() const override { return utf8("Chiudi"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // The label and colon form spares three separate agreements in one line. The wasted space
    // arrives as finished text, so the caller decides its unit and rounding.
    return fill(locale(), "Gruppi: %1 · Duplicati: %2 · Spazio sprecato: %3", groups, duplicates, wasted);
  }
  // Names one fixed criterion, the oldest file, whereas keepRuleHint takes the rule as a parameter
  // and fits any of the keep rules.
  QString originalHint() const override {
    return utf8(
        "Il file più vecchio di ogni gruppo è contrassegnato come originale e viene mantenuto per impostazione "
        "predefinita.");
  }
  QString selectCopies() const override { return utf8("Seleziona copie"); }
  QString selectAll() const override { return utf8("Seleziona tutto"); }
  QString deselect() const override { return utf8("Deseleziona"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Nel Cestino (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices are made here: similar picks the adjective, and count picks its singular or
    // plural. Both placeholders are in all four templates, so the fill below works whichever is
    // chosen. With 3 identical files of 2 MB the line reads "3 file identici · 2 MB ciascuno".
    const char* templ =
        similar ? singularOrPlural(count, "%1 file simile · %2 ciascuno", "%1 file simili · %2 ciascuno")
                : singularOrPlural(count, "%1 file identico · %2 ciascuno", "%1 file identici · %2 ciascuno");
    return fill(locale(), templ, count, size);
  }
  // The size is already text, so there is no number to choose a form by and the masculine plural
  // is fixed.
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 sprecati", size); }
  QString moveToRecycleTooltip() const override { return utf8("Sposta la selezione nel Cestino"); }
  QString deletePermanentlyTooltip() const override { return utf8("Elimina definitivamente la selezione"); }
  // viewerTitle passes the same word to its helper; change both together so that the list and the
  // viewer agree.
  QString originalBadge() const override { return utf8("originale"); }
  QString viewImage() const override { return utf8("Visualizza immagine"); }
  QString viewVideo() const override { return utf8("Confronta i fotogrammi"); }
  QString playVideo() const override { return utf8("Riproduci nel lettore predefinito"); }
  QString framesNotRead() const override { return utf8("Impossibile leggere i fotogrammi"); }
  QString listenTooltip() const override { return utf8("Ascolta questa copia"); }
  QString stopPlaybackTooltip() const override { return utf8("Interrompi la riproduzione"); }
  // Only the name of the file manager depends on the desktop. "Cestino" is used on both sides, so
  // the trash texts here need no such split.
  QString showInExplorer() const override { return utf8(byDesktop("Mostra in Esplora risorse", "Mostra nel gestore dei file")); }
  QString deleteTitle() const override { return utf8("Eliminare definitivamente?"); }
  QString deleteBody(std::int64_t count) const override {
    // The verb and the participle change with the count as well, so whole sentences are swapped
    // and not just one word: 1 gives "verrà eliminato", 5 gives "verranno eliminati". The warning
    // that this cannot be undone sets it apart from a move to the Cestino, which undoLastTrash
    // offers to take back.
    return fill(locale(), 
        singularOrPlural(count, "%1 file verrà eliminato definitivamente. L'operazione non può essere annullata.",
                         "%1 file verranno eliminati definitivamente. L'operazione non può essere annullata."),
        count);
  }
  // The same word as undoAction, since Italian uses "Annulla" both for cancelling and for undoing.
  // They stay separate methods because other languages need two words.
  QString cancelAction() const override { return utf8("Annulla"); }
  QString deleteAction() const override { return utf8("Elimina"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 file spostato nel Cestino", "%1 file spostati nel Cestino"), count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 file eliminato definitivamente", "%1 file eliminati definitivamente"),
                count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // Both forms are identical because "file" does not change in the plural and no other word here
    // depends on the total. With 2 failures out of 10 it reads "Impossibile eliminare 2 file su
    // 10".
    return fill(locale(), singularOrPlural(total, "Impossibile eliminare %1 file su %2", "Impossibile eliminare %1 file su %2"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Operazione annullata"); }
  QString recycleFailed() const override { return utf8("Impossibile spostare i file nel Cestino"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "originale");
  }
  QString everyCopyTitle() const override { return utf8("Rimuovere tutte le copie?"); }
  // The number counts groups that would lose their last copy, not the files about to be removed,
  // so it can be far smaller than the selection.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Gruppi che resterebbero senza alcuna copia: %1. Rimuovere comunque questi file?", groups); }
  QString everyCopyAction() const override { return utf8("Rimuovi tutto"); }
  // The "Saltati" texts give a total for a finished action, while the matching
  // keptChangedSinceScan and keptNoVerifiedCopy give the reason for one file and so carry no
  // number.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Saltati, modificati dopo l'analisi: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Saltati, nessuna copia verificata rimasta: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Modificato dopo l'analisi"); }
  QString keptNoVerifiedCopy() const override { return utf8("Nessuna copia verificata rimasta"); }
  // A single text is inserted and no number has to be formatted, so plain QString::arg is enough
  // and no locale is passed.
  QString keptFailed(const QString& reason) const override { return utf8("Non rimosso: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    // The name goes in with a single arg call, so a "%1" that happens to be part of it is shown as
    // it is and not replaced again.
    return utf8("Il file delle impostazioni era danneggiato, quindi vengono usate le impostazioni predefinite. Il file danneggiato è conservato come %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Mostra o nascondi le informazioni sul file"); }
  QString close() const override { return utf8("Chiudi"); }
  QString infoFile() const override { return utf8("File"); }
  QString infoSize() const override { return utf8("Dimensione"); }
  QString infoDimensions() const override { return utf8("Risoluzione"); }
  QString infoFormat() const override { return utf8("Formato"); }
  QString infoModified() const override { return utf8("Modificato"); }
  // Feminine because it describes a photo, while infoModified is masculine because it describes a
  // file.
  QString infoTaken() const override { return utf8("Scattata"); }
  QString infoCamera() const override { return utf8("Fotocamera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Sostituisci con collegamenti"); }
  QString linkHard() const override { return utf8("Collegamenti fisici"); }
  QString linkSymbolic() const override { return utf8("Collegamenti simbolici"); }
  QString linkReflink() const override { return utf8("Archiviazione condivisa (reflink)"); }
  QString linkExactOnly() const override { return utf8("Solo i file identici possono essere sostituiti con collegamenti: cerca i duplicati esatti"); }
  QString linkTitle() const override { return utf8("Sostituire con collegamenti?"); }
  // The warning follows from how hard links work: all the paths lead to the same data, so an edit
  // through one is seen through the others. It must not be shared with linkBodyReflink, where the
  // opposite holds.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "File da sostituire: %1. Ognuno diventa un collegamento fisico a una copia che resta. Tutti i percorsi restano; una modifica tramite uno di essi li cambia tutti.", count); }
  // A symbolic link stores only a path to the remaining copy, which is why moving or deleting that
  // copy breaks it. Hard links do not have this problem, so the two warnings differ.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "File da sostituire: %1. Ognuno diventa un collegamento simbolico a una copia che resta. Tutti i percorsi restano; spostare o eliminare quella copia interrompe i suoi collegamenti.", count); }
  // Reflinked files share storage only until one is written to, so later edits stay separate. That
  // needs support from the file system, hence the closing sentence, which the other two link texts
  // do not have.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "File da sostituire: %1. Ognuno mantiene il proprio percorso e condivide l'archiviazione di una copia che resta; una modifica successiva a un file non cambia gli altri. Richiede btrfs, XFS o un file system simile.", count); }
  QString linkAction() const override { return utf8("Sostituisci"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Sostituiti con collegamenti: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Impossibile sostituire con collegamenti: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Non collegato: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Mantieni il più vecchio"); }
  QString keepNewest() const override { return utf8("Mantieni il più recente"); }
  QString keepLargest() const override { return utf8("Mantieni il file più grande"); }
  QString keepResolution() const override { return utf8("Mantieni la risoluzione più alta (immagini, video)"); }
  QString keepBitrate() const override { return utf8("Mantieni il bitrate più alto o senza perdita (musica, suono, video)"); }
  QString keepLongest() const override { return utf8("Mantieni il più lungo (video, musica, suono)"); }
  QString keepShortestPath() const override { return utf8("Mantieni il percorso più breve"); }
  QString keepFirstFolder() const override { return utf8("Mantieni quello nella prima cartella dell'elenco"); }
  QString keepRuleMenu() const override { return utf8("Quale copia mantenere"); }
  QString invertSelection() const override { return utf8("Inverti selezione"); }
  QString referenceFolder() const override { return utf8("Cartella di riferimento: i suoi file vengono mantenuti e mai rimossi"); }
  QString keptInReferenceFolder() const override { return utf8("In una cartella di riferimento: mai rimosso"); }
  // Hard links to one file have a single owner and one set of permissions, so files that differ in
  // these cannot be joined without changing one of them.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Proprietario o permessi diversi: non collegato"); }
  QString exclusionsHeader() const override { return utf8("Escludi"); }
  QString exclusionHint() const override { return utf8("Modello nome/percorso, es. *.tmp"); }
  QString addExclusion() const override { return utf8("Aggiungi modello"); }
  QString maxSizeLabel() const override { return utf8("Dimensione massima dei file"); }
  // The last argument is the wording for no upper limit, the counterpart of "Qualsiasi dimensione"
  // in minSizeLabel.
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Nessun limite"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return fill(locale(), "%1 file dalla cache", files); }
  QString scanCacheUnavailable() const override { return utf8("cache di scansione non disponibile"); }
  QString scanCacheReplaced() const override { return utf8("cache di scansione danneggiata sostituita"); }
  QString clearScanCache() const override { return utf8("Svuota la cache di scansione"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Salva revisione…"); }
  QString openReviewAction() const override { return utf8("Apri revisione…"); }
  QString exportCsvAction() const override { return utf8("Esporta CSV…"); }
  // Written in the form Qt file dialogs use for filters, a name followed by the pattern in plain
  // parentheses. Translate only the name; a change to "*.json" would alter which files are listed.
  QString reviewFileFilter() const override { return utf8("Revisioni salvate (*.json)"); }
  QString csvFileFilter() const override { return utf8("File CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Revisione salvata"); }
  QString csvExported() const override { return utf8("Elenco esportato"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Non salvato: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Nessun risultato da salvare"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Impossibile aprire la revisione: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Modificati dopo il salvataggio della revisione: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Scomparso dopo il salvataggio della revisione"); }
  QString keptChangedSinceReview() const override { return utf8("Modificato dopo il salvataggio della revisione"); }
  QString keptReplacedSinceReview() const override { return utf8("Sostituito da un altro file dopo il salvataggio della revisione"); }
  QString undoAction() const override { return utf8("Annulla"); }
  QString restoredFromTrash(std::int64_t count) const override {
    // The possessive changes along with the participle: 1 file goes back "al suo posto", several
    // go back "al loro posto".
    return fill(locale(), singularOrPlural(count, "%1 file rimesso al suo posto", "%1 file rimessi al loro posto"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // Kept apart from notRestored because the cause is known here: something else now occupies the
    // original path.
    return fill(locale(), singularOrPlural(count, "%1 file non rimesso a posto, il posto è occupato", "%1 file non rimessi a posto, il posto è occupato"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 file non può essere rimesso a posto", "%1 file non possono essere rimessi a posto"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Annulla l'ultimo spostamento nel Cestino"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Tutte le copie gestite"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "File rimossi o sostituiti da collegamenti: %1 · Gruppi: %2", files, groups); }
  // Only the file count picks the form; the size is finished text in both. One file under 1 MB
  // gives "1 file più piccolo di 1 MB non è stato confrontato".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 file più piccolo di %2 non è stato confrontato", "%1 file più piccoli di %2 non sono stati confrontati"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Includi i file più piccoli"); }
  // The mode name goes inside the quotation marks as it comes, so given the text of modeImages the
  // sentence starts "Questi risultati provengono da «Immagini simili»".
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Questi risultati provengono da «%1». Esegui di nuovo la scansione per cercare nella modalità scelta.", mode); }
  QString playbackNoOutput() const override { return utf8("Impossibile riprodurre: nessun dispositivo di uscita audio"); }
  QString playbackFailed() const override { return utf8("Questo file non può essere riprodotto"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Cache di scansione svuotata: %1", size); }
  QString folderNotFound() const override { return utf8("In questo percorso non esiste alcuna cartella"); }
  QString pathNotFolder() const override { return utf8("Questo percorso è un file, non una cartella"); }
  QString chooseFolderTitle() const override { return utf8("Scegli una cartella da analizzare"); }
  // The rule goes between the quotation marks unchanged. With the text of keepNewest it reads
  // "segue la regola «Mantieni il più recente»", so the rule texts must make sense when quoted.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "L'originale di ogni gruppo segue la regola «%1» ed è conservato per impostazione predefinita.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Originale, scelto dalla regola «%1»").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Originale: in una cartella di riferimento, sempre mantenuto"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Non sono duplicati"); }
  QString notDuplicateFile() const override { return utf8("Non è un duplicato: questo file"); }
  // Quotes the menu entry from hiddenGroupsAction, so the two must be reworded together or the
  // user is sent to an entry that does not exist.
  QString hiddenNotice() const override { return utf8("Nascosto in questa e nelle prossime scansioni; «Gruppi nascosti» nel menu lo ripristina"); }
  // Hidden groups are remembered in the scan cache file, which is why trouble with that file is
  // given as the reason here.
  QString hiddenNotKept() const override { return utf8("Impossibile ricordarlo: il file della cache di scansione non è utilizzabile"); }
  QString hiddenGroupsAction() const override { return utf8("Gruppi nascosti"); }
  QString hiddenGroupsEmpty() const override { return utf8("Nulla è nascosto"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Gruppo · file: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Un file · %1", size); }
  QString showAgain() const override { return utf8("Mostra di nuovo"); }
  QString shownAgainNotice() const override { return utf8("Ricomparirà dalla prossima scansione"); }
  QString filesView() const override { return utf8("File"); }
  // The number in parentheses counts groups of folders, not single folders.
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Cartelle (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Cartelle identiche: %1 · %2 sprecati", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Ogni file è anche in un’altra cartella · %1 sprecati", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "File: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Tieni"); }
  // "Le altre" is feminine plural to agree with "cartelle", and the number sits in parentheses so
  // that it does not affect the wording.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Le altre nel Cestino (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Cartelle spostate nel Cestino: %1", folders); }
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Cartelle tenute perché contengono altri file: %1", folders); }
};

// The object is built on the first call, and C++ guarantees that this happens once even if several
// threads arrive together. It lives until the program ends, so callers may keep the reference and
// must not delete it. Sharing it is possible because the class has no fields of its own.
const AppStrings& appStringsIt() {
  static const AppStringsIt strings;
  return strings;
}
