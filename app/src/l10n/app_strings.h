#pragma once
// Every text of the application's own screens, one implementation per
// interface language. Texts that take values are functions of those values so
// each language builds its own grammar (plural forms, word order, agreement).
//
// Implementations hold no state and live as constants for the whole run;
// every function is const, cannot fail and is safe on any thread. Numbers are
// written by the language's QLocale (grouping separators, decimal sign), and
// every counted noun follows the language's plural rule. The words for the
// trash and the file manager are those of the desktop the program is built
// for (desktop_terms.h).
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/src/app/locale.h"

class AppStrings {
 public:
  virtual ~AppStrings() = default;

  // The language's QLocale; sizes, counts and dates shown beside these texts
  // are written with it (format.h).
  virtual const QLocale& locale() const = 0;

  // Control panel.
  virtual QString foldersHeader() const = 0;
  virtual QString addFolder() const = 0;
  virtual QString remove() const = 0;
  virtual QString emptyFolders() const = 0;
  // Placeholder of the field where a folder's path is typed or pasted.
  virtual QString folderPathHint() const = 0;
  virtual QString searchMode() const = 0;
  virtual QString modeExact() const = 0;
  virtual QString modeImages() const = 0;
  virtual QString modeMusic() const = 0;
  virtual QString modeSound() const = 0;
  // The videos mode: its name, options and the files it leaves out.
  virtual QString modeVideos() const = 0;
  virtual QString videoMinSizeLabel() const = 0;
  virtual QString videoHint() const = 0;
  // No percent: durations are not compared.
  virtual QString videoDurationLabel(std::optional<int> percent) const = 0;
  // The similarity bands read as the images mode's in every language.
  virtual QString videoSimilarityLabel(int percent) const { return imageSimilarityLabel(percent); }
  // After the stats line: videos the decoder could not read, and videos too
  // dark or flat to compare.
  virtual QString videosUnreadable(std::int64_t files) const = 0;
  virtual QString videosTooUniform(std::int64_t files) const = 0;
  virtual QString scanButton() const = 0;
  virtual QString stopButton() const = 0;
  virtual QString exactMinSizeLabel() const = 0;
  virtual QString imageMinSizeLabel() const = 0;
  // "≥ " + kbytes(bytes); the "any size" text when bytes <= 0.
  virtual QString minSizeLabel(std::int64_t bytes) const = 0;
  // `value` is a band text of imageSimilarityLabel or soundThresholdLabel.
  virtual QString similarityLabel(const QString& value) const = 0;
  // Bands: 100 identical only; 95-99 strict; 90-94 balanced; 85-89 loose;
  // below 85 very loose. The two differ only where a language's grammar
  // needs it (the nouns "images" and "sound" take different genders).
  virtual QString imageSimilarityLabel(int percent) const = 0;
  virtual QString soundThresholdLabel(int percent) const = 0;
  virtual QString soundHint() const = 0;
  virtual QString durationLabel() const = 0;
  // `choice` is "auto", "ignore" or a number of seconds as text.
  virtual QString soundDurationLabel(const QString& choice) const = 0;
  virtual QString matchBy() const = 0;
  virtual QString matchTitleOnly() const = 0;
  virtual QString matchTitleArtist() const = 0;
  virtual QString fuzzyTitle() const = 0;
  // No seconds: duration is ignored.
  virtual QString musicToleranceLabel(std::optional<int> seconds) const = 0;
  virtual QString progressFilesFound(std::int64_t count) const = 0;
  virtual QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const = 0;
  virtual QString progressComparing(std::int64_t done, std::int64_t total) const = 0;
  virtual QString statsLine(std::int64_t dirs, std::int64_t files) const = 0;
  // Files left out for passing a decoding budget (huge images); after the stats line.
  virtual QString skippedTooLarge(std::int64_t files) const = 0;

