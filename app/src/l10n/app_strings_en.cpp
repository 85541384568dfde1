/*
 * Supplies the English wording of the program's user interface as one object behind the AppStrings
 * interface. Fixed texts are returned straight from a literal, while texts with numbers, sizes or
 * names pass a template with %1 and %2 places through shared helpers that take the locale. Two
 * choices are made before a template is filled: singular or plural from a count, and Windows or
 * other desktop wording through byDesktop. The object holds no data, so the methods can be called
 * in any order and a result depends on the arguments and the helpers. Callers reach it through
 * appStringsEn().
 */
#include "app/src/l10n/desktop_terms.h"
#include "app/src/l10n/grammar.h"
#include "app/src/l10n/languages.h"
#include "app/src/l10n/number_format.h"

using namespace l10n;

namespace {

// Labels for the similarity bands, from strictest to loosest. The order matters because bandLabel
// receives the whole set and the entries carry no key of their own. The first text has no %1 place
// since its 100% is written out; the other four leave room for the current percentage.
constexpr BandTexts kBands = {"Identical only (100%)", "Strict (%1%)", "Balanced (%1%)", "Loose (%1%)",
                              "Very loose (%1%)"};

}  // namespace

// Marked final, and each text overrides a virtual of AppStrings, so a changed signature in the
// base is a compile error here and not a silently unused method. Literals contain characters such
// as · … ± and curly quotes, so the file has to stay saved as UTF-8 for utf8() to read them
// correctly.
class AppStringsEn final : public AppStrings {
 public:
  // Passed to the formatting helpers below, so it has to name the same language as the texts;
  // another value would pair English words with a different locale's conventions.
  const QLocale& locale() const override { return qLocaleOf(TovrelLocale::en); }
  QString foldersHeader() const override { return utf8("Folders to scan"); }
  QString addFolder() const override { return utf8("Add folder"); }
  QString remove() const override { return utf8("Remove"); }
  QString emptyFolders() const override { return utf8("Add at least one folder to scan"); }
  QString folderPathHint() const override { return utf8("Type or paste a folder path"); }
  QString searchMode() const override { return utf8("Search mode"); }
  QString modeExact() const override { return utf8("Exact duplicates"); }
  QString modeImages() const override { return utf8("Similar images"); }
  QString modeMusic() const override { return utf8("Similar music"); }
  QString modeSound() const override { return utf8("Similar sound"); }
  QString modeVideos() const override { return utf8("Similar videos"); }
  QString videoMinSizeLabel() const override { return utf8("Ignore videos smaller than"); }
  // The frame count is typed into the sentence and not passed in, so a different number of samples
  // means editing this text too.
  QString videoHint() const override { return utf8("Samples 12 frames of every video (FFmpeg, in a separate sandboxed process): MP4, MKV, WEBM, AVI, MOV, WMV and more."); }
  // An empty optional means that duration is not compared. The test is for presence, not for a
  // non-zero value, so 0 still gives "± 0 %" and 10 gives "± 10 %". The last percent sign has no
  // digit after it and so is plain text, not a place to fill.
  QString videoDurationLabel(std::optional<int> percent) const override {
    return percent ? fill(locale(), "± %1 %", *percent) : utf8("Ignore duration");
  }
  // A label followed by a number needs no singular or plural form, so one template serves any
  // count. The other "label: %1" texts in this class rely on the same layout.
  QString videosUnreadable(std::int64_t files) const override { return fill(locale(), "could not be read: %1", files); }
  QString videosTooUniform(std::int64_t files) const override { return fill(locale(), "too uniform to compare: %1", files); }
  QString scanButton() const override { return utf8("Scan for duplicates"); }
  QString stopButton() const override { return utf8("Stop scanning"); }
  QString exactMinSizeLabel() const override { return utf8("Ignore files smaller than"); }
  QString imageMinSizeLabel() const override { return utf8("Ignore images smaller than"); }
  // minSizeText gets the size in bytes together with the English words for having no lower limit;
  // maxSizeChoice does the same for the upper limit with "No limit".
  QString minSizeLabel(std::int64_t bytes) const override { return minSizeText(locale(), bytes, "Any size"); }
  QString similarityLabel(const QString& value) const override { return fill(locale(), "Similarity: %1", value); }
  // Images and sound share kBands, so rewording a band there changes both labels.
  QString imageSimilarityLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundThresholdLabel(int percent) const override { return bandLabel(locale(), percent, kBands); }
  QString soundHint() const override {
    // The first argument of byDesktop is the Windows wording and the second the one for other
    // desktops, an order the other calls follow as well. Here the difference is more than a name:
    // the decoder differs, and on Windows the readable formats depend on the codecs installed.
    return utf8(byDesktop(
        "Decodes the start of every audio file (Windows Media Foundation): MP3, WAV, WMA, M4A, FLAC, OGG if the system "
        "codec is present.",
        "Decodes the start of every audio file (FFmpeg): MP3, WAV, M4A, FLAC, OGG."));
  }
  QString durationLabel() const override { return utf8("Duration must match"); }
  // The choice arrives as text and durationChoiceText maps it to one of three wordings: automatic,
  // ignored, or a number of seconds. The figures in the automatic wording are part of the literal,
  // so they have to be kept in step by hand with the tolerance actually applied.
  QString soundDurationLabel(const QString& choice) const override {
    return durationChoiceText(choice, "Auto (5% + 3 s)", "Ignore duration", "± %1 s");
  }
  QString matchBy() const override { return utf8("Match by"); }
  QString matchTitleOnly() const override { return utf8("Title only"); }
  QString matchTitleArtist() const override { return utf8("Title + Artist"); }
  QString fuzzyTitle() const override { return utf8("Fuzzy matching (near names)"); }
  // The optional is handed on untouched, with one wording for no limit and one for a number of
  // seconds, so the case split that videoDurationLabel makes itself is left to toleranceText here.
  QString musicToleranceLabel(std::optional<int> seconds) const override {
    return toleranceText(locale(), seconds, "Ignore duration", "± %1 s");
  }
  QString progressFilesFound(std::int64_t count) const override { return counted(locale(), count, "%1 file found", "%1 files found");
  }
  QString progressHashing(std::int64_t done, std::optional<std::int64_t> total) const override {
    // The noun agrees with the total when it is known and otherwise with the files done so far.
    // With done 1 and total 5, n is 5 and the plural is picked, giving "Hashing 1 / 5 files"; with
    // done 1 and no total, n is 1 and the text is "Hashing 1 file".
    const std::int64_t n = total.value_or(done);
    // Both layouts are prepared, one for a lone count and one for "done / total", because
    // hashingText also receives the optional total and can tell which applies.
    return hashingText(locale(), done, total, singularOrPlural(n, "Hashing %1 file", "Hashing %1 files"),
                       singularOrPlural(n, "Hashing %1 / %2 file", "Hashing %1 / %2 files"));
  }
  QString progressComparing(std::int64_t done, std::int64_t total) const override {
    // The noun follows total, not done, so the first step of ten reads "Comparing 1 / 10 pairs".
    return fill(locale(), singularOrPlural(total, "Comparing %1 / %2 pair", "Comparing %1 / %2 pairs"), done, total);
  }
  QString statsLine(std::int64_t dirs, std::int64_t files) const override {
    // Each count picks its own singular or plural before the halves are joined, since a single
    // template could not agree with two independent numbers. One directory and 20 files give "1
    // dir · 20 files checked".
    return counted(locale(), dirs, "%1 dir", "%1 dirs") + utf8(" · ") +
           counted(locale(), files, "%1 file checked", "%1 files checked");
  }
  QString skippedTooLarge(std::int64_t files) const override { return fill(locale(), "skipped as too large to decode: %1", files); }

