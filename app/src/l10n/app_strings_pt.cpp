/*
 * Supplies the Brazilian Portuguese wording for a duplicate-file finder's interface, from scan
 * settings and progress to results, deletion, linking and hidden groups. Fixed texts go straight
 * through utf8(), while texts with numbers pass a template, the locale and the values to shared
 * helpers that build the finished string. The code here therefore decides wording, grammatical
 * agreement and placeholder order, and leaves number formatting to those helpers. The object has
 * no fields of its own, so its methods can be called in any order, and callers reach the single
 * instance through the accessor at the end.
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Brazilian Portuguese. The first band speaks of the files, feminine for
// images (imagens), masculine for sounds (sons); the other bands agree with
// the feminine "similaridade" they follow.
constexpr BandTexts kBands = {"Apenas idênticos (100%)", "Rigorosa (%1%)", "Equilibrada (%1%)", "Flexível (%1%)",
                              "Muito flexível (%1%)"};
// Differs from kBands only in the first entry, "idênticas" instead of "idênticos". The other four
// texts are repeated, so a wording change there has to be made in both tables. The first entry
// writes out 100% and has no %1, so it fits only the exact band; the remaining entries receive the
// actual percentage.
constexpr BandTexts kImageBands = {"Apenas idênticas (100%)", "Rigorosa (%1%)", "Equilibrada (%1%)", "Flexível (%1%)",
                                   "Muito flexível (%1%)"};

}  // namespace

// Every method overrides one in AppStrings, so the compiler rejects a text whose signature no
// longer matches the interface. The methods are const and derive their result only from their
// arguments and fixed wording.
class AppStringsPt final : public AppStrings {
 public:
  // The other methods pass this locale to the formatting helpers, so changing it here changes how
  // numbers are written in all of those texts. It is returned by reference: the QLocale belongs to
  // whatever qLocaleOf refers to, not to this object.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::pt); }
  QString foldersHeader() const override { return utf8("Pastas para verificar"); }
  QString addFolder() const override { return utf8("Adicionar pasta"); }
  QString remove() const override { return utf8("Remover"); }
  QString emptyFolders() const override { return utf8("Adicione pelo menos uma pasta para verificar"); }
  QString folderPathHint() const override { return utf8("Digite ou cole um caminho"); }
  QString searchMode() const override { return utf8("Modo de pesquisa"); }
  QString modeExact() const override { return utf8("Duplicatas exatas"); }
  QString modeImages() const override { return utf8("Imagens semelhantes"); }
  QString modeMusic() const override { return utf8("Músicas semelhantes"); }
  QString modeSound() const override { return utf8("Sons semelhantes"); }
  QString modeVideos() const override { return utf8("Vídeos semelhantes"); }
  QString videoMinSizeLabel() const override { return utf8("Ignorar vídeos menores que"); }
  // The frame count is written into the sentence and does not follow a setting, so the text must
  // be edited whenever the number of extracted frames changes.
  QString videoHint() const override { return utf8("Extrai 12 quadros de cada vídeo (FFmpeg, num processo isolado à parte): MP4, MKV, WEBM, AVI, MOV, WMV e outros."); }
  QString videoDurationLabel(std::optional<int> percent) const override {
    // Tests whether a value is present, not whether it is nonzero: 10 gives "± 10 %", 0 still
    // gives "± 0 %", and only an empty optional yields the text for ignoring duration. The last
    // percent sign has no digit after it, so it is not a placeholder.
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignorar duração");
  }
  // Putting the number after a colon avoids agreement altogether: the same sentence reads
  // correctly for 0, 1 or 50 files. Other counters below use this form too, and rewording one so
  // that the number precedes a noun would require separate singular and plural texts.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "não foi possível ler: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "uniformes demais para comparar: %1", files); }
  QString scanButton() const override { return utf8("Procurar duplicatas"); }
  QString stopButton() const override { return utf8("Parar verificação"); }
  QString exactMinSizeLabel() const override { return utf8("Ignorar arquivos menores que"); }
  QString imageMinSizeLabel() const override { return utf8("Ignorar imagens menores que"); }
  // The last argument is the wording for having no lower limit. maxSizeChoice does the same for
  // the upper limit with "Sem limite".
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Qualquer tamanho"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Semelhança: %1", value); }
  // Must use the image table, because "imagens" is feminine; soundThresholdLabel uses the other
  // one for the masculine "sons".
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kImageBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The two variants differ in more than the decoder's name: the Windows text lists WMA and
    // makes OGG depend on a system codec, while the FFmpeg text does neither. Keep the Windows
    // wording first, as in showInExplorer.
    return utf8(byDesktop(
        "Decodifica o início de cada arquivo de áudio (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG se o "
        "codec do sistema estiver presente.",
        "Decodifica o início de cada arquivo de áudio (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("A duração deve coincidir"); }
  QString soundDurationLabel(const QString& choice) const override {
    // The choice arrives as a string, and the three texts cover the automatic, ignored and
    // fixed-seconds cases. The "5% + 3 s" is plain wording, so it does not adjust itself if the
    // automatic tolerance changes.
    return durationChoiceText(choice, "Automático (5% + 3 s)", "Ignorar duração", "± %1 s");
  }
  QString matchBy() const override { return utf8("Comparar por"); }
  QString matchTitleOnly() const override { return utf8("Apenas título"); }
  QString matchTitleArtist() const override { return utf8("Título + artista"); }
  QString fuzzyTitle() const override { return utf8("Correspondência aproximada (nomes parecidos)"); }
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignorar duração", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 arquivo encontrado", "%1 arquivos encontrados");
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The noun agrees with the total when it is known and otherwise with the files done so far.
    // With done 1 and total 5, n is 5 and the plural is chosen, as in "Processando 1 / 5
    // arquivos"; with done 1 and no total, n is 1 and the singular is chosen.
    const std::int64_t n = total.value_or(done);
    // Both templates are passed because the total may be missing: the first has a slot only for
    // the files done, the second has slots for done and total.
    return hashingText(locale(), done, total, singularOrPlural(n, "Processando %1 arquivo", "Processando %1 arquivos"),
                       singularOrPlural(n, "Processando %1 / %2 arquivo", "Processando %1 / %2 arquivos"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    // Agreement follows the second number, since "par" stands right after it: 1 of 10 reads "1 /
    // 10 pares", and 0 of 1 reads "0 / 1 par".
    return fill(locale(), singularOrPlural(total, "Comparando %1 / %2 par", "Comparando %1 / %2 pares"), done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Each half is counted separately because folders and files can differ in number: 1 folder and
    // 20 files give "1 pasta · 20 arquivos verificados".
    return counted(locale(), dirs, "%1 pasta", "%1 pastas") + utf8(" · ") +
           counted(locale(), files, "%1 arquivo verificado", "%1 arquivos verificados");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "ignorados por serem grandes demais: %1", files); }

  QString idleTitle() const override { return utf8("Nada verificado ainda"); }
  QString idleSubtitle() const override {
    // Quotes the label returned by scanButton() word for word. If that label changes, this
    // sentence has to change with it, or it will point to a button that the user cannot find.
    return utf8("Escolha as pastas à esquerda e clique em \"Procurar duplicatas\".");
  }
  QString scanningBadge() const override { return utf8("verificando…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The two counted phrases are built first and then placed in the outer sentence, so each
    // agrees with its own number: 1 file and 12 folders give "1 arquivo encontrado em 12 pastas
    // até agora".
    return fill(locale(), "%1 em %2 até agora",
                counted(locale(), files, "%1 arquivo encontrado", "%1 arquivos encontrados"),
                counted(locale(), dirs, "%1 pasta", "%1 pastas"));
  }
  QString streamingFooter() const override {
    return utf8("Verificação em andamento… novos grupos aparecem aqui automaticamente");
  }
  QString noDuplicatesTitle() const override { return utf8("Nenhuma duplicata encontrada"); }
  QString noDuplicatesSubtitle() const override { return utf8("Todos os arquivos verificados são únicos."); }
  QString scanCancelledTitle() const override { return utf8("Verificação cancelada"); }
  QString scanFailedTitle() const override { return utf8("Falha na verificação"); }
  QString dismiss() const override { return utf8("Fechar"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // The wasted size arrives as finished text, so only the two counts are numbers here. The
    // argument order must follow %1, %2 and %3.
    return fill(locale(), "Grupos: %1 · Duplicatas: %2 · Desperdício: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    // This sentence names the oldest file as the one kept, so it describes only that keep rule.
    // keepRuleHint is the variant that takes the name of the rule in use.
    return utf8("O arquivo mais antigo de cada grupo é marcado como original e mantido por padrão.");
  }
  QString selectCopies() const override { return utf8("Selecionar cópias"); }
  QString selectAll() const override { return utf8("Selecionar tudo"); }
  QString deselect() const override { return utf8("Desmarcar"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), "Para a Lixeira (%1)", count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices select one of four templates: similar decides between "semelhante" and
    // "idêntico", and count decides the number. All four use %1 for the count and %2 for the size,
    // which lets a single fill call serve them. For 3 identical files of "2 MB" the result is "3
    // arquivos idênticos · 2 MB cada".
    const char* templ =
        similar ? singularOrPlural(count, "%1 arquivo semelhante · %2 cada", "%1 arquivos semelhantes · %2 cada")
                : singularOrPlural(count, "%1 arquivo idêntico · %2 cada", "%1 arquivos idênticos · %2 cada");
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 desperdiçados", size); }
  QString moveToRecycleTooltip() const override { return utf8("Mover seleção para a Lixeira"); }
  // The wording separates two outcomes: "Excluir" with "permanentemente" for deletion that cannot
  // be undone, and "Mover" with "Lixeira" for the trash. Keep the two apart when rewording, since
  // the user chooses between them by these texts.
  QString deletePermanentlyTooltip() const override { return utf8("Excluir seleção permanentemente"); }
  QString originalBadge() const override { return utf8("original"); }
  QString viewImage() const override { return utf8("Ver imagem"); }
  QString viewVideo() const override { return utf8("Comparar quadros"); }
  QString playVideo() const override { return utf8("Reproduzir no reprodutor padrão"); }
  QString framesNotRead() const override { return utf8("Não foi possível ler os quadros"); }
  QString listenTooltip() const override { return utf8("Ouvir esta cópia"); }
  QString stopPlaybackTooltip() const override { return utf8("Parar reprodução"); }
  QString showInExplorer() const override { return utf8(byDesktop("Mostrar no Explorador de Arquivos", "Mostrar no gerenciador de arquivos")); }
  QString deleteTitle() const override { return utf8("Excluir permanentemente?"); }
  QString deleteBody(std::int64_t count) const override {
    // The full sentence is given twice because the verb and participle change along with the noun:
    // "será excluído" against "serão excluídos". Swapping only the noun would leave the plural
    // ungrammatical.
    return fill(locale(), singularOrPlural(count, "%1 arquivo será excluído permanentemente. Esta ação não pode ser desfeita.",
                                 "%1 arquivos serão excluídos permanentemente. Esta ação não pode ser desfeita."),
                count);
  }
  QString cancelAction() const override { return utf8("Cancelar"); }
  QString deleteAction() const override { return utf8("Excluir"); }
  QString movedToRecycle(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 arquivo movido para a Lixeira", "%1 arquivos movidos para a Lixeira"),
                count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 arquivo excluído permanentemente", "%1 arquivos excluídos permanentemente"),
                count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // "Não foi possível" is impersonal, so the number of failures affects no word. Only the noun
    // after the total needs agreement: 1 failure out of 5 gives "1 de 5 arquivos".
    return fill(locale(), singularOrPlural(total, "Não foi possível excluir %1 de %2 arquivo",
                                 "Não foi possível excluir %1 de %2 arquivos"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Operação cancelada"); }
  QString recycleFailed() const override { return utf8("Falha ao mover os arquivos para a Lixeira"); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Only the word marking the original is supplied here; the layout of position and count comes
    // from the shared helper. The word matches originalBadge(), so the viewer and the badge use
    // the same term.
    return viewerTitleText(locale(), position, count, isOriginal, "original");
  }
  QString everyCopyTitle() const override { return utf8("Remover todas as cópias?"); }
  // The number counts groups that would lose their last copy, not the files about to be removed.
  // The question after it asks for consent to exactly that loss.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Grupos que ficariam sem nenhuma cópia: %1. Remover estes arquivos mesmo assim?", groups); }
  QString everyCopyAction() const override { return utf8("Remover tudo"); }
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Ignorados, alterados desde a verificação: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Ignorados, nenhuma cópia verificada restante: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Alterado desde a verificação"); }
  QString keptNoVerifiedCopy() const override { return utf8("Nenhuma cópia verificada restante"); }
  // The reason is inserted by a single arg() call, which does not search the inserted text again,
  // so a "%1" inside the reason stays as it is. Chaining a second arg() for another value would
  // break that, because the second call would also search the inserted reason.
  QString keptFailed(const QString& reason) const override { return utf8("Não removido: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("O arquivo de configurações estava danificado, por isso as configurações padrão estão em uso. O arquivo danificado foi guardado como %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Mostrar ou ocultar informações do arquivo"); }
  QString close() const override { return utf8("Fechar"); }
  QString infoFile() const override { return utf8("Arquivo"); }
  QString infoSize() const override { return utf8("Tamanho"); }
  QString infoDimensions() const override { return utf8("Dimensões"); }
  QString infoFormat() const override { return utf8("Formato"); }
  QString infoModified() const override { return utf8("Modificado"); }
  // Feminine because it describes an image, whereas "Modificado" above agrees with "arquivo".
  QString infoTaken() const override { return utf8("Capturada"); }
  QString infoCamera() const override { return utf8("Câmera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Substituir por links"); }
  QString linkHard() const override { return utf8("Links físicos"); }
  QString linkSymbolic() const override { return utf8("Links simbólicos"); }
  QString linkReflink() const override { return utf8("Armazenamento compartilhado (reflink)"); }
  // A link gives the replaced path the content of the copy that stays, so replacing a merely
  // similar file would lose its own content. The text therefore sends the user to the exact
  // search.
  QString linkExactOnly() const override { return utf8("Só arquivos idênticos podem ser substituídos por links: procure duplicatas exatas"); }
  QString linkTitle() const override { return utf8("Substituir por links?"); }
  // The three link confirmations must stay distinct because their consequences differ. Hard links
  // share one content, so an edit through any path shows in all of them.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Arquivos a substituir: %1. Cada um vira um link físico para uma cópia que permanece. Todos os caminhos continuam; uma edição por qualquer um deles altera todos.", count); }
  // A symbolic link stores only a path to the copy that stays, which is why this text warns about
  // moving or deleting that copy, a danger the hard link text does not have.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Arquivos a substituir: %1. Cada um vira um link simbólico para uma cópia que permanece. Todos os caminhos continuam; mover ou excluir essa cópia quebra os links dela.", count); }
  // Reflinked files share storage only until one of them is written to, so later edits stay
  // separate. The file system has to support this, hence the requirement in the last sentence.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Arquivos a substituir: %1. Cada um mantém seu caminho e compartilha o armazenamento de uma cópia que permanece; uma edição posterior em um arquivo não altera os outros. Requer btrfs, XFS ou um sistema de arquivos semelhante.", count); }
  QString linkAction() const override { return utf8("Substituir"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Substituídos por links: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Não foi possível substituir por links: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Não vinculado: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Manter o mais antigo"); }
  QString keepNewest() const override { return utf8("Manter o mais recente"); }
  QString keepLargest() const override { return utf8("Manter o maior arquivo"); }
  QString keepResolution() const override { return utf8("Manter a maior resolução (imagens, vídeos)"); }
  QString keepBitrate() const override { return utf8("Manter a maior taxa de bits ou sem perdas (música, som, vídeos)"); }
  QString keepLongest() const override { return utf8("Manter o mais longo (vídeos, música, som)"); }
  QString keepShortestPath() const override { return utf8("Manter o caminho mais curto"); }
  QString keepFirstFolder() const override { return utf8("Manter o da primeira pasta da lista"); }
  QString keepRuleMenu() const override { return utf8("Qual cópia manter"); }
  QString invertSelection() const override { return utf8("Inverter seleção"); }
  QString referenceFolder() const override { return utf8("Pasta de referência: seus arquivos são mantidos e nunca removidos"); }
  QString keptInReferenceFolder() const override { return utf8("Em uma pasta de referência: nunca é removido"); }
  // Hard links to one file share a single owner and set of permissions, so linking files that
  // differ in these would change them for the replaced path.
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Proprietário ou permissões diferentes: não vinculado"); }
  QString exclusionsHeader() const override { return utf8("Deixar de fora"); }
  // The example pattern is something the user types literally, so it stays the same in any
  // language.
  QString exclusionHint() const override { return utf8("Padrão nome/caminho, ex.: *.tmp"); }
  QString addExclusion() const override { return utf8("Adicionar padrão"); }
  QString maxSizeLabel() const override { return utf8("Tamanho máximo de arquivo"); }
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "Sem limite"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 arquivo do cache", "%1 arquivos do cache"); }
  QString scanCacheUnavailable() const override { return utf8("cache de verificação indisponível"); }
  QString scanCacheReplaced() const override { return utf8("cache de verificação danificado substituído"); }
  QString clearScanCache() const override { return utf8("Limpar o cache de verificação"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Salvar revisão…"); }
  QString openReviewAction() const override { return utf8("Abrir revisão…"); }
  QString exportCsvAction() const override { return utf8("Exportar CSV…"); }
  // In Qt's file filter format the parentheses hold the pattern, so only the words before them may
  // be translated. The same applies to the CSV filter below.
  QString reviewFileFilter() const override { return utf8("Revisões salvas (*.json)"); }
  QString csvFileFilter() const override { return utf8("Arquivos CSV (*.csv)"); }
  QString reviewSaved() const override { return utf8("Revisão salva"); }
  QString csvExported() const override { return utf8("Lista exportada"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Não salvo: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("Não há resultados para salvar"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("Não foi possível abrir a revisão: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Alterados desde que a revisão foi salva: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Sumiu desde que a revisão foi salva"); }
  QString keptChangedSinceReview() const override { return utf8("Alterado desde que a revisão foi salva"); }
  QString keptReplacedSinceReview() const override { return utf8("Substituído por outro arquivo desde que a revisão foi salva"); }
  QString undoAction() const override { return utf8("Desfazer"); }
  QString restoredFromTrash(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 arquivo devolvido ao lugar", "%1 arquivos devolvidos ao lugar"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // Kept apart from notRestored because the cause is known: something already occupies the path
    // the file came from. The user can clear that path, while the other message gives no cause.
    return fill(locale(), singularOrPlural(count, "%1 arquivo não devolvido: o lugar está ocupado", "%1 arquivos não devolvidos: o lugar está ocupado"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 arquivo não pôde ser devolvido", "%1 arquivos não puderam ser devolvidos"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8("Desfazer o último envio para a Lixeira"); }
  QString allCopiesDealtWithTitle() const override { return utf8("Todas as cópias resolvidas"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Arquivos removidos ou substituídos por links: %1 · Grupos: %2", files, groups); }
  // The count governs "arquivo", "menor" and "foi", so both full sentences are needed, and each
  // must keep %1 for the count and %2 for the size. One file below "1 MB" gives "1 arquivo menor
  // que 1 MB não foi comparado".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 arquivo menor que %2 não foi comparado", "%1 arquivos menores que %2 não foram comparados"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Incluir arquivos menores"); }
  // The curly quotes set off the inserted mode name and, unlike straight quotes, need no escaping
  // in the literal.
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "Estes resultados vêm de “%1”. Verifique novamente para procurar no modo escolhido.", mode); }
  QString playbackNoOutput() const override { return utf8("Não é possível reproduzir: nenhum dispositivo de saída de áudio"); }
  QString playbackFailed() const override { return utf8("Este arquivo não pode ser reproduzido"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Cache de verificação limpo: %1", size); }
  QString folderNotFound() const override { return utf8("Não existe pasta neste caminho"); }
  QString pathNotFolder() const override { return utf8("Este caminho é um arquivo, não uma pasta"); }
  QString chooseFolderTitle() const override { return utf8("Escolha uma pasta para verificar"); }
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "O original de cada grupo segue a regra “%1” e é mantido por padrão.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, escolhido pela regra “%1”").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original: em uma pasta de referência, sempre mantido"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Não são duplicatas"); }
  QString notDuplicateFile() const override { return utf8("Não é uma duplicata: este arquivo"); }
  // Repeats the label from hiddenGroupsAction() so the user can find the menu entry; change both
  // together.
  QString hiddenNotice() const override { return utf8("Oculto nesta e nas próximas verificações; “Grupos ocultos” no menu o traz de volta"); }
  QString hiddenNotKept() const override { return utf8("Não foi possível lembrar: o arquivo de cache da verificação não pode ser usado"); }
  QString hiddenGroupsAction() const override { return utf8("Grupos ocultos"); }
  QString hiddenGroupsEmpty() const override { return utf8("Nada está oculto"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Grupo · arquivos: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "Um arquivo · %1", size); }
  QString showAgain() const override { return utf8("Mostrar de novo"); }
  // Promises the return only from the next scan, so the user does not expect the group in the
  // results already on screen.
  QString shownAgainNotice() const override { return utf8("Voltará a aparecer a partir da próxima verificação"); }
  QString filesView() const override { return utf8("Arquivos"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Pastas (%1)", groups); }
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Pastas idênticas: %1 · %2 desperdiçados", folders, wasted); }
  // Speaks of one folder, so it takes no count; the only value is the wasted size, already
  // formatted by the caller.
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Cada arquivo também está em outra pasta · %1 desperdiçados", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Arquivos: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Manter"); }
  // "As outras" is feminine because it stands for "pastas". The count in parentheses follows the
  // pattern of recycleButton and needs no agreement.
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), "As outras para a Lixeira (%1)", folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), "Pastas movidas para a Lixeira: %1", folders); }
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Pastas mantidas porque contêm outros arquivos: %1", folders); }
};

const AppStrings& appStringsPt() {
  // Built on the first call, with initialization that C++ makes thread-safe, and kept until
  // program exit, so callers may hold the reference but must not delete it. Because the object is
  // const and default-initialized, a field added to the class without an initializer could stop
  // this line from compiling.
  static const AppStringsPt strings;
  return strings;
}