  // Results area.
  virtual QString idleTitle() const = 0;
  virtual QString idleSubtitle() const = 0;
  virtual QString scanningBadge() const = 0;
  virtual QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const = 0;
  virtual QString streamingFooter() const = 0;
  virtual QString noDuplicatesTitle() const = 0;
  virtual QString noDuplicatesSubtitle() const = 0;
  virtual QString scanCancelledTitle() const = 0;
  virtual QString scanFailedTitle() const = 0;
  virtual QString dismiss() const = 0;
  // `wasted` is an already formatted size.
  virtual QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const = 0;
  virtual QString originalHint() const = 0;
  virtual QString selectCopies() const = 0;
  virtual QString selectAll() const = 0;
  virtual QString deselect() const = 0;
  virtual QString recycleButton(std::int64_t count) const = 0;
  // `similar` picks "similar" over "identical"; `size` is formatted.
  virtual QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const = 0;
  virtual QString wastedSuffix(const QString& size) const = 0;
  virtual QString moveToRecycleTooltip() const = 0;
  virtual QString deletePermanentlyTooltip() const = 0;
  virtual QString originalBadge() const = 0;
  virtual QString viewImage() const = 0;
  // The videos mode's frame viewer: its name (also the row button's
  // tooltip), the button that hands the file to the desktop's player, and
  // what it shows when the helper could not read a video.
  virtual QString viewVideo() const = 0;
  virtual QString playVideo() const = 0;
  virtual QString framesNotRead() const = 0;
  virtual QString listenTooltip() const = 0;
  virtual QString stopPlaybackTooltip() const = 0;
  virtual QString showInExplorer() const = 0;
  virtual QString deleteTitle() const = 0;
  virtual QString deleteBody(std::int64_t count) const = 0;
  virtual QString cancelAction() const = 0;
  virtual QString deleteAction() const = 0;
  virtual QString movedToRecycle(std::int64_t count) const = 0;
  virtual QString deletedPermanently(std::int64_t count) const = 0;
  // The plural form follows `total`, not `failed`.
  virtual QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const = 0;
  virtual QString operationCancelled() const = 0;
  virtual QString recycleFailed() const = 0;
  // Removal guard: a selection that would leave a group without any copy is
  // confirmed first; files the guard kept are counted in a notice and carry
  // their reason on their row.
  virtual QString everyCopyTitle() const = 0;
  virtual QString everyCopyBody(std::int64_t groups) const = 0;
  virtual QString everyCopyAction() const = 0;
  virtual QString skippedChangedSinceScan(std::int64_t count) const = 0;
  virtual QString skippedNoVerifiedCopy(std::int64_t count) const = 0;
  virtual QString keptChangedSinceScan() const = 0;
  virtual QString keptNoVerifiedCopy() const = 0;
  // `reason` is the system's own text.
  virtual QString keptFailed(const QString& reason) const = 0;
  // At start-up: the settings file was damaged and is kept at `keptAs` (a path).
  virtual QString settingsDamaged(const QString& keptAs) const = 0;

  // Image viewer and file details. `position` counts from 1.
  virtual QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const = 0;
  virtual QString toggleInfo() const = 0;
  virtual QString close() const = 0;
  virtual QString infoFile() const = 0;
  virtual QString infoSize() const = 0;
  virtual QString infoDimensions() const = 0;
  virtual QString infoFormat() const = 0;
  virtual QString infoModified() const = 0;
  virtual QString infoTaken() const = 0;
  virtual QString infoCamera() const = 0;

  // Replacing copies with links (exact mode only): the button and its three
  // kinds, the hint while links are unavailable, the question with one body
  // per kind (what a later edit does), the notices and a kept file's reason.
  // `reason` is the system's own text.
  virtual QString linkButton() const = 0;
  virtual QString linkHard() const = 0;
  virtual QString linkSymbolic() const = 0;
  virtual QString linkReflink() const = 0;
  virtual QString linkExactOnly() const = 0;
  virtual QString linkTitle() const = 0;
  virtual QString linkBodyHard(std::int64_t count) const = 0;
  virtual QString linkBodySymbolic(std::int64_t count) const = 0;
  virtual QString linkBodyReflink(std::int64_t count) const = 0;
  virtual QString linkAction() const = 0;
  virtual QString linkedNotice(std::int64_t count) const = 0;
  virtual QString linkFailedNotice(std::int64_t count) const = 0;
  virtual QString keptNotLinked(const QString& reason) const = 0;
  // Keep rules, reference folders and exclusions.
  virtual QString keepOldest() const = 0;
  virtual QString keepNewest() const = 0;
  virtual QString keepLargest() const = 0;
  virtual QString keepResolution() const = 0;
  virtual QString keepBitrate() const = 0;
  virtual QString keepLongest() const = 0;
  virtual QString keepShortestPath() const = 0;
  virtual QString keepFirstFolder() const = 0;
  virtual QString keepRuleMenu() const = 0;
  virtual QString invertSelection() const = 0;
  virtual QString referenceFolder() const = 0;
  virtual QString keptInReferenceFolder() const = 0;
  // A copy not replaced by a link: its owner, group, mode or access lists
  // differ from the file the link would lead to.
  virtual QString keptDifferentOwnerOrPermissions() const = 0;
  virtual QString exclusionsHeader() const = 0;
  virtual QString exclusionHint() const = 0;
  virtual QString addExclusion() const = 0;
  virtual QString maxSizeLabel() const = 0;
  // "≤ " and the size, or no limit when bytes <= 0.
  virtual QString maxSizeChoice(std::int64_t bytes) const = 0;
  // Scan cache: files the statistics line counts as not read again, what went
  // wrong with the cache, and the menu entry that empties it.
  virtual QString filesFromCache(std::int64_t files) const = 0;
  virtual QString scanCacheUnavailable() const = 0;
  virtual QString scanCacheReplaced() const = 0;
  virtual QString clearScanCache() const = 0;
  // Saved reviews and taking back a move to the trash. `reason` is the
  // system's or the report reader's own text.
  virtual QString saveReviewAction() const = 0;
  virtual QString openReviewAction() const = 0;
  virtual QString exportCsvAction() const = 0;
  virtual QString reviewFileFilter() const = 0;
  virtual QString csvFileFilter() const = 0;
  virtual QString reviewSaved() const = 0;
  virtual QString csvExported() const = 0;
  virtual QString fileNotSaved(const QString& reason) const = 0;
  virtual QString nothingToSave() const = 0;
  virtual QString reviewNotOpened(const QString& reason) const = 0;
  virtual QString reviewMembersChanged(std::int64_t count) const = 0;
  virtual QString keptVanishedSinceReview() const = 0;
  virtual QString keptChangedSinceReview() const = 0;
  virtual QString keptReplacedSinceReview() const = 0;
  virtual QString undoAction() const = 0;
  virtual QString restoredFromTrash(std::int64_t count) const = 0;
  virtual QString notRestoredPathTaken(std::int64_t count) const = 0;
  virtual QString notRestored(std::int64_t count) const = 0;