  QString idleTitle() const override { return utf8("Nothing scanned yet"); }
  // Quotes the caption from scanButton(); change both together or the hint will point to a button
  // that does not exist under that name.
  QString idleSubtitle() const override { return utf8("Pick folders on the left and press \"Scan for duplicates\"."); }
  QString scanningBadge() const override { return utf8("scanning…"); }
  QString scanningSubtitle(std::int64_t files, std::int64_t dirs) const override {
    // The two counted phrases are built first and then put into the sentence as finished text, so
    // each noun agrees with its own number: 1 file and 3 directories give "1 file found in 3
    // directories so far".
    return fill(locale(), "%1 found in %2 so far", counted(locale(), files, "%1 file", "%1 files"),
                counted(locale(), dirs, "%1 directory", "%1 directories"));
  }
  QString streamingFooter() const override {
    return utf8("Scanning in progress… new groups appear here automatically");
  }
  QString noDuplicatesTitle() const override { return utf8("No duplicates found"); }
  QString noDuplicatesSubtitle() const override { return utf8("Every checked file is unique."); }
  QString scanCancelledTitle() const override { return utf8("Scan cancelled"); }
  QString scanFailedTitle() const override { return utf8("Scan failed"); }
  QString dismiss() const override { return utf8("Close"); }
  QString resultsSummary(std::int64_t groups, std::int64_t duplicates, const QString& wasted) const override {
    // The numbers are passed raw, while wasted is already formatted text. Arguments go in the
    // order of the places, so swapping groups and duplicates would compile and show wrong figures.
    return fill(locale(), "Groups: %1 · Duplicates: %2 · Wasted: %3", groups, duplicates, wasted);
  }
  QString originalHint() const override {
    return utf8("The oldest file in each group is marked as the original and kept by default.");
  }
  QString selectCopies() const override { return utf8("Select copies"); }
  QString selectAll() const override { return utf8("Select all"); }
  QString deselect() const override { return utf8("Deselect"); }
  QString recycleButton(std::int64_t count) const override { return fill(locale(), byDesktop("Recycle (%1)", "Trash (%1)"), count); }
  QString groupFilesLine(std::int64_t count, bool similar, const QString& size) const override {
    // Two choices, kind of match and grammatical number, lead to four templates. Keeping a plain
    // pointer is fine because string literals live as long as the program. For 3 identical files
    // and a size of "2 MB" the line reads "3 identical files · 2 MB each".
    const char* templ = similar
                            ? singularOrPlural(count, "%1 similar file · %2 each", "%1 similar files · %2 each")
                            : singularOrPlural(count, "%1 identical file · %2 each", "%1 identical files · %2 each");
    return fill(locale(), templ, count, size);
  }
  QString wastedSuffix(const QString& size) const override { return fill(locale(), "%1 wasted", size); }
  QString moveToRecycleTooltip() const override { return utf8(byDesktop("Move selected to Recycle Bin", "Move selected to Trash")); }
  QString deletePermanentlyTooltip() const override { return utf8("Delete selected permanently"); }
  QString originalBadge() const override { return utf8("original"); }
  QString viewImage() const override { return utf8("View image"); }
  QString viewVideo() const override { return utf8("Compare frames"); }
  QString playVideo() const override { return utf8("Play in the default player"); }
  QString framesNotRead() const override { return utf8("The frames could not be read"); }
  QString listenTooltip() const override { return utf8("Listen to this copy"); }
  QString stopPlaybackTooltip() const override { return utf8("Stop playback"); }
  QString showInExplorer() const override { return utf8(byDesktop("Show in Explorer", "Show in file manager")); }
  QString deleteTitle() const override { return utf8("Delete permanently?"); }
  QString deleteBody(std::int64_t count) const override {
    // Whole sentences are given for both numbers, so that a change to the warning has to be made
    // in each of them.
    return fill(locale(), singularOrPlural(count, "%1 file will be deleted permanently. This cannot be undone.",
                                 "%1 files will be deleted permanently. This cannot be undone."),
                count);
  }
  QString cancelAction() const override { return utf8("Cancel"); }
  QString deleteAction() const override { return utf8("Delete"); }
  QString movedToRecycle(std::int64_t count) const override {
    // Both desktop variants are resolved for the count first, and byDesktop then keeps one of the
    // two. The result is still a template, so the count has to be passed to fill once more to
    // replace %1.
    return fill(locale(), byDesktop(singularOrPlural(count, "%1 file moved to the Recycle Bin", "%1 files moved to the Recycle Bin"),
                          singularOrPlural(count, "%1 file moved to the Trash", "%1 files moved to the Trash")),
                count);
  }
  QString deletedPermanently(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 file deleted permanently", "%1 files deleted permanently"), count);
  }
  QString partialDeleteFailed(std::int64_t failed, std::int64_t total) const override {
    // The noun agrees with total, the number it stands next to: 1 failure out of 3 reads "1 of 3
    // files could not be deleted".
    return fill(locale(), singularOrPlural(total, "%1 of %2 file could not be deleted", "%1 of %2 files could not be deleted"),
                failed, total);
  }
  QString operationCancelled() const override { return utf8("Operation cancelled"); }
  QString recycleFailed() const override { return utf8(byDesktop("Failed to move files to the Recycle Bin", "Failed to move files to the Trash")); }

