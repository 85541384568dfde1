/*
 * Declares the Russian implementation of the AppStrings interface, so that calling code can ask
 * for a text through the base class without knowing the language. Values that vary come in as
 * parameters: counts and byte limits as raw integers, which are formatted on this side, and sizes,
 * reasons and rule names as finished text, which is only inserted. An empty optional stands for a
 * value that is unknown or not used. The methods are const and the class declares no data of its
 * own, so no order of calls is needed.
 */
#pragma once
// Russian texts. Counts next to a noun take one of three forms (1 файл,
// 2 файла, 5 файлов); where a sentence would need more agreement the texts
// use a label form instead ("Перемещено в корзину: 5").
#include "app/src/l10n/app_strings.h"

// The class is final, so a variant of the Russian texts cannot be derived from it. A new text
// needs a declaration here with exactly the signature used in the base class.
class AppStringsRu final : public AppStrings {
 public:
  // The adjective and noun that follow a count: "одинаковых файлов".
  QString fileWord(std::int64_t count, bool similar) const;

  // From here on, override makes the compiler reject a method whose parameters or constness no
  // longer match the base class, instead of quietly leaving the base version in use.
  const QLocale& locale() const override;
  QString foldersHeader() const override;
  QString addFolder() const override;
  QString remove() const override;
  QString emptyFolders() const override;
  QString folderPathHint() const override;
  QString searchMode() const override;
  QString modeExact() const override;
  QString modeImages() const override;
  QString modeMusic() const override;
  QString modeSound() const override;
  QString modeVideos() const override;
  QString videoMinSizeLabel() const override;
  QString videoHint() const override;
  // Pass an empty optional to say that duration is ignored. Zero is a real value and is shown as a
  // tolerance of 0 percent.
  QString videoDurationLabel(std::optional<int> percent) const override;
  QString videosUnreadable(std::int64_t files) const override;
  QString videosTooUniform(std::int64_t files) const override;
  QString scanButton() const override;
  QString stopButton() const override;
  QString exactMinSizeLabel() const override;
  QString imageMinSizeLabel() const override;
  // Takes plain bytes, not kilobytes or megabytes; the unit is chosen when the text is made.
  QString minSizeLabel(std::int64_t bytes) const override;
  QString similarityLabel(const QString& value) const override;
  QString imageSimilarityLabel(int percent) const override;
  QString soundThresholdLabel(int percent) const override;
  QString soundHint() const override;
  QString durationLabel() const override;
  // The choice comes as text, not as an optional number like in musicToleranceLabel(), because it
  // also has to express the automatic setting.
  QString soundDurationLabel(const QString& choice) const override;
  QString matchBy() const override;
  QString matchTitleOnly() const override;
  QString matchTitleArtist() const override;
  QString fuzzyTitle() const override;
  QString musicToleranceLabel(std::optional<int> seconds) const override;
  QString progressFilesFound(std::int64_t count) const override;
  // Leave the total empty while it is unknown; the text then shows only the files done so far.
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override;
  QString progressComparing(std::int64_t done, std::int64_t total) const override;
  // Folders come first and files second, the reverse of scanningSubtitle(). Both parameters have
  // the same type, so the compiler does not notice swapped arguments.
  QString statsLine(std::int64_t dirs, std::int64_t files) const override;
  QString skippedTooLarge(std::int64_t files) const override;

  QString idleTitle() const override;
  QString idleSubtitle() const override;
  QString scanningBadge() const override;
  // Files come first here and folders second. Only the number of folders affects the grammar of
  // the sentence.
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override;
  QString streamingFooter() const override;
  QString noDuplicatesTitle() const override;
  QString noDuplicatesSubtitle() const override;
  QString scanCancelledTitle() const override;
  QString scanFailedTitle() const override;
  QString dismiss() const override;
  // The wasted space must already be formatted with its unit, since it is inserted unchanged.
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override;
  QString originalHint() const override;
  QString selectCopies() const override;
  QString selectAll() const override;
  QString deselect() const override;
  QString recycleButton(std::int64_t count) const override;
  // The flag chooses between "similar" and "identical" in the text, and the size is that of one
  // file, not of the whole group.
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override;
  QString wastedSuffix(const QString& size) const override;
  QString moveToRecycleTooltip() const override;
  QString deletePermanentlyTooltip() const override;
  QString originalBadge() const override;
  QString viewImage() const override;
  QString viewVideo() const override;
  QString playVideo() const override;
  QString framesNotRead() const override;
  QString listenTooltip() const override;
  QString stopPlaybackTooltip() const override;
  QString showInExplorer() const override;
  QString deleteTitle() const override;
  QString deleteBody(std::int64_t count) const override;
  QString cancelAction() const override;
  QString deleteAction() const override;
  QString movedToRecycle(std::int64_t count) const override;
  QString deletedPermanently(std::int64_t count) const override;
  // The second number is the total of files tried, failures included, not the number that
  // succeeded.
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override;
  QString operationCancelled() const override;
  QString recycleFailed() const override;
  QString everyCopyTitle() const override;
  // Expects the number of groups that would lose their last copy, not a number of files.
  QString everyCopyBody(std::int64_t groups) const override;
  QString everyCopyAction() const override;
  QString skippedChangedSinceScan(std::int64_t count) const override;
  QString skippedNoVerifiedCopy(std::int64_t count) const override;
  QString keptChangedSinceScan() const override;
  QString keptNoVerifiedCopy() const override;
  // The reason is shown to the user as it is, so it should already be in a readable form.
  QString keptFailed(const QString& reason) const override;
  QString settingsDamaged(const QString& keptAs) const override;

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override;
  QString toggleInfo() const override;
  QString close() const override;
  QString infoFile() const override;
  QString infoSize() const override;
  QString infoDimensions() const override;
  QString infoFormat() const override;
  QString infoModified() const override;
  QString infoTaken() const override;
  QString infoCamera() const override;