  // Feedback after acting, and notes that say why the list looks as it does.
  // The menu entry that takes back the last move to the trash.
  virtual QString undoLastTrash() const = 0;
  // The results area once every listed copy was removed or linked: `files`
  // removed or linked, from `groups` groups.
  virtual QString allCopiesDealtWithTitle() const = 0;
  virtual QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const = 0;
  // Files of the scanned kind left out by the minimum size; `size` is the
  // formatted limit. The button that scans again without the limit.
  virtual QString belowMinSizeNote(std::int64_t files, const QString& size) const = 0;
  virtual QString includeSmallerFiles() const = 0;
  // Above results of a mode other than the one chosen; `mode` names theirs.
  virtual QString otherModeResults(const QString& mode) const = 0;
  // A song's row when it cannot be played.
  virtual QString playbackNoOutput() const = 0;
  virtual QString playbackFailed() const = 0;
  // After "Clear scan cache"; `size` is what the cache held, formatted.
  virtual QString scanCacheCleared(const QString& size) const = 0;
  // Why a typed folder path is not taken.
  virtual QString folderNotFound() const = 0;
  virtual QString pathNotFolder() const = 0;
  // The folder chooser's title.
  virtual QString chooseFolderTitle() const = 0;
  // The results header's sentence for a keep rule; `rule` is its menu text.
  virtual QString keepRuleHint(const QString& rule) const = 0;
  // A reason the system or the removal gave (in English) in this language;
  // a text without a translation is given back as it is.
  QString systemReason(const QString& reason) const;
  // "Not duplicates": the entries on a group and on one of its files, the
  // notice after hiding, and the "Hidden groups" list with its lines.
  virtual QString notDuplicates() const = 0;
  virtual QString notDuplicateFile() const = 0;
  virtual QString hiddenNotice() const = 0;
  virtual QString hiddenNotKept() const = 0;
  virtual QString hiddenGroupsAction() const = 0;
  virtual QString hiddenGroupsEmpty() const = 0;
  virtual QString hiddenGroupLine(std::int64_t files, const QString& size) const = 0;
  virtual QString hiddenFileLine(const QString& size) const = 0;
  virtual QString showAgain() const = 0;
  virtual QString shownAgainNotice() const = 0;
  // The Folders view: its switch, each folder group's title and folders,
  // and what trashing the other folders did.
  virtual QString filesView() const = 0;
  virtual QString foldersView(std::int64_t groups) const = 0;
  virtual QString identicalFolders(std::int64_t folders, const QString& wasted) const = 0;
  virtual QString containedFolder(const QString& wasted) const = 0;
  virtual QString folderContents(std::int64_t files, const QString& size) const = 0;
  virtual QString keepThisFolder() const = 0;
  virtual QString trashOtherFolders(std::int64_t folders) const = 0;
  virtual QString foldersTrashed(std::int64_t folders) const = 0;
  virtual QString foldersKept(std::int64_t folders) const = 0;
  // The window's marks: why a member is its group's original (`rule` is a
  // keep rule's menu text), shown over the original's row.
  virtual QString originalChosenBy(const QString& rule) const = 0;
  virtual QString originalInReferenceFolder() const = 0;
};

// The texts of `locale`; English for a language without its own texts.
const AppStrings& appStringsFor(TovrelLocale locale);