  QString viewerTitle(std::int64_t position, std::int64_t count, bool isOriginal) const override {
    // Only the word for the original is supplied here; viewerTitleText builds the title from the
    // position, the count and the flag.
    return viewerTitleText(locale(), position, count, isOriginal, "original");
  }
  QString everyCopyTitle() const override { return utf8("Remove every copy?"); }
  // Counts groups, not files: it is the question for a selection that would leave some groups
  // without a single remaining copy.
  QString everyCopyBody(std::int64_t groups) const override { return fill(locale(), "Groups that would keep no copy at all: %1. Remove these files anyway?", groups); }
  QString everyCopyAction() const override { return utf8("Remove all"); }
  // This and the next text sum up a number of skipped files, while keptChangedSinceScan() and
  // keptNoVerifiedCopy() word the same two reasons without a count. Keep the pairs in agreement.
  QString skippedChangedSinceScan(std::int64_t count) const override { return fill(locale(), "Skipped, changed since the scan: %1", count); }
  QString skippedNoVerifiedCopy(std::int64_t count) const override { return fill(locale(), "Skipped, no verified copy left: %1", count); }
  QString keptChangedSinceScan() const override { return utf8("Changed since the scan"); }
  QString keptNoVerifiedCopy() const override { return utf8("No verified copy left"); }
  // The reason is inserted by a single arg() call, which scans the template and not the inserted
  // text, so a percent sign in a file name or message stays as it is. Adding a second chained
  // arg() would lose that.
  QString keptFailed(const QString& reason) const override { return utf8("Not removed: %1").arg(reason); }
  QString settingsDamaged(const QString& keptAs) const override {
    return utf8("Your settings file was damaged, so the default settings are used. The damaged file is kept as %1").arg(keptAs);
  }
  QString toggleInfo() const override { return utf8("Toggle file info"); }
  QString close() const override { return utf8("Close"); }
  QString infoFile() const override { return utf8("File"); }
  QString infoSize() const override { return utf8("Size"); }
  QString infoDimensions() const override { return utf8("Dimensions"); }
  QString infoFormat() const override { return utf8("Format"); }
  QString infoModified() const override { return utf8("Modified"); }
  QString infoTaken() const override { return utf8("Taken"); }
  QString infoCamera() const override { return utf8("Camera"); }

