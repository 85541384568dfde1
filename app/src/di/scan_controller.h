#pragma once
// Owns the state of the current or last scan and folds the scanner's events
// into it. Every change publishes a new ScanUiState through stateChanged, and
// runningChanged tells observers (the taskbar's busy indicator) when a scan
// starts or stops running.
//
// The groups go through the after-scan step the command line uses too
// (ScanResults): folded as reported, originals marked by the request's keep
// policy and ordered by waste at completion.
//
// Thread rules: interface thread only, like the Scanner it drives. The
// scanner and the file system must outlive this controller (the state
// container builds them first).
#include "app/src/di/scan_ui_state.h"
#include "app/src/logic/pipeline/scan_results.h"
#include "app/src/logic/removal/folder_removal.h"
#include "app/src/logic/scan/scan_request.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class HiddenGroupsController;
class Scanner;

class ScanController : public QObject {
  Q_OBJECT
 public:
  // Reference folders are resolved through `fs`.
  ScanController(Scanner& scanner, const FileSystem& fs, QObject* parent = nullptr);
  ~ScanController() override;

  // The whole current state. Group reports are folded at once but joined
  // into the published list only when someone reads it (a redraw, once per
  // frame), so a report costs the size of its group, not of the list.
  const ScanUiState& state() const;
  // The same without bringing the group list up to date: for observers that
  // show progress only. Its groups may lag behind the latest reports.
  const ScanUiState& progressState() const { return state_; }
  // The mode of the last scan started or review shown; nothing before.
  std::optional<ScanMode> mode() const;

  // The request of the last scan started or review shown, with the keep
  // rule last applied to every group; nothing before either.
  std::optional<ScanRequest> request() const;
  // When the listed groups were found: the end of the last scan (UTC), or
  // the scan time of the review shown; invalid before either.
  const QDateTime& foundAt() const { return foundAt_; }

  // The groups marked "Not duplicates": each scan leaves them out at its
  // completion. Must outlive this controller; none before it is set.
  void setHiddenGroups(HiddenGroupsController* hidden) { hidden_ = hidden; }
  // "Not duplicates": stores `entry` and takes what it hides out of the
  // listed groups at once (a group left with one member goes). False when
  // the list could not be stored; the groups stay as they are then.
  bool hide(const HiddenEntry& entry);

  // Run by start() before the scanner starts: the main window clears its
  // thumbnail cache here.
  void setBeforeScanHook(std::function<void()> hook) { beforeScan_ = std::move(hook); }

  // Ignored while a scan runs. Publishes the starting state, then starts the
  // scanner; a refused start becomes a failed state with the reason. When
  // the scan completes, the request's keep policy marks each group's
  // original and drops the groups found only in reference folders.
  void start(const ScanRequest& request);
  // The policy of the last scan started or review shown, with the rule last
  // applied.
  const KeepPolicy& keepPolicy() const { return results_.policy(); }
  // Marks the originals by `rule` (of the group `onlyKey` alone, when given)
  // and publishes the groups; later groups of this scan follow the rule too.
  void applyKeepRule(KeepRule rule, const std::optional<QString>& onlyKey = std::nullopt);
  // Makes `folders` the reference folders of the listed groups and of this
  // scan's later ones: each group with a member whose lock changed has its
  // original chosen again (a locked member first, then the rule).
  void setReferenceFolders(FolderSet folders);
  // Asks the scanner to stop; the state changes when the scan reports it.
  void cancel();
  // Back to the idle state.
  void reset();
  // Empties the scan cache; the results on show stay as they are.
  void clearScanCache();
  // Drops the removed members (paths compared by the platform's path
  // identity) and the groups left with fewer than two; the policy marks the
  // originals of what is left.
  void applyDeleted(const QStringList& paths);
  // Lists a saved review as a finished scan of `request` that found
  // `groups` at `scannedAt`, their originals as the review left them; the
  // request's reference folders and rule hold from then on. Ignored while a
  // scan runs.
  void showReview(const ScanRequest& request, const QDateTime& scannedAt, const QList<DuplicateGroup>& groups);
  // Lists members again that came back from the trash: each group joins the
  // listed group of its key (members united by path identity) or comes
  // back. With `listedOrder` (group keys as listed before they went) the
  // groups return to their places in it; without, a returning group is
  // appended.
  void applyRestored(const QList<DuplicateGroup>& groups, const QStringList& listedOrder = {});
  // What trashing every folder of the listed folder group `group` but
  // `keep` takes: each file below them as a request to the removal guard,
  // and the folders to remove once emptied. Empty when the scan listed no
  // folders or `group` is out of range.
  FolderRemovalPlan folderRemovalPlan(int group, int keep) const;
  // Lists `group` again at `index` (or at the end): a folder group whose
  // removal was taken back. A removal drops the groups it touched.
  void restoreFolderGroup(const FolderGroup& group, int index);

  // One event of the scanner's channel.
  void onEvent(const ScanEvent& event);
  // Publishes `next`, groups included (runningChanged follows when running
  // changes).
  void emit(ScanUiState next);
  // Stops listening to the scanner. Idempotent.
  void dispose();

  // The state after a progress or terminal event with its groups as they
  // were: the groups are GroupFold's alone (reports, and the sorting at
  // completion). A group report or an unknown event leaves the state as it is.
  static ScanUiState progressed(const ScanUiState& state, const ScanEvent& event);

 Q_SIGNALS:
  void stateChanged(const ScanUiState& state);
  // After stateChanged, once when a scan starts running and once when it
  // stops; events within a running scan do not repeat it.
  void runningChanged(bool running);

 private:
  void unsubscribe();
  // Publishes without touching the fold.
  void publish(ScanUiState next);

  Scanner& scanner_;
  const FileSystem& fs_;
  std::function<void()> beforeScan_;
  HiddenGroupsController* hidden_ = nullptr;
  // What the walk of the last exact scan saw: for folder groups.
  std::shared_ptr<const FolderTree> listing_;
  mutable ScanUiState state_;
  ScanResults results_;          // the live groups of the current scan
  mutable bool groupsPending_ = false;  // reports not yet in state_.groups
  std::optional<ScanRequest> request_;
  QDateTime foundAt_;
  QMetaObject::Connection subscription_;
};