  // Replacing copies with links
  QString linkButton() const override;
  QString linkHard() const override;
  QString linkSymbolic() const override;
  QString linkReflink() const override;
  QString linkExactOnly() const override;
  QString linkTitle() const override;
  // This method and the next two take the number of files to be replaced and differ only in the
  // kind of link they explain, so the one called has to match the link type in use.
  QString linkBodyHard(std::int64_t count) const override;
  QString linkBodySymbolic(std::int64_t count) const override;
  QString linkBodyReflink(std::int64_t count) const override;
  QString linkAction() const override;
  QString linkedNotice(std::int64_t count) const override;
  QString linkFailedNotice(std::int64_t count) const override;
  QString keptNotLinked(const QString& reason) const override;
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override;
  QString keepNewest() const override;
  QString keepLargest() const override;
  QString keepResolution() const override;
  QString keepBitrate() const override;
  QString keepLongest() const override;
  QString keepShortestPath() const override;
  QString keepFirstFolder() const override;
  QString keepRuleMenu() const override;
  QString invertSelection() const override;
  QString referenceFolder() const override;
  QString keptInReferenceFolder() const override;
  QString keptDifferentOwnerOrPermissions() const override;
  QString exclusionsHeader() const override;
  QString exclusionHint() const override;
  QString addExclusion() const override;
  QString maxSizeLabel() const override;
  QString maxSizeChoice(std::int64_t bytes) const override;
  // Scan cache
  QString filesFromCache(std::int64_t files) const override;
  QString scanCacheUnavailable() const override;
  QString scanCacheReplaced() const override;
  QString clearScanCache() const override;
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override;
  QString openReviewAction() const override;
  QString exportCsvAction() const override;
  // The result is meant for a file dialog, including the pattern in parentheses, and is not a
  // plain label.
  QString reviewFileFilter() const override;
  QString csvFileFilter() const override;
  QString reviewSaved() const override;
  QString csvExported() const override;
  QString fileNotSaved(const QString& reason) const override;
  QString nothingToSave() const override;
  QString reviewNotOpened(const QString& reason) const override;
  // Gives one number for the whole review, while the three texts starting with "kept" below
  // explain a single file.
  QString reviewMembersChanged(std::int64_t count) const override;
  QString keptVanishedSinceReview() const override;
  QString keptChangedSinceReview() const override;
  QString keptReplacedSinceReview() const override;
  QString undoAction() const override;
  QString restoredFromTrash(std::int64_t count) const override;
  QString notRestoredPathTaken(std::int64_t count) const override;
  QString notRestored(std::int64_t count) const override;
  // Feedback after acting.
  QString undoLastTrash() const override;
  QString allCopiesDealtWithTitle() const override;
  // Files come first and groups second, whereas resultsSummary() starts with the groups.
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override;
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override;
  QString includeSmallerFiles() const override;
  QString otherModeResults(const QString& mode) const override;
  QString playbackNoOutput() const override;
  QString playbackFailed() const override;
  QString scanCacheCleared(const QString& size) const override;
  QString folderNotFound() const override;
  QString pathNotFolder() const override;
  QString chooseFolderTitle() const override;
  QString keepRuleHint(const QString& rule) const override;
  // Labels one file as the original and quotes the rule that chose it, while keepRuleHint() above
  // explains the rule for the groups in general.
  QString originalChosenBy(const QString& rule) const override;
  QString originalInReferenceFolder() const override;
};
