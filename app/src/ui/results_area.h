#pragma once
// The right-hand pane of the home screen: an empty state while there are no
// groups, otherwise the header, a divider and the list of group cards (an
// item view over the groups' model, updated row by row). It draws the scan
// controller's state, keeps the selection store (written only through the
// model, which also holds the kept reasons), runs deletions (recycle bin or
// permanent) and reports them back to the controller, opens the image viewer
// and shows transient notices.
//
// Bursts of scan states are folded into at most one redraw per frame, so a
// scan that reports hundreds of groups a second does not stall the window;
// the header's summary follows a few times a second while the scan runs.
//
// Playback is the owner's: it connects playbackToggleRequested and
// volumeChangeRequested and feeds setPlaybackState. Interface thread only.
#include "app/src/di/scan_ui_state.h"
#include "app/src/logic/removal/folder_removal.h"
#include "app/src/ui/results_deletion.h"
#include "app/src/ui/results_state.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class AppStrings;
class FolderGroupsView;
struct OpenedReview;
class NoticeBar;
class QLabel;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class ResultsHeader;
class ResultsList;
class ResultsModel;
class ScanController;
class ThumbnailCache;
class ThumbnailLoader;
class FrameHelperPool;
class TovrelEmptyState;
class TovrelLocaleController;

class ResultsArea : public QWidget {
  Q_OBJECT
 public:
  // Files are read, shown and removed through `fs`, which must outlive the area.
  ResultsArea(ScanController& scan, TovrelLocaleController& locale, ThumbnailCache& cache, const FileSystem& fs,
              QWidget* parent = nullptr);
  ~ResultsArea() override;

  void setPlaybackState(const std::optional<QString>& path, double volume);

  // The actions of the header and the cards. Files in reference folders are
  // never ticked by them.
  void selectCopies();
  // Marks the originals by `rule`, remembers it (keepRuleChosen) and ticks
  // the copies: of every group, or of the group `onlyKey` alone.
  void chooseKeepRule(KeepRule rule, const std::optional<QString>& onlyKey = std::nullopt);
  // The rule of the last scan, applied to the group `key` alone.
  void selectCopiesOf(const QString& key);
  // Makes `folders` the reference folders of the listed groups at once:
  // their members lose their ticks and are marked, and each group they
  // touch has its original chosen again.
  void applyReferenceFolders(FolderSet folders);
  void invertSelection();
  void selectAll();
  void deselect();
  void toggle(const QString& key, const QString& path, bool selected);
  // Deletes the selected files of one group (or of all groups).
  void deletePaths(const std::optional<QString>& key, bool toRecycleBin);
  // Replaces the selected files of all groups by links of `kind`.
  void linkPaths(RemovalMethod kind);
  void openViewer(int group, int file);
  // "Not duplicates" on the listed group `key`, or on its member `path`
  // alone: remembered and taken out of the list; a notice says how to bring
  // it back (or that it could not be remembered).
  void hideAsNotDuplicates(const QString& key, const QString& path = QString());
  // Moves every folder of the listed folder group `group` but `keep` to the
  // trash: each file below them through the removal guard, then the folders
  // they emptied. A folder that holds anything by then stays with it. Undo
  // puts the files and folders back.
  void trashFolders(int group, int keep);
  // Shows the Folders view (true) or the file groups.
  void showFolders(bool folders);
  bool showsFolders() const;
  FolderGroupsView* foldersView() const { return foldersView_; }

  // Saved reviews: each asks for a file with the native dialog (starting in
  // the folder last used, at first the documents folder), then calls
  // the ...To / ...From form, which does the work and says how it went in a
  // notice. Opening checks every member on disk, on a worker thread: one
  // that is gone, changed or replaced keeps its reason on its row and loses
  // its tick (the removal guard refuses it anyway); reviewOpened follows.
  void saveReview();
  void openReview();
  void exportCsv();
  void saveReviewTo(const QString& path);
  void openReviewFrom(const QString& path);
  void exportCsvTo(const QString& path);
  // The notice after a move to the trash, with "Undo".
  void offerUndo(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before);
  // Puts trashed files back where they were (on a worker thread) and lists
  // them again in their groups as listed before (`before`), each group in its
  // place of `order` (the group keys as listed before the move).
  void undoTrash(const QList<TrashedItem>& items, const QList<DuplicateGroup>& before,
                 const QStringList& order = {}, const QStringList& folders = {});

  // Replaces the file operations, the question and the notices (tests);
  // hooks that name no file system act through the area's own.
  void setDeletionHooks(DeletionHooks hooks);
  // Draws the latest scan state now instead of at the next frame.
  void flush();

  const ResultsAreaState& selection() const { return selection_; }
  ResultsHeader* header() const { return header_; }
  ResultsList* list() const { return list_; }
  ResultsModel* model() const { return model_; }
  TovrelEmptyState* emptyState() const { return empty_; }
  NoticeBar* notices() const { return notices_; }
  ResultsDeletion* deletion() const { return deletion_.get(); }
  bool showsList() const;

