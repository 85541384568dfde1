/*
 * Supplies the French wording for the same interface as the Spanish class, reached through
 * appStringsFr(). A call either returns a fixed sentence or passes a template, the French locale
 * and the caller's values to an l10n helper that produces the finished text. Singular and plural
 * are written out as full forms, because French changes noun, verb and participle together. Many
 * literals carry no-break spaces, which belong to the text and have to be kept when it is
 * reworded. The object holds no data of its own, so a text depends on the arguments, the locale
 * and, in a few cases, the desktop.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The band names agree with the feminine "similarité" they follow.
constexpr BandTexts kBands = {"Identiques uniquement (100\u00A0%)", "Stricte (%1\u00A0%)", "Équilibrée (%1\u00A0%)", "Souple (%1\u00A0%)",
                              "Très souple (%1\u00A0%)"};

}  // namespace

// Has to offer the same methods with the same signatures as AppStringsEs, since callers see only
// AppStrings. Being final, it cannot be used as the base for a regional variant; that would need a
// class of its own.
class AppStringsFr final : public AppStrings {
 public:
  // Passed to fill, counted and the other number helpers, so counts inside a sentence follow the
  // same locale as the words around them.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::fr); }
  QString foldersHeader() const override { return utf8("Dossiers à analyser"); }
  QString addFolder() const override { return utf8("Ajouter un dossier"); }
  QString remove() const override { return utf8("Retirer"); }
  QString emptyFolders() const override { return utf8("Ajoutez au moins un dossier à analyser"); }
  QString folderPathHint() const override { return utf8("Saisissez ou collez un chemin"); }
  QString searchMode() const override { return utf8("Mode de recherche"); }
  QString modeExact() const override { return utf8("Doublons exacts"); }
  QString modeImages() const override { return utf8("Images similaires"); }
  QString modeMusic() const override { return utf8("Musique similaire"); }
  QString modeSound() const override { return utf8("Son similaire"); }
  QString modeVideos() const override { return utf8("Vidéos similaires"); }
  QString videoMinSizeLabel() const override { return utf8("Ignorer les vidéos de moins de"); }
  QString videoHint() const override { return utf8("Prélève 12 images de chaque vidéo (FFmpeg, dans un processus isolé à part) : MP4, MKV, WEBM, AVI, MOV, WMV et d’autres."); }
  // An empty optional means that duration plays no part; a present 0 is a real setting and reads
  // "± 0 %". Writing the test as a comparison with zero would merge the two cases.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignorer la durée");
  }
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "illisibles : %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "trop uniformes pour être comparées : %1", files); }
  QString scanButton() const override { return utf8("Rechercher les doublons"); }
  QString stopButton() const override { return utf8("Arrêter l'analyse"); }
  QString exactMinSizeLabel() const override { return utf8("Ignorer les fichiers de moins de"); }
  QString imageMinSizeLabel() const override { return utf8("Ignorer les images de moins de"); }
  // "Toutes les tailles" is the wording for a filter that lets every size through. bytes goes on
  // unscaled, and minSizeText builds the label from it.
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Toutes les tailles"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Similarité\u00A0: %1", value); }
  // The entries of kBands are told apart by position alone, so they must not be reordered.
  // "Identiques uniquement" has its 100 written in; the other four take the number at %1, with a
  // no-break space before the percent sign: 85 put into the third entry reads "Équilibrée (85 %)".
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  // Shares kBands with imageSimilarityLabel, so a band cannot be renamed for sound without
  // renaming it for images.
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  // The Windows text comes first, the FFmpeg one second. They are not translations of each other:
  // WMA and the condition about the system codec for OGG appear only in the first, so a change to
  // one is not to be copied blindly into the other.
  QString soundHint() const override {
    return utf8(byDesktop(
        "Décode le début de chaque fichier audio (Windows Media Foundation)\u00A0: MP3, WAV, WMA, M4A, FLAC, OGG si le "
        "codec système est présent.",
        "Décode le début de chaque fichier audio (FFmpeg)\u00A0: MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("La durée doit correspondre"); }
  // choice is text, not a number, and no locale is passed with it. The order automatic, ignore,
  // seconds matters, as all three are plain literals and a swap would compile. "5 % + 3 s" is
  // written out by hand and does not follow any setting.
  QString soundDurationLabel(const QString& choice) const override {
    return durationChoiceText(choice, "Auto (5\u00A0% + 3 s)", "Ignorer la durée", "± %1 s");
  }
  QString matchBy() const override { return utf8("Comparer par"); }
  QString matchTitleOnly() const override { return utf8("Titre seul"); }
  QString matchTitleArtist() const override { return utf8("Titre + artiste"); }
  QString fuzzyTitle() const override { return utf8("Correspondance approximative (noms proches)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignorer la durée", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 fichier trouvé", "%1 fichiers trouvés");
  }
  // Both templates are handed over each time: the one-marker form for a count still growing with
  // no known total, the two-marker form for done out of total. They are not interchangeable, since
  // the first has no place for total.
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // Decides the form by the number next to the noun: total when it is known, otherwise done. For
    // done 1 and total 40 that gives "Analyse de 1 / 40 fichiers", and for done 1 without a total
    // "Analyse de 1 fichier".
    const std::int64_t n = total.value_or(done);
    return hashingText(locale(), done, total, singularOrPlural(n, "Analyse de %1 fichier", "Analyse de %1 fichiers"),
                       singularOrPlural(n, "Analyse de %1 / %2 fichier", "Analyse de %1 / %2 fichiers"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "Comparaison de %1 / %2 paire", "Comparaison de %1 / %2 paires"), done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return counted(locale(), dirs, "%1 dossier", "%1 dossiers") + utf8(" · ") +
           counted(locale(), files, "%1 fichier vérifié", "%1 fichiers vérifiés");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "ignorés, trop grands à décoder : %1", files); }

  QString idleTitle() const override { return utf8("Aucune analyse pour l'instant"); }
  // Repeats the text of scanButton between French quotation marks, with no-break spaces inside
  // them so that a mark is not parted from the words. Renaming the button means changing this line
  // too.
  QString idleSubtitle() const override {
    return utf8("Choisissez des dossiers à gauche et cliquez sur «\u00A0Rechercher les doublons\u00A0».");
  }
  QString scanningBadge() const override { return utf8("analyse en cours…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    return fill(locale(), "%1 dans %2 jusqu'ici", counted(locale(), files, "%1 fichier trouvé", "%1 fichiers trouvés"),
                counted(locale(), dirs, "%1 dossier", "%1 dossiers"));
  }
  QString streamingFooter() const override {
    return utf8("Analyse en cours… les nouveaux groupes apparaissent ici automatiquement");
  }
  QString noDuplicatesTitle() const override { return utf8("Aucun doublon trouvé"); }
  QString noDuplicatesSubtitle() const override { return utf8("Chaque fichier vérifié est unique."); }
  QString scanCancelledTitle() const override { return utf8("Analyse annulée"); }
  QString scanFailedTitle() const override { return utf8("Échec de l'analyse"); }
  QString dismiss() const override { return utf8("Fermer"); }
  // With the values after colons, no label has to agree with its number. wasted is already
  // formatted text, while groups and duplicates are still numbers for fill to write.
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Groupes\u00A0: %1 · Doublons\u00A0: %2 · Espace perdu\u00A0: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    return utf8("Le fichier le plus ancien de chaque groupe est marqué comme original et conservé par défaut.");
  }
  QString selectCopies() const override { return utf8("Sélectionner les copies"); }
  QString selectAll() const override { return utf8("Tout sélectionner"); }
  QString deselect() const override { return utf8("Désélectionner"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Corbeille (%1)", count); }
  // size is that of one file, as "chacun" says, not the total for the group. The space lost has
  // its own text in wastedSuffix.
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // similar selects the pair, count the form within it. The markers are the same in all four, so
    // one fill is enough: 2 similar files of "4 Mo" read "2 fichiers similaires · 4 Mo chacun". A
    // new variant has to keep count as %1 and size as %2.
    const char* templ =
        similar ? singularOrPlural(count, "%1 fichier similaire · %2 chacun", "%1 fichiers similaires · %2 chacun")
                : singularOrPlural(count, "%1 fichier identique · %2 chacun", "%1 fichiers identiques · %2 chacun");
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 perdus", size); }
  // "Corbeille" serves every desktop, so the French trash texts do without byDesktop, which this
  // class uses only for soundHint and showInExplorer. The Spanish class has separate wordings for
  // these.
  QString moveToRecycleTooltip() const override { return utf8("Placer la sélection dans la Corbeille"); }
  QString deletePermanentlyTooltip() const override { return utf8("Supprimer définitivement la sélection"); }
  QString originalBadge() const override { return utf8("original"); }
  QString viewImage() const override { return utf8("Voir l'image"); }
  // "Images" here means the frames of a video, as it does in framesNotRead and videoHint; in
  // modeImages and viewImage the same French word means picture files. A search and replace on it
  // would mix the two.
  QString viewVideo() const override { return utf8("Comparer les images"); }
  QString playVideo() const override { return utf8("Lire dans le lecteur par défaut"); }
  QString framesNotRead() const override { return utf8("Impossible de lire les images"); }
  QString listenTooltip() const override { return utf8("Écouter cette copie"); }
  QString stopPlaybackTooltip() const override { return utf8("Arrêter la lecture"); }
  QString showInExplorer() const override { return utf8(byDesktop("Afficher dans l'Explorateur", "Afficher dans le gestionnaire de fichiers")); }
  QString deleteTitle() const override { return utf8("Supprimer définitivement\u00A0?"); }
  // The verb and the participle change with the noun: "1 fichier sera supprimé", "3 fichiers
  // seront supprimés". That is why each form is a complete sentence, including the closing
  // warning, which has to be edited twice.
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier sera supprimé définitivement. Cette action est irréversible.",
                                 "%1 fichiers seront supprimés définitivement. Cette action est irréversible."),
                count);
  }
  QString cancelAction() const override { return utf8("Annuler"); }
  QString deleteAction() const override { return utf8("Supprimer"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier placé dans la Corbeille", "%1 fichiers placés dans la Corbeille"),
                count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier supprimé définitivement", "%1 fichiers supprimés définitivement"),
                count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "%1 fichier sur %2 n'a pas pu être supprimé",
                                 "%1 fichiers sur %2 n'ont pas pu être supprimés"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Opération annulée"); }
  QString recycleFailed() const override { return utf8("Impossible de placer les fichiers dans la Corbeille"); }

  // position and count are passed on as they come, so whether numbering starts at 0 or 1 is
  // settled between the caller and viewerTitleText. The last argument is the same word as
  // originalBadge and should change with it.
  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "original");
  }
  QString everyCopyTitle() const override { return utf8("Supprimer toutes les copies\u00A0?"); }
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Groupes qui n'auraient plus aucune copie\u00A0: %1. Supprimer ces fichiers quand même\u00A0?", groups); }
  QString everyCopyAction() const override { return utf8("Tout supprimer"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Ignorés, modifiés depuis l'analyse\u00A0: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Ignorés, aucune copie vérifiée restante\u00A0: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Modifié depuis l'analyse"); }
  QString keptNoVerifiedCopy() const override { return utf8("Aucune copie vérifiée restante"); }
  // arg puts the text in place of %1 without any number formatting. If a rewording dropped the
  // marker, the reason would vanish from the message and Qt would only log a warning at run time.
  QString keptFailed(const QString& reason) const override { return utf8("Non supprimé\u00A0: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("Le fichier de réglages était endommagé, les réglages par défaut sont donc utilisés. Le fichier endommagé est conservé sous le nom %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Afficher ou masquer les infos du fichier"); }
  QString close() const override { return utf8("Fermer"); }
  QString infoFile() const override { return utf8("Fichier"); }
  QString infoSize() const override { return utf8("Taille"); }
  QString infoDimensions() const override { return utf8("Dimensions"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Modifié"); }
  QString infoTaken() const override { return utf8("Prise de vue"); }
  QString infoCamera() const override { return utf8("Appareil photo"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Remplacer par des liens"); }
  QString linkHard() const override { return utf8("Liens physiques"); }
  QString linkSymbolic() const override { return utf8("Liens symboliques"); }
  QString linkReflink() const override { return utf8("Stockage partagé (reflink)"); }
  // Sends the user to the search named by modeExact. After linking, several paths lead to one
  // content, so replacing a merely similar file would lose what made it different.
  QString linkExactOnly() const override { return utf8("Seuls des fichiers identiques peuvent être remplacés par des liens\u00A0: recherchez les doublons exacts"); }
  QString linkTitle() const override { return utf8("Remplacer par des liens\u00A0?"); }
  // All names of a hard link lead to the same data, so an edit through one path is an edit of all.
  // The user has to learn this before agreeing, as the paths look just as they did.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Fichiers à remplacer\u00A0: %1. Chacun devient un lien physique vers une copie conservée. Tous les chemins restent\u00A0; une modification par l'un d'eux les modifie tous.", count); }
  // Here the danger lies in the kept copy: the links store its path, so they break once it is
  // moved or deleted, whereas hard links would go on working.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Fichiers à remplacer\u00A0: %1. Chacun devient un lien symbolique vers une copie conservée. Tous les chemins restent\u00A0; déplacer ou supprimer cette copie rompt ses liens.", count); }
  // Shared storage is split again as soon as one file is changed, so this is the one kind of the
  // three that leaves the files independent. The last sentence covers the price: not every file
  // system can do it.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Fichiers à remplacer\u00A0: %1. Chacun garde son chemin et partage le stockage d'une copie conservée\u00A0; une modification ultérieure d'un fichier ne change pas les autres. Nécessite btrfs, XFS ou un système de fichiers similaire.", count); }
  QString linkAction() const override { return utf8("Remplacer"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Remplacés par des liens\u00A0: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Impossible de remplacer par des liens\u00A0: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Non lié\u00A0: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Garder le plus ancien"); }
  QString keepNewest() const override { return utf8("Garder le plus récent"); }
  QString keepLargest() const override { return utf8("Garder le plus gros fichier"); }
  QString keepResolution() const override { return utf8("Garder la meilleure résolution (images, vidéos)"); }
  QString keepBitrate() const override { return utf8("Garder le meilleur débit ou sans perte (musique, son, vidéos)"); }
  QString keepLongest() const override { return utf8("Garder le plus long (vidéos, musique, son)"); }
  QString keepShortestPath() const override { return utf8("Garder le chemin le plus court"); }
  QString keepFirstFolder() const override { return utf8("Garder celui du premier dossier de la liste"); }
  QString keepRuleMenu() const override { return utf8("Quelle copie garder"); }
  QString invertSelection() const override { return utf8("Inverser la sélection"); }
  QString referenceFolder() const override { return utf8("Dossier de référence : ses fichiers sont gardés et jamais supprimés"); }
  QString keptInReferenceFolder() const override { return utf8("Dans un dossier de référence : jamais supprimé"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Propriétaire ou permissions différents : non lié"); }
  QString exclusionsHeader() const override { return utf8("Exclure"); }
  QString exclusionHint() const override { return utf8("Motif de nom/chemin, p. ex. *.tmp"); }
  QString addExclusion() const override { return utf8("Ajouter un motif"); }
  QString maxSizeLabel() const override { return utf8("Taille maximale des fichiers"); }
  // The opposite end of minSizeLabel: here the extra wording stands for having no upper limit.
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Sans limite"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 fichier depuis le cache", "%1 fichiers depuis le cache"); }
  QString scanCacheUnavailable() const override { return utf8("cache d’analyse indisponible"); }
  QString scanCacheReplaced() const override { return utf8("cache d’analyse endommagé remplacé"); }
  QString clearScanCache() const override { return utf8("Vider le cache d’analyse"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Enregistrer la revue…"); }
  QString openReviewAction() const override { return utf8("Ouvrir une revue…"); }
  QString exportCsvAction() const override { return utf8("Exporter en CSV…"); }
  // Qt file dialogs take the part in brackets as the pattern and the words before it as
  // description. "*.json" is therefore syntax, not text to translate, and the same holds for
  // "*.csv" below.
  QString reviewFileFilter() const override { return utf8("Revues enregistrées (*.json)"); }
  QString csvFileFilter() const override { return utf8("Fichiers CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Revue enregistrée"); }
  QString csvExported() const override { return utf8("Liste exportée"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Non enregistré\u00A0: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Aucun résultat à enregistrer"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Impossible d'ouvrir la revue\u00A0: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Modifiés depuis l'enregistrement de la revue\u00A0: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Disparu depuis l'enregistrement de la revue"); }
  QString keptChangedSinceReview() const override { return utf8("Modifié depuis l'enregistrement de la revue"); }
  QString keptReplacedSinceReview() const override { return utf8("Remplacé par un autre fichier depuis l'enregistrement de la revue"); }
  // The same French word as cancelAction, though the meaning is different: this one takes back a
  // finished move, the other leaves a question without acting. The methods are separate so that
  // either can be reworded alone.
  QString undoAction() const override { return utf8("Annuler"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier remis en place", "%1 fichiers remis en place"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier non remis en place, l'emplacement est pris", "%1 fichiers non remis en place, l'emplacement est pris"), count);
  }
  // The general failure, with no cause given; an occupied path has its own text in
  // notRestoredPathTaken. The verb follows the count: "n'a pas pu" for one file, "n'ont pas pu"
  // for several.
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 fichier n'a pas pu être remis en place", "%1 fichiers n'ont pas pu être remis en place"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Annuler le dernier placement dans la Corbeille"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Toutes les copies traitées"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Fichiers supprimés ou remplacés par des liens\u00A0: %1 · Groupes\u00A0: %2", files, groups); }
  // files decides the form and fills %1, while size is ready-made text for %2: 1 and "10 Ko" give
  // "1 fichier de moins de 10 Ko n'a pas été comparé". Noun, verb and participle all change in the
  // plural.
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 fichier de moins de %2 n'a pas été comparé", "%1 fichiers de moins de %2 n'ont pas été comparés"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Inclure les fichiers plus petits"); }
  // The quotation marks let a mode name stand unchanged inside the sentence; with the text of
  // modeExact it reads "proviennent de « Doublons exacts »".
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Ces résultats proviennent de «\u00A0%1\u00A0». Relancez l'analyse pour chercher dans le mode choisi.", mode); }
  QString playbackNoOutput() const override { return utf8("Lecture impossible\u00A0: aucun périphérique de sortie audio"); }
  QString playbackFailed() const override { return utf8("Ce fichier ne peut pas être lu"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Cache d'analyse vidé\u00A0: %1", size); }
  QString folderNotFound() const override { return utf8("Aucun dossier n'existe à cet emplacement"); }
  QString pathNotFolder() const override { return utf8("Ce chemin est un fichier, pas un dossier"); }
  QString chooseFolderTitle() const override { return utf8("Choisir un dossier à analyser"); }
  // Expects the wording of a rule, such as that of keepNewest, which is quoted as it appears and
  // so needs no article or agreement.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "L'original de chaque groupe suit la règle «\u00A0%1\u00A0» et est conservé par défaut.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, choisi par la règle «\u00A0%1\u00A0»").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original\u00A0: dans un dossier de référence, toujours gardé"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Pas des doublons"); }
  QString notDuplicateFile() const override { return utf8("Pas un doublon : ce fichier"); }
  // The quoted menu entry is the text of hiddenGroupsAction; if they drift apart, the user is told
  // to look for an entry that is not there.
  QString hiddenNotice() const override { return utf8("Masqué dans cette analyse et les suivantes ; « Groupes masqués » dans le menu le rétablit"); }
  QString hiddenNotKept() const override { return utf8("Impossible de le retenir : le fichier du cache d’analyse est inutilisable"); }
  QString hiddenGroupsAction() const override { return utf8("Groupes masqués"); }
  QString hiddenGroupsEmpty() const override { return utf8("Rien n’est masqué"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Groupe · fichiers : %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Un fichier · %1", size); }
  QString showAgain() const override { return utf8("Afficher de nouveau"); }
  QString shownAgainNotice() const override { return utf8("Il réapparaîtra dès la prochaine analyse"); }
  QString filesView() const override { return utf8("Fichiers"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Dossiers (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Dossiers identiques : %1 · %2 perdus", folders, wasted); }
  // Has no count, unlike identicalFolders: it speaks of a single folder whose files are all found
  // elsewhere as well, so only the lost space is filled in.
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Chaque fichier est aussi dans un autre dossier · %1 perdus", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Fichiers : %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Garder"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Les autres à la Corbeille (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Dossiers placés dans la Corbeille : %1", folders); }
  // Names the cause together with the count, since a folder that holds other files is kept on
  // purpose and is not an error.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Dossiers gardés car ils contiennent d’autres fichiers : %1", folders); }
};

// Hands out the object by const reference; it belongs to this function, so callers neither copy
// nor delete it.
const AppStrings& appStringsFr() {
  // A local static is constructed when control first reaches it, not at program start, so using it
  // from the start-up code of another source file does not depend on the order in which globals
  // are initialised.
  static const AppStringsFr strings;
  return strings;
}
