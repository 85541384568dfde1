/*
 * Folds a scan's events into a list and finishes that list at completion. Group reports gather
 * without any policy until the completed event; hide() and applyDeleted() each rebuild the fold
 * through the same policy.
 */
#include "app/src/logic/pipeline/scan_results.h"

#include "app/src/logic/engines/engine_factory.h"

KeepPolicy keepPolicyOf(const FileSystem& fs, const ScanRequest& request) {
  return KeepPolicy{request.keepRule, FolderSet(fs, request.referenceFolders), FolderSet(fs, request.roots())};
}

void ScanResults::add(const ScanEvent& event) {
  if (const auto* found = std::get_if<GroupFoundEvent>(&event)) {
    fold_.add(*found);
  } else if (const auto* completed = std::get_if<CompletedEvent>(&event)) {
    // Once, at the end: a rule that chooses by size moves a group's waste.
    fold_ = GroupFold(applyKeepPolicy(fold_.groups(), policy_));
    fold_.sortByWaste();
    everyGroup_ = fold_.groups();
    // Filtering starts from everyGroup_, copied just above, so that list stays whole while fold_
    // is replaced.
    if (!hidden_.isEmpty()) {
      // A hidden original leaves the choice to the members shown.
      fold_ = GroupFold(applyKeepPolicy(hidden_.shown(mode_, everyGroup_), policy_));
      fold_.sortByWaste();
    }
    stats_ = completed->stats;
  } else if (const auto* failed = std::get_if<FailedEvent>(&event)) {
    failure_ = failed->message;
  } else if (std::holds_alternative<CancelledEvent>(event)) {
    cancelled_ = true;
  }
}

void ScanResults::setHidden(ScanMode mode, HiddenGroups hidden) {
  mode_ = mode;
  hidden_ = std::move(hidden);
}

void ScanResults::hide(const HiddenEntry& entry) {
  QList<HiddenEntry> entries = hidden_.entries();
  // Hiding the same entry twice leaves one copy of it, moved to the front.
  entries.removeIf([&](const HiddenEntry& e) { return e.sameAs(entry); });
  entries.prepend(entry);
  hidden_ = HiddenGroups(entries);
  mode_ = entry.mode;
  // Works on the current list, not on everyGroup_, so members already deleted do not come back.
  fold_ = GroupFold(applyKeepPolicy(hidden_.shown(mode_, fold_.groups()), policy_));
}

void ScanResults::applyDeleted(const QSet<QString>& deleted) {
  fold_.applyDeleted(deleted);
  // The fold marks the oldest left; the policy may choose another.
  fold_ = GroupFold(applyKeepPolicy(fold_.groups(), policy_));
}

void runScan(const FileSystem& fs, const ScanRequest& request, ScanResults& results, const CancelToken& cancel,
             const EmitFn& show, int workers, ScanCache* cache) {
  runEngineFor(fs, request.options, cancel, [&](const ScanEvent& event) {
    // Folding first lets `show` read stats() while it handles the completed event.
    results.add(event);
    show(event);
  }, workers, cache);
}
