#pragma once
// How sorvinde-scan prints groups and totals.
//
// Text: paths are shown as display text with control characters and bytes
// that are not UTF-8 escaped as \n, \t, \xNN, so one path stays one line.
// JSON: "path" holds the display text (U+FFFD for bytes that are not UTF-8),
// and a name that is not valid UTF-8 also gets "pathHex", the hex of its exact
// bytes, so scripts can still address the file. Output is always valid UTF-8.
#include "app/src/logic/cache/hidden_groups.h"
#include "app/src/logic/grouping/folder_groups.h"
#include "app/src/logic/removal/folder_removal.h"
#include "app/src/logic/scan/models.h"
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/review/review_check.h"

#include <string>

// "1 file", "2 files": a count and its noun (given in the singular, plural
// with an s).
std::string counted(std::int64_t n, const char* noun);

// With `hidden` (--show-hidden): a group marked "Not duplicates" says so
// after its header ("hidden") and in JSON ("hidden": true); a hidden member
// ends its line with "(hidden)" and carries "hidden": true.
std::string groupAsText(const DuplicateGroup& group, const HiddenMarks& hidden = {});
std::string groupAsJson(const DuplicateGroup& group, const HiddenMarks& hidden = {});
// A folder group: a header with its kind and waste, then each folder with its
// files and size, the kept one marked "*". JSON: {"folderGroup": {"kind":
// "identical"|"containedIn", "wastedBytes", "folders": [{"path", ["pathHex"],
// "files", "size", "isKept"}]}}.
std::string folderGroupAsText(const FolderGroup& group);
std::string folderGroupAsJson(const FolderGroup& group);
std::string statsAsText(const ScanStats& stats);
std::string statsAsJson(const ScanStats& stats);
// One path for a terminal line, escaped as described above.
std::string escapedPath(const QString& path);

// One removal outcome: "trashed: PATH<TAB>to: TRASHED", "deleted: PATH",
// "would trash: PATH", "linked (hard): PATH", "would link (reflink): PATH",
// "skipped (changed since the scan): PATH", "failed (REASON): PATH". A tab
// never occurs in an escaped path.
std::string removalAsText(const RemovalOutcome& outcome, RemovalMethod method, bool dryRun);
// {"path", ["pathHex",] "action": "trash"|"delete"|"link-hard"|"link-symbolic"|"link-reflink",
//  "dryRun", "status", ["reason"], ["target", ["targetHex"]], ["trashedTo", ["trashedToHex"]]};
// a link's status is "linked" and its target the original it now links to.
std::string removalAsJson(const RemovalOutcome& outcome, RemovalMethod method, bool dryRun);

// A member of a review report that is not acted on because it differs from
// the report: "skipped (vanished since the report): PATH", and as JSON
// status "changedSinceReport" with the reason "vanished", "changed" or
// "replaced"; or because it lies outside the report's folders: "skipped
// (outside the report's folders): PATH", as JSON status
// "outsideReportFolders".
std::string memberChangeAsText(const QString& path, MemberChange change);
std::string memberChangeAsJson(const QString& path, MemberChange change, RemovalMethod method, bool dryRun);

// An emptied folder after its files: "removed folder: PATH", "would remove
// folder: PATH", "kept folder (REASON): PATH"; as JSON {"folder", ["folderHex"],
// "dryRun", "status": "removed"|"kept", ["reason"]}.
std::string folderOutcomeAsText(const FolderOutcome& outcome, bool dryRun);
std::string folderOutcomeAsJson(const FolderOutcome& outcome, bool dryRun);

struct RemovalTally {
  std::int64_t removed = 0;
  std::int64_t skipped = 0;
  std::int64_t failed = 0;

  void add(const RemovalOutcome& outcome);
};
std::string removalSummaryAsText(const RemovalTally& tally, RemovalMethod method, bool dryRun);
std::string removalSummaryAsJson(const RemovalTally& tally, RemovalMethod method, bool dryRun);