  // Replacing copies with links
  QString linkButton() const override { return utf8("Replace with links"); }
  QString linkHard() const override { return utf8("Hard links"); }
  QString linkSymbolic() const override { return utf8("Symbolic links"); }
  QString linkReflink() const override { return utf8("Shared storage (reflink)"); }
  // Files that are merely similar differ in content, so a link in place of one would lose its own
  // data; hence the limit to exact duplicates.
  QString linkExactOnly() const override { return utf8("Only identical files can be replaced by links: scan for exact duplicates"); }
  QString linkTitle() const override { return utf8("Replace with links?"); }
  // The three link bodies differ because the consequences do. Hard links are several names for the
  // same file data, so a write through one path is seen through all of them.
  QString linkBodyHard(std::int64_t count) const override { return fill(locale(), "Files to replace: %1. Each becomes a hard link to a copy that stays. Every path remains; an edit through any of them changes them all.", count); }
  // A symbolic link stores a path and not the content, which is why the warning here is about
  // moving or deleting the copy that stays.
  QString linkBodySymbolic(std::int64_t count) const override { return fill(locale(), "Files to replace: %1. Each becomes a symbolic link to a copy that stays. Every path remains; moving or deleting that copy breaks its links.", count); }
  // Shared blocks are separated when one file is written to, so later edits stay independent, but
  // the file system has to support this, which the text tells the user before they confirm.
  QString linkBodyReflink(std::int64_t count) const override { return fill(locale(), "Files to replace: %1. Each keeps its path and shares the storage of a copy that stays; a later edit of one file does not change the others. Needs btrfs, XFS or a similar file system.", count); }
  QString linkAction() const override { return utf8("Replace"); }
  QString linkedNotice(std::int64_t count) const override { return fill(locale(), "Replaced by links: %1", count); }
  QString linkFailedNotice(std::int64_t count) const override { return fill(locale(), "Could not be replaced by links: %1", count); }
  QString keptNotLinked(const QString& reason) const override { return utf8("Not linked: %1").arg(reason); }
  // Keep rules, reference folders and exclusions.
  QString keepOldest() const override { return utf8("Keep the oldest"); }
  QString keepNewest() const override { return utf8("Keep the newest"); }
  QString keepLargest() const override { return utf8("Keep the largest file"); }
  QString keepResolution() const override { return utf8("Keep the highest resolution (images, videos)"); }
  QString keepBitrate() const override { return utf8("Keep the highest bit rate or lossless (music, sound, videos)"); }
  QString keepLongest() const override { return utf8("Keep the longest (videos, music, sound)"); }
  QString keepShortestPath() const override { return utf8("Keep the shortest path"); }
  QString keepFirstFolder() const override { return utf8("Keep the one in the first listed folder"); }
  QString keepRuleMenu() const override { return utf8("Which copy to keep"); }
  QString invertSelection() const override { return utf8("Invert selection"); }
  QString referenceFolder() const override { return utf8("Reference folder: its files are kept and never removed"); }
  QString keptInReferenceFolder() const override { return utf8("In a reference folder: never removed"); }
  QString keptDifferentOwnerOrPermissions() const override { return utf8("Different owner or permissions: not linked"); }
  QString exclusionsHeader() const override { return utf8("Leave out"); }
  QString exclusionHint() const override { return utf8("Name or path pattern, e.g. *.tmp"); }
  QString addExclusion() const override { return utf8("Add pattern"); }
  QString maxSizeLabel() const override { return utf8("Largest file size"); }
  // Takes bytes, like minSizeLabel, and leaves the formatting to maxSizeText.
  QString maxSizeChoice(std::int64_t bytes) const override { return maxSizeText(locale(), bytes, "No limit"); }
  // Scan cache
  QString filesFromCache(std::int64_t files) const override { return counted(locale(), files, "%1 file from cache", "%1 files from cache"); }
  QString scanCacheUnavailable() const override { return utf8("scan cache unavailable"); }
  QString scanCacheReplaced() const override { return utf8("damaged scan cache replaced"); }
  QString clearScanCache() const override { return utf8("Clear scan cache"); }
  // Saved reviews and taking back a move to the trash.
  QString saveReviewAction() const override { return utf8("Save review…"); }
  QString openReviewAction() const override { return utf8("Open review…"); }
  QString exportCsvAction() const override { return utf8("Export CSV…"); }
  // Written in Qt's file dialog filter form: the words are free to change, but the pattern in
  // parentheses selects the files shown and has to remain *.json. The CSV filter below works the
  // same way.
  QString reviewFileFilter() const override { return utf8("Saved reviews (*.json)"); }
  QString csvFileFilter() const override { return utf8("CSV files (*.csv)"); }
  QString reviewSaved() const override { return utf8("Review saved"); }
  QString csvExported() const override { return utf8("List exported"); }
  QString fileNotSaved(const QString& reason) const override { return utf8("Not saved: %1").arg(reason); }
  QString nothingToSave() const override { return utf8("There are no results to save"); }
  QString reviewNotOpened(const QString& reason) const override { return utf8("The review could not be opened: %1").arg(reason); }
  QString reviewMembersChanged(std::int64_t count) const override { return fill(locale(), "Changed since the review was saved: %1", count); }
  QString keptVanishedSinceReview() const override { return utf8("Gone since the review was saved"); }
  QString keptChangedSinceReview() const override { return utf8("Changed since the review was saved"); }
  QString keptReplacedSinceReview() const override { return utf8("Replaced by another file since the review was saved"); }
  QString undoAction() const override { return utf8("Undo"); }
  QString restoredFromTrash(std::int64_t count) const override {
    // Taking back a move to the trash has three texts: put back, place taken, and could not be put
    // back. They are separate messages, each with its own count.
    return fill(locale(), singularOrPlural(count, "%1 file put back", "%1 files put back"), count);
  }
  QString notRestoredPathTaken(std::int64_t count) const override {
    // The singular and plural differ in "its place is" and "their place is" too, so complete
    // sentences are swapped and not just the noun.
    return fill(locale(), singularOrPlural(count, "%1 file not put back: its place is taken", "%1 files not put back: their place is taken"), count);
  }
  QString notRestored(std::int64_t count) const override {
    return fill(locale(), singularOrPlural(count, "%1 file could not be put back", "%1 files could not be put back"), count);
  }
  // Feedback after acting.
  QString undoLastTrash() const override { return utf8(byDesktop("Undo last move to the Recycle Bin", "Undo last trash")); }
  QString allCopiesDealtWithTitle() const override { return utf8("All copies dealt with"); }
  QString allCopiesDealtWithSubtitle(std::int64_t files, std::int64_t groups) const override { return fill(locale(), "Files removed or replaced by links: %1 · Groups: %2", files, groups); }
  // The verb changes with the number as well, and size comes in as finished text: 1 file and "1
  // MB" give "1 file smaller than 1 MB was not compared".
  QString belowMinSizeNote(std::int64_t files, const QString& size) const override { return fill(locale(), singularOrPlural(files, "%1 file smaller than %2 was not compared", "%1 files smaller than %2 were not compared"), files, size); }
  QString includeSmallerFiles() const override { return utf8("Include smaller files"); }
  QString otherModeResults(const QString& mode) const override { return fill(locale(), "These results come from “%1”. Scan again to search in the chosen mode.", mode); }
  QString playbackNoOutput() const override { return utf8("Cannot play: no sound output device"); }
  QString playbackFailed() const override { return utf8("This file cannot be played"); }
  QString scanCacheCleared(const QString& size) const override { return fill(locale(), "Scan cache cleared: %1", size); }
  QString folderNotFound() const override { return utf8("No folder exists at this path"); }
  QString pathNotFolder() const override { return utf8("This path is a file, not a folder"); }
  QString chooseFolderTitle() const override { return utf8("Choose a folder to scan"); }
  // The rule is inserted as display text between the quotes, so it should be a readable label.
  // With "Keep the oldest" the sentence names that rule as the reason for the original.
  QString keepRuleHint(const QString& rule) const override { return fill(locale(), "The original of each group follows the rule “%1” and is kept by default.", rule); }
  // The window's marks.
  QString originalChosenBy(const QString& rule) const override { return utf8("Original, chosen by the rule “%1”").arg(rule); }
  QString originalInReferenceFolder() const override { return utf8("Original: in a reference folder, always kept"); }
  // "Not duplicates" and the Folders view.
  QString notDuplicates() const override { return utf8("Not duplicates"); }
  QString notDuplicateFile() const override { return utf8("Not a duplicate: this file"); }
  // Names the menu entry from hiddenGroupsAction(), so the two have to be renamed together.
  QString hiddenNotice() const override { return utf8("Hidden from this and later scans; “Hidden groups” in the menu brings it back"); }
  QString hiddenNotKept() const override { return utf8("Could not remember this: the scan cache file cannot be used"); }
  QString hiddenGroupsAction() const override { return utf8("Hidden groups"); }
  QString hiddenGroupsEmpty() const override { return utf8("Nothing is hidden"); }
  QString hiddenGroupLine(std::int64_t files, const QString& size) const override { return fill(locale(), "Group · files: %1 · %2", files, size); }
  QString hiddenFileLine(const QString& size) const override { return fill(locale(), "One file · %1", size); }
  QString showAgain() const override { return utf8("Show again"); }
  QString shownAgainNotice() const override { return utf8("It will be listed again from the next scan"); }
  QString filesView() const override { return utf8("Files"); }
  QString foldersView(std::int64_t groups) const override { return fill(locale(), "Folders (%1)", groups); }
  // For folders that match one another as a whole; containedFolder() is for a folder whose files
  // also exist in another folder, which may hold more.
  QString identicalFolders(std::int64_t folders, const QString& wasted) const override { return fill(locale(), "Identical folders: %1 · %2 wasted", folders, wasted); }
  QString containedFolder(const QString& wasted) const override { return fill(locale(), "Every file is also in another folder · %1 wasted", wasted); }
  QString folderContents(std::int64_t files, const QString& size) const override { return fill(locale(), "Files: %1 · %2", files, size); }
  QString keepThisFolder() const override { return utf8("Keep"); }
  QString trashOtherFolders(std::int64_t folders) const override { return fill(locale(), byDesktop("Recycle the others (%1)", "Trash the others (%1)"), folders); }
  QString foldersTrashed(std::int64_t folders) const override { return fill(locale(), byDesktop("Folders moved to the Recycle Bin: %1", "Folders moved to the trash: %1"), folders); }
  // Explains why fewer folders may go than were chosen: a folder that also holds other files
  // stays, and this count is reported apart from foldersTrashed().
  QString foldersKept(std::int64_t folders) const override { return fill(locale(), "Folders kept because they hold other files: %1", folders); }
};

// The only way in from outside, as the class has no declaration beyond this source file. The
// result is a shared constant object, so callers keep a reference and must not delete it.
const AppStrings& appStringsEn() {
  // Built on the first call and kept until the program ends. The language guarantees that a local
  // static is initialised once even if several threads arrive together, and no other file's
  // start-up order matters for it.
  static const AppStringsEn strings;
  return strings;
}