 Q_SIGNALS:
  void playbackToggleRequested(const QString& path);
  void volumeChangeRequested(double volume);
  // The user picked a keep rule for every group: the owner stores it.
  void keepRuleChosen(KeepRule rule);
  // An undo has put its files back (or said why not).
  void undoFinished();

 private:
  void build();
  void onState(const ScanUiState& state);
  void scheduleFlush();
  // Draws the pending state; `paced` (the frame timer) lets the header's
  // summary lag behind by up to a quarter second while a scan runs.
  void draw(bool paced);
  void showSummary(bool paced);
  void retranslate();
  void showEmptyState();
  // Shows the menu of the group `key` (keep rules, "Not duplicates" and,
  // with `path`, "Not a duplicate" for that member) at `where` (global).
  void showGroupKeepMenu(const QString& key, const QString& path, const QPoint& where);
  // After a folder removal's files: removes the emptied folders.
  void removeEmptiedFolders();
  const AppStrings& strings() const;
  DeletionHooks defaultHooks();
  QSet<QString> tickedPaths() const;
  // Writes `bytes` to `path` crash-safely; says so in a notice.
  void writeFile(const QString& path, const std::string& bytes, const QString& doneText);

  ScanController& scan_;
  TovrelLocaleController& locale_;
  const FileSystem& fs_;
  // Decoding helpers for the thumbnails and frames of videos.
  std::shared_ptr<FrameHelperPool> videoHelpers_;
  std::unique_ptr<ThumbnailLoader> thumbnails_;
  ResultsAreaState selection_;
  ScanUiState shown_;
  bool pending_ = false;
  QTimer flushTimer_;
  QElapsedTimer sinceFlush_;
  QTimer summaryTimer_;
  QElapsedTimer sinceSummary_;
  std::unique_ptr<ResultsDeletion> deletion_;
  double volume_ = 1.0;

  QStackedLayout* stack_ = nullptr;
  TovrelEmptyState* empty_ = nullptr;
  QWidget* resultsPage_ = nullptr;
  ResultsHeader* header_ = nullptr;
  ResultsModel* model_ = nullptr;
  ResultsList* list_ = nullptr;
  NoticeBar* notices_ = nullptr;
  QWidget* viewSwitch_ = nullptr;
  QPushButton* filesButton_ = nullptr;
  QPushButton* foldersButton_ = nullptr;
  QStackedWidget* views_ = nullptr;
  FolderGroupsView* foldersView_ = nullptr;

  // Feedback after acting: undo until the next action, what removals did,
  // why small files are missing, results of another mode, playback failures.
 public:
  // Whether "Undo last trash" has something to take back: the last move to
  // the trash, while no other removal, scan or review came after it.
  bool canUndo() const { return lastTrash_.has_value(); }
  void undoLastTrash();
  // The mode chosen in the panel: results found in another mode are dimmed
  // under a note until the next scan (or until their mode is chosen again).
  void setChosenMode(ScanMode mode);
  // A song could not be played: its row says why.
  void showPlaybackFailure(const QString& path, bool noOutputDevice);
  QPushButton* includeSmallerButton() const { return includeSmaller_; }
  QLabel* otherModeNote() const { return otherModeNote_; }

 Q_SIGNALS:
  void undoAvailableChanged(bool available);
  // "Include smaller files" under a scan that left small files out.
  void includeSmallerFilesRequested();
  // A review opened by openReviewFrom is listed (or its failure told).
  void reviewOpened();
  // A folder removal has removed the folders its files left empty.
  void foldersRemoved();

 private:
  struct LastTrash {
    QList<TrashedItem> items;
    QList<DuplicateGroup> before;
    QStringList order;  // the listed group keys before the move
    // A folder removal: the folders it removed (deepest first) and its
    // folder group with its place in the list.
    QStringList folders;
    std::optional<std::pair<FolderGroup, int>> folderGroup;
  };
  // A folder removal whose files are being removed.
  struct FolderAction {
    FolderRemovalPlan plan;
    QStringList requested;
    FolderGroup group;
    int index = 0;
  };
  void setLastTrash(std::optional<LastTrash> trash);
  // Starts a removal or link; once started, the last move to the trash can
  // no longer be taken back.
  void startAction(const QList<RemovalRequest>& requests, RemovalMethod method);
  void connectDeletion();
  void onRemoved(int files);
  void refreshModeNote();
  QString belowMinSizeText() const;
  void showOpenedReview(const OpenedReview& opened);

  std::optional<LastTrash> lastTrash_;
  std::optional<FolderAction> folderAction_;
  int trashGeneration_ = 0;  // which move to the trash a notice's "Undo" takes back
  QStringList orderBeforeAction_;
  int groupsBeforeAction_ = 0;
  std::int64_t dealtFiles_ = 0;
  std::int64_t dealtGroups_ = 0;
  bool openingReview_ = false;
  std::optional<ScanMode> chosenMode_;
  QPushButton* includeSmaller_ = nullptr;
  QLabel* otherModeNote_ = nullptr;
};
