/*
 * Turns the counts, choices and states of a duplicate-file finder into Spanish interface text. A
 * caller takes the one shared object from appStringsEs() and asks it for wordings through the
 * AppStrings interface. Fixed wordings pass through utf8; wordings with counts go to the l10n
 * helpers, which get the Spanish locale from locale() and, where grammar asks for it, a singular
 * and a plural form. Some texts also differ by desktop. The class keeps nothing between calls, so
 * calls may come in any order; what has to stay in step is each template's markers and the
 * arguments given for them.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// The band names agree with the feminine "similitud" they follow.
constexpr BandTexts kBands = {"Solo idénticos (100%)", "Estricta (%1%)", "Equilibrada (%1%)", "Flexible (%1%)",
                              "Muy flexible (%1%)"};

}  // namespace

// The class adds no fields and its methods are const, which is what lets one object serve all
// callers. The override marks make the compiler reject a signature that no longer fits AppStrings,
// so a changed parameter has to be changed here and in AppStringsFr alike.
class AppStringsEs final : public AppStrings {
 public:
  // The methods below call this rather than naming the language again, so the locale is chosen in
  // one place. It hands out a reference, so the QLocale behind qLocaleOf has to outlive the call.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::es); }
  QString foldersHeader() const override { return utf8("Carpetas que analizar"); }
  QString addFolder() const override { return utf8("Añadir carpeta"); }
  QString remove() const override { return utf8("Quitar"); }
  QString emptyFolders() const override { return utf8("Añade al menos una carpeta para analizar"); }
  QString folderPathHint() const override { return utf8("Escribe o pega una ruta"); }
  QString searchMode() const override { return utf8("Modo de búsqueda"); }
  QString modeExact() const override { return utf8("Duplicados exactos"); }
  QString modeImages() const override { return utf8("Imágenes similares"); }
  QString modeMusic() const override { return utf8("Música similar"); }
  QString modeSound() const override { return utf8("Sonido similar"); }
  QString modeVideos() const override { return utf8("Vídeos similares"); }
  QString videoMinSizeLabel() const override { return utf8("Ignorar vídeos de menos de"); }
  // The 12 and the list of formats are fixed text, not filled in. If the number of sampled frames
  // changes, this sentence has to be changed by hand.
  QString videoHint() const override { return utf8("Toma 12 fotogramas de cada vídeo (FFmpeg, en un proceso aislado aparte): MP4, MKV, WEBM, AVI, MOV, WMV y más."); }
  // The test asks whether a value is present, not whether it is non-zero: 10 gives "± 10 %", 0
  // still gives "± 0 %", and only an empty optional gives the wording for ignoring the duration.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignorar duración");
  }
  // The count stands after a colon, so nothing has to agree with it and one form serves 1 as well
  // as 40: "no se pudieron leer: 1". videosTooUniform and skippedTooLarge use the same pattern.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "no se pudieron leer: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "demasiado uniformes para comparar: %1", files); }
  QString scanButton() const override { return utf8("Buscar duplicados"); }
  QString stopButton() const override { return utf8("Detener análisis"); }
  QString exactMinSizeLabel() const override { return utf8("Ignorar archivos menores de"); }
  QString imageMinSizeLabel() const override { return utf8("Ignorar imágenes menores de"); }
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Cualquier tamaño"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Similitud: %1", value); }
  // kBands is filled by position, so the order of its five texts carries their meaning. The first
  // has no marker, its 100% being fixed text. In the others %1 is the marker and the % behind it a
  // plain sign: 90 put into the second text reads "Estricta (90%)". soundThresholdLabel uses the
  // same table, so a reworded band changes both labels.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  // byDesktop takes the Windows wording first, here and in the rest of the class. The two texts
  // differ in substance: the first names Windows Media Foundation, includes WMA and makes OGG
  // depend on a system codec; the second names FFmpeg and lists no WMA.
  QString soundHint() const override {
    return utf8(byDesktop(
        "Decodifica el inicio de cada archivo de audio (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC y OGG si "
        "el códec del sistema está disponible.",
        "Decodifica el inicio de cada archivo de audio (FFmpeg): MP3, WAV, M4A, FLAC y OGG."));
  }
  QString durationLabel() const override { return utf8("La duración debe coincidir"); }
  // The three wordings go by position: automatic, ignore, then a template for seconds. Swapping
  // the first two would compile and mislabel the options. Only the third has a marker; "5% + 3 s"
  // is fixed text that has to be kept in step by hand.
  QString soundDurationLabel(const QString& choice) const override {
    return durationChoiceText(choice, "Automático (5% + 3 s)", "Ignorar duración", "± %1 s");
  }
  QString matchBy() const override { return utf8("Comparar por"); }
  QString matchTitleOnly() const override { return utf8("Solo título"); }
  QString matchTitleArtist() const override { return utf8("Título + artista"); }
  QString fuzzyTitle() const override { return utf8("Coincidencia aproximada (nombres parecidos)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignorar duración", "± %1 s");
  }
  // counted uses the count twice, to choose the form and to fill it: 1 gives "1 archivo
  // encontrado", 3 gives "3 archivos encontrados".
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 archivo encontrado", "%1 archivos encontrados");
  }
  // total stays empty while the number of files is unknown. Hence two templates, one with a marker
  // for done alone and one for done out of total; both are already in the right grammatical number
  // when hashingText receives them.
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The noun has to agree with the last number printed. For done 1 and total 3, n is 3 and the
    // text "Analizando 1 / 3 archivos"; with no total, done 1 makes n 1 and gives "Analizando 1
    // archivo". Using done throughout would produce "1 / 3 archivo".
    const std::int64_t n = total.value_or(done);
    return hashingText(locale(), done, total, singularOrPlural(n, "Analizando %1 archivo", "Analizando %1 archivos"),
                       singularOrPlural(n, "Analizando %1 / %2 archivo", "Analizando %1 / %2 archivos"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    return fill(locale(), singularOrPlural(total, "Comparando %1 / %2 par", "Comparando %1 / %2 pares"), done, total);
  }
  // Each half chooses its own form, so they can differ: 1 and 8 give "1 carpeta · 8 archivos
  // comprobados". Folders come first here while scanningSubtitle takes files first; all are 64-bit
  // integers, so the compiler will not notice a swap.
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    return counted(locale(), dirs, "%1 carpeta", "%1 carpetas") + utf8(" · ") +
           counted(locale(), files, "%1 archivo comprobado", "%1 archivos comprobados");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "omitidos por ser demasiado grandes: %1", files); }

  QString idleTitle() const override { return utf8("Aún no se ha analizado nada"); }
  // The quoted words repeat the text of scanButton by hand. If the button is renamed, this has to
  // follow, or the hint points to a label the user cannot find.
  QString idleSubtitle() const override { return utf8("Elige carpetas a la izquierda y pulsa «Buscar duplicados»."); }
  QString scanningBadge() const override { return utf8("analizando…"); }
  // Two finished phrases go into an outer template, so each count gets its own form: files 5 and
  // dirs 1 give "5 archivos encontrados en 1 carpeta hasta ahora".
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    return fill(locale(), "%1 en %2 hasta ahora",
                counted(locale(), files, "%1 archivo encontrado", "%1 archivos encontrados"),
                counted(locale(), dirs, "%1 carpeta", "%1 carpetas"));
  }
  QString streamingFooter() const override {
    return utf8("Análisis en curso… los grupos nuevos aparecen aquí automáticamente");
  }
  QString noDuplicatesTitle() const override { return utf8("No se encontraron duplicados"); }
  QString noDuplicatesSubtitle() const override { return utf8("Todos los archivos comprobados son únicos."); }
  QString scanCancelledTitle() const override { return utf8("Análisis cancelado"); }
  QString scanFailedTitle() const override { return utf8("Error en el análisis"); }
  QString dismiss() const override { return utf8("Cerrar"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    return fill(locale(), "Grupos: %1 · Duplicados: %2 · Espacio desperdiciado: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    return utf8("El archivo más antiguo de cada grupo se marca como original y se conserva de forma predeterminada.");
  }
  QString selectCopies() const override { return utf8("Seleccionar copias"); }
  QString selectAll() const override { return utf8("Seleccionar todo"); }
  QString deselect() const override { return utf8("Deseleccionar"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "A la Papelera (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices nest: similar picks the adjective, count the grammatical number. All four
    // templates use %1 for the count and %2 for the size, so the single fill below fits whichever
    // is chosen: 3 identical files of "2 MB" read "3 archivos idénticos · 2 MB cada uno".
    const char* templ =
        similar ? singularOrPlural(count, "%1 archivo similar · %2 cada uno", "%1 archivos similares · %2 cada uno")
                : singularOrPlural(count, "%1 archivo idéntico · %2 cada uno", "%1 archivos idénticos · %2 cada uno");
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 desperdiciados", size); }
  QString moveToRecycleTooltip() const override { return utf8(byDesktop("Mover la selección a la Papelera de reciclaje", "Mover la selección a la Papelera")); }
  QString deletePermanentlyTooltip() const override { return utf8("Eliminar la selección de forma permanente"); }
  QString originalBadge() const override { return utf8("original"); }
  QString viewImage() const override { return utf8("Ver imagen"); }
  QString viewVideo() const override { return utf8("Comparar fotogramas"); }
  QString playVideo() const override { return utf8("Reproducir en el reproductor predeterminado"); }
  QString framesNotRead() const override { return utf8("No se pudieron leer los fotogramas"); }
  QString listenTooltip() const override { return utf8("Escuchar esta copia"); }
  QString stopPlaybackTooltip() const override { return utf8("Detener reproducción"); }
  QString showInExplorer() const override { return utf8(byDesktop("Mostrar en el Explorador", "Mostrar en el gestor de archivos")); }
  QString deleteTitle() const override { return utf8("¿Eliminar de forma permanente?"); }
  // Noun and verb both change with the count, so a whole sentence is kept for each form: "1
  // archivo se eliminará", "4 archivos se eliminarán". Adding a plural ending to the noun alone
  // would leave the verb wrong.
  QString deleteBody(std::int64_t count) const override {
    return fill(locale(), 
        singularOrPlural(count, "%1 archivo se eliminará de forma permanente. Esta acción no se puede deshacer.",
                         "%1 archivos se eliminarán de forma permanente. Esta acción no se puede deshacer."),
        count);
  }
  QString cancelAction() const override { return utf8("Cancelar"); }
  QString deleteAction() const override { return utf8("Eliminar"); }
  // Here byDesktop chooses between two finished strings, not two literals, which is why the result
  // is returned without utf8. A change of phrase touches four literals: two desktops times two
  // grammatical numbers.
  QString movedToRecycle(std::int64_t count) const override {
    return byDesktop(counted(locale(), count, "%1 archivo movido a la Papelera de reciclaje",
                             "%1 archivos movidos a la Papelera de reciclaje"),
                     counted(locale(), count, "%1 archivo movido a la Papelera", "%1 archivos movidos a la Papelera"));
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 archivo eliminado de forma permanente",
                                 "%1 archivos eliminados de forma permanente"),
                count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    return fill(locale(), 
        singularOrPlural(total, "No se pudo eliminar %1 de %2 archivo", "No se pudieron eliminar %1 de %2 archivos"),
        failed, total);
  }
  QString operationCancelled() const override { return utf8("Operación cancelada"); }
  QString recycleFailed() const override {
    return utf8(byDesktop("No se pudieron mover los archivos a la Papelera de reciclaje",
                          "No se pudieron mover los archivos a la Papelera"));
  }
  QString everyCopyTitle() const override { return utf8("¿Eliminar todas las copias?"); }
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Grupos que se quedarían sin ninguna copia: %1. ¿Eliminar estos archivos de todos modos?", groups); }
  QString everyCopyAction() const override { return utf8("Eliminar todo"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Omitidos, modificados desde el análisis: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Omitidos, no queda ninguna copia verificada: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Modificado desde el análisis"); }
  QString keptNoVerifiedCopy() const override { return utf8("No queda ninguna copia verificada"); }
  // reason is text, so arg inserts it directly and no locale is involved. arg replaces the marker
  // of the template once, so a "%1" that happens to be inside reason is shown as it stands.
  QString keptFailed(const QString& reason) const override { return utf8("No eliminado: %1").arg(reason); }
  // keptAs is the only thing in the message that tells the user where the damaged settings went,
  // so the marker has to survive any rewording.
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("El archivo de configuración estaba dañado, así que se usan los ajustes predeterminados. El archivo dañado se conserva como %1").arg(keptAs);
  }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    return viewerTitleText(locale(), position, count, isOriginal, "original");
  }
  QString toggleInfo() const override { return utf8("Mostrar u ocultar la información del archivo"); }
  QString close() const override { return utf8("Cerrar"); }
  QString infoFile() const override { return utf8("Archivo"); }
  QString infoSize() const override { return utf8("Tamaño"); }
  QString infoDimensions() const override { return utf8("Dimensiones"); }
  QString infoFormat() const override { return utf8("Formato"); }
  QString infoModified() const override { return utf8("Modificado"); }
  QString infoTaken() const override { return utf8("Fecha de captura"); }
  QString infoCamera() const override { return utf8("Cámara"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Reemplazar por enlaces"); }
  QString linkHard() const override { return utf8("Enlaces duros"); }
  QString linkSymbolic() const override { return utf8("Enlaces simbólicos"); }
  QString linkReflink() const override { return utf8("Almacenamiento compartido (reflink)"); }
  QString linkExactOnly() const override { return utf8("Solo los archivos idénticos pueden reemplazarse por enlaces: busca duplicados exactos"); }
  QString linkTitle() const override { return utf8("¿Reemplazar por enlaces?"); }
  // A hard link is a further name for the same stored file, hence the warning that a change
  // through one path shows through all of them. With the count after a colon, "cada uno" can
  // follow for any number.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Archivos a reemplazar: %1. Cada uno se convierte en un enlace duro a una copia que se conserva. Todas las rutas se mantienen; un cambio a través de cualquiera de ellas las cambia todas.", count); }
  // The risk is not that of linkBodyHard: a symbolic link holds only a path, so moving or deleting
  // the kept copy leaves it pointing nowhere. The two warnings must not be exchanged.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Archivos a reemplazar: %1. Cada uno se convierte en un enlace simbólico a una copia que se conserva. Todas las rutas se mantienen; mover o eliminar esa copia rompe sus enlaces.", count); }
  // A reflink shares storage until one side is written, so later edits stay separate, unlike with
  // the other two kinds. It needs support from the file system, which is why the text names btrfs
  // and XFS.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Archivos a reemplazar: %1. Cada uno conserva su ruta y comparte el almacenamiento de una copia que se conserva; un cambio posterior en un archivo no afecta a los demás. Requiere btrfs, XFS o un sistema de archivos similar.", count); }
  QString linkAction() const override { return utf8("Reemplazar"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Reemplazados por enlaces: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "No se pudieron reemplazar por enlaces: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("No enlazado: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Conservar el más antiguo"); }
  QString keepNewest() const override { return utf8("Conservar el más reciente"); }
  QString keepLargest() const override { return utf8("Conservar el archivo más grande"); }
  QString keepResolution() const override { return utf8("Conservar la mayor resolución (imágenes, vídeos)"); }
  QString keepBitrate() const override { return utf8("Conservar la mayor tasa de bits o sin pérdida (música, sonido, vídeos)"); }
  QString keepLongest() const override { return utf8("Conservar el más largo (vídeos, música, sonido)"); }
  QString keepShortestPath() const override { return utf8("Conservar la ruta más corta"); }
  QString keepFirstFolder() const override { return utf8("Conservar el de la primera carpeta de la lista"); }
  QString keepRuleMenu() const override { return utf8("Qué copia conservar"); }
  QString invertSelection() const override { return utf8("Invertir selección"); }
  QString referenceFolder() const override { return utf8("Carpeta de referencia: sus archivos se conservan y nunca se eliminan"); }
  QString keptInReferenceFolder() const override { return utf8("En una carpeta de referencia: nunca se elimina"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Propietario o permisos distintos: no se enlazó"); }
  QString exclusionsHeader() const override { return utf8("Excluir"); }
  QString exclusionHint() const override { return utf8("Patrón de nombre/ruta, ej. *.tmp"); }
  QString addExclusion() const override { return utf8("Añadir patrón"); }
  QString maxSizeLabel() const override { return utf8("Tamaño máximo de archivo"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Sin límite"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 archivo de la caché", "%1 archivos de la caché"); }
  QString scanCacheUnavailable() const override { return utf8("caché de análisis no disponible"); }
  QString scanCacheReplaced() const override { return utf8("caché de análisis dañada reemplazada"); }
  QString clearScanCache() const override { return utf8("Vaciar la caché de análisis"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Guardar revisión…"); }
  QString openReviewAction() const override { return utf8("Abrir revisión…"); }
  QString exportCsvAction() const override { return utf8("Exportar CSV…"); }
  // This has the form Qt file dialogs read: a description, then the patterns in brackets. Only the
  // words before the bracket may be translated; without "(*.json)" the dialog has no pattern to
  // filter by. csvFileFilter follows the same form.
  QString reviewFileFilter() const override { return utf8("Revisiones guardadas (*.json)"); }
  QString csvFileFilter() const override { return utf8("Archivos CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Revisión guardada"); }
  QString csvExported() const override { return utf8("Lista exportada"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("No guardado: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("No hay resultados que guardar"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("No se pudo abrir la revisión: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Cambiados desde que se guardó la revisión: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Desaparecido desde que se guardó la revisión"); }
  QString keptChangedSinceReview() const override { return utf8("Cambiado desde que se guardó la revisión"); }
  QString keptReplacedSinceReview() const override { return utf8("Sustituido por otro archivo desde que se guardó la revisión"); }
  QString undoAction() const override { return utf8("Deshacer"); }
  // Taking back a move can end in three ways, each with its own method and count: restored, not
  // restored because the old path is occupied, and not restored with no cause named.
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 archivo devuelto a su lugar", "%1 archivos devueltos a su lugar"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 archivo no devuelto: su lugar está ocupado", "%1 archivos no devueltos: su lugar está ocupado"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 archivo no se pudo devolver", "%1 archivos no se pudieron devolver"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8(byDesktop("Deshacer el último envío a la Papelera de reciclaje", "Deshacer el último envío a la Papelera")); }
  QString allCopiesDealtWithTitle() const override { return utf8("Todas las copias resueltas"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Archivos eliminados o sustituidos por enlaces: %1 · Grupos: %2", files, groups); }
  // The verb at the front depends on files too, so it is part of the chosen form: files 1 and size
  // "10 KB" give "No se comparó 1 archivo menor de 10 KB". size arrives as ready-made text.
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "No se comparó %1 archivo menor de %2", "No se compararon %1 archivos menores de %2"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Incluir archivos más pequeños"); }
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Estos resultados proceden de «%1». Vuelva a buscar para usar el modo elegido.", mode); }
  QString playbackNoOutput() const override { return utf8("No se puede reproducir: no hay dispositivo de salida de audio"); }
  QString playbackFailed() const override { return utf8("Este archivo no se puede reproducir"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Caché de análisis vaciada: %1", size); }
  QString folderNotFound() const override { return utf8("No existe ninguna carpeta en esta ruta"); }
  QString pathNotFolder() const override { return utf8("Esta ruta es un archivo, no una carpeta"); }
  QString chooseFolderTitle() const override { return utf8("Elija una carpeta para analizar"); }
  // rule stands in quotation marks, so a whole menu text such as that of keepOldest fits without
  // any grammatical change: "la regla «Conservar el más antiguo»".
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "El original de cada grupo sigue la regla «%1» y se conserva de forma predeterminada.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, elegido por la regla «%1»").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original: en una carpeta de referencia, siempre se conserva"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("No son duplicados"); }
  QString notDuplicateFile() const override { return utf8("No es un duplicado: este archivo"); }
  // Quotes the text of hiddenGroupsAction as the way back, so the two have to be changed together.
  QString hiddenNotice() const override { return utf8("Oculto en este y los siguientes análisis; «Grupos ocultos» en el menú lo recupera"); }
  QString hiddenNotKept() const override { return utf8("No se pudo recordar: el archivo de caché del análisis no se puede usar"); }
  QString hiddenGroupsAction() const override { return utf8("Grupos ocultos"); }
  QString hiddenGroupsEmpty() const override { return utf8("No hay nada oculto"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grupo · archivos: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Un archivo · %1", size); }
  QString showAgain() const override { return utf8("Mostrar de nuevo"); }
  QString shownAgainNotice() const override { return utf8("Volverá a aparecer a partir del próximo análisis"); }
  QString filesView() const override { return utf8("Archivos"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Carpetas (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Carpetas idénticas: %1 · %2 desperdiciados", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Cada archivo también está en otra carpeta · %1 desperdiciados", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Archivos: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Conservar"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "Las demás a la Papelera (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Carpetas enviadas a la Papelera: %1", folders); }
  // The reason is part of the message, so that a kept folder does not read as a failed move: it
  // still holds files other than the ones dealt with.
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Carpetas conservadas porque contienen otros archivos: %1", folders); }
};

// The reference stays valid until the program's static objects are destroyed, so callers may hold
// on to it and must not delete the object.
const AppStrings& appStringsEs() {
  // Built on the first call and not again; the language guarantees a single construction even if
  // several threads arrive together.
  static const AppStringsEs strings;
  return strings;
}
