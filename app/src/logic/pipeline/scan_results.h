#pragma once
// The after-scan step of both front ends, so that sorvinde-scan and the
// window list the same groups from the same request: a scan's group reports
// folded as they arrive (GroupFold), and at its completion each group's
// original chosen by the request's keep policy (reference members first;
// groups found only in reference folders dropped) and the list ordered by
// waste, largest first, without the groups and members the user marked "Not
// duplicates" (HiddenGroups). The front ends differ only in how they show events:
// the command line runs the engine here (runScan), the window on the
// scanner's worker, folding the events on its interface thread.
//
// Not thread-safe: one owner, any thread.
#include "app/src/logic/cache/hidden_groups.h"
#include "app/src/logic/engines/scan_engine.h"
#include "app/src/logic/grouping/group_fold.h"
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/scan/scan_request.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class ScanCache;

// The policy `request` asks for: its rule, its reference folders, and its
// roots in order (the first-folder rule's priority), resolved through `fs`.
KeepPolicy keepPolicyOf(const FileSystem& fs, const ScanRequest& request);

class ScanResults {
 public:
  ScanResults() = default;
  explicit ScanResults(KeepPolicy policy) : policy_(std::move(policy)) {}

  // Folds one event: a group report joins the list; completion marks the
  // originals by the policy and orders the list. A terminal event is kept
  // as the scan's end.
  void add(const ScanEvent& event);
  // Drops the members whose path identity is in `deleted` and the groups
  // left with fewer than two; the policy marks the originals of what is left.
  void applyDeleted(const QSet<QString>& deleted);
  // Puts `groups` in place of the list, as they are.
  void replace(const QList<DuplicateGroup>& groups) { fold_ = GroupFold(groups); }
  // The rule for what follows (deletions); the list stays as it is.
  void setRule(KeepRule rule) { policy_.rule = rule; }
  // The reference folders for what follows, as setRule.
  void setReferenceFolders(FolderSet folders) { policy_.referenceFolders = std::move(folders); }
  // What completion leaves out of the list of a scan in `mode`; set before
  // the scan completes.
  void setHidden(ScanMode mode, HiddenGroups hidden);
  // Leaves out `entry` too, from the list as it is now and from what follows.
  void hide(const HiddenEntry& entry);

  // The list in order; see GroupFold::groups for its cost.
  const QList<DuplicateGroup>& groups() const { return fold_.groups(); }
  // At completion, every group found, hidden ones and members included, in
  // order, with their originals marked as if nothing were hidden.
  const QList<DuplicateGroup>& everyGroup() const { return everyGroup_; }
  // What is hidden of `group`, one of everyGroup().
  HiddenMarks hiddenOf(const DuplicateGroup& group) const { return hidden_.marksOf(mode_, group); }
  const KeepPolicy& policy() const { return policy_; }

  // How the scan ended: its totals when it completed, its error when it
  // failed, or that it was cancelled; none of them before its last event.
  const std::optional<ScanStats>& stats() const { return stats_; }
  const std::optional<QString>& failure() const { return failure_; }
  bool cancelled() const { return cancelled_; }

 private:
  KeepPolicy policy_;
  GroupFold fold_;
  ScanMode mode_ = ScanMode::exact;
  HiddenGroups hidden_;
  QList<DuplicateGroup> everyGroup_;
  std::optional<ScanStats> stats_;
  std::optional<QString> failure_;
  bool cancelled_ = false;
};

// Runs the engine of `request` on the calling thread: each event is folded
// into `results`, then handed to `show`. `workers` and `cache` as
// runEngineFor takes them.
void runScan(const FileSystem& fs, const ScanRequest& request, ScanResults& results, const CancelToken& cancel,
             const EmitFn& show, int workers = 0, ScanCache* cache = nullptr);
