#include "app/cli/src/scan_cli.h"

#include "app/cli/src/cli_options.h"
#include "app/cli/src/cli_output.h"
#include "app/src/logic/grouping/folder_groups.h"
#include "app/src/logic/removal/folder_removal.h"
#include "app/src/logic/cache/hidden_group_store.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/pipeline/scan_results.h"
#include "app/src/logic/review/review_check.h"
#include "app/src/logic/review/review_report.h"
#include "app/src/logic/scan/scan_roots.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace {

CancelToken* g_interrupt = nullptr;

extern "C" void onInterrupt(int) {
  // A lock-free atomic store: safe inside a signal handler.
  if (g_interrupt) g_interrupt->cancel();
}

// One status line on a terminal, redrawn at most ten times a second.
class ProgressLine {
 public:
  explicit ProgressLine(bool enabled) : enabled_(enabled) {}
  ~ProgressLine() { clear(); }

  void show(const ScanEvent& event) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::string line;
    if (const auto* e = std::get_if<EnumeratingEvent>(&event)) {
      line = "listing: " + counted(e->directoriesScanned, "folder") + ", " + counted(e->filesFound, "file") + "  " +
             escapedPath(e->folder);
    } else if (const auto* h = std::get_if<HashingEvent>(&event)) {
      line = "reading: " + std::to_string(h->processed) + (h->total ? "/" + std::to_string(*h->total) : "") + "  " +
             escapedPath(h->path);
    } else if (const auto* c = std::get_if<ComparingEvent>(&event)) {
      line = "comparing: " + std::to_string(c->processed) + "/" + std::to_string(c->total);
    } else {
      return;
    }
    if (line.size() > 110) line = line.substr(0, 60) + "..." + line.substr(line.size() - 47);
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    shown_ = true;
  }

  void clear() {
    if (shown_) std::fprintf(stderr, "\r\033[K");
    shown_ = false;
  }

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

// Removes the requested members through the removal guard (never those in
// `referenceFolders`), one line per file and a summary. With a review
// (`report`), its members that differ from it on disk or lie outside its
// folders are skipped before the guard sees them: status checks only, so
// acting starts at once and Ctrl-C stops between two members. False when a
// removal failed.
bool removeMembers(const FileSystem& fs, const CliOptions& cli, const ScanOptions& scanned,
                   const QStringList& referenceFolders, QList<RemovalRequest> requests, const CancelToken& cancel,
                   const ReviewReport* report) {
  const RemovalMethod method = *cli.removeCopies;
  const RemovalGuard guard(fs, memberComparisonFor(scanned),
                           RemovalRules{cli.dryRun, referenceFolders, cli.linkDespiteOwner});
  RemovalTally tally;
  if (report) {
    ReviewFolders folders(fs, report->request.roots());
    for (RemovalRequest& request : requests) {
      QHash<QString, const DuplicateFile*> members;
      for (const DuplicateFile& file : request.group.files) members.insert(file.path, &file);
      QStringList unchanged;
      for (const QString& path : request.paths) {
        if (cancel.isCancelled()) break;
        std::optional<MemberChange> change = memberChange(fs, *members.value(path));
        if (!change && !folders.hold(path)) change = MemberChange::outsideFolders;
        if (!change) {
          unchanged << path;
          continue;
        }
        ++tally.skipped;
        std::cout << (cli.json ? memberChangeAsJson(path, *change, method, cli.dryRun)
                               : memberChangeAsText(path, *change))
                  << "\n";
      }
      request.paths = unchanged;
    }
  }
  guard.run(requests, method, [&](const RemovalOutcome& outcome) {
    tally.add(outcome);
    std::cout << (cli.json ? removalAsJson(outcome, method, cli.dryRun) : removalAsText(outcome, method, cli.dryRun))
              << "\n";
  }, &cancel);
  std::cout << (cli.json ? removalSummaryAsJson(tally, method, cli.dryRun) + "\n"
                         : removalSummaryAsText(tally, method, cli.dryRun));
  std::cout.flush();
  return tally.failed == 0;
}

// --folders with a removal: every file below the folders to remove goes
// through removeMembers, then the folders it emptied go. False when a
// file's removal failed; a folder kept because it is not empty is no failure.
bool removeFolders(const FileSystem& fs, const CliOptions& cli, const FolderTree& tree,
                   const QList<DuplicateGroup>& fileGroups, const QList<FolderGroup>& folderGroups,
                   const CancelToken& cancel) {
  const FolderRemovalPlan plan = planFolderRemoval(tree, fileGroups, foldersToRemove(folderGroups));
  const bool removed = removeMembers(fs, cli, ExactScanOptions(), cli.scan.referenceFolders, plan.requests, cancel,
                                     nullptr);
  if (cancel.isCancelled()) return removed;
  for (const FolderOutcome& outcome : removeEmptiedFolders(fs, plan.folders, cli.dryRun)) {
    std::cout << (cli.json ? folderOutcomeAsJson(outcome, cli.dryRun) : folderOutcomeAsText(outcome, cli.dryRun))
              << "\n";
  }
  std::cout.flush();
  return removed;
}

// Writes the review report of a finished scan; false (and why on standard
// error) when it cannot be written.
bool saveReport(const FileSystem& fs, const QString& path, const ScanRequest& request,
                const QList<DuplicateGroup>& groups) {
  const ReviewReport report{request, QDateTime::currentDateTimeUtc(), groups, {}};
  if (const FsResult<Done> saved = fs.saveDocument(path, reviewReportJson(report)); !saved.ok()) {
    std::cerr << "sorvinde-scan: the report was not saved: " << saved.error.reason.toStdString() << "\n";
    return false;
  }
  return true;
}

void watchInterrupts(CancelToken& cancel) {
  g_interrupt = &cancel;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// --from: acts on a saved review instead of a scan.
int actOnReport(const FileSystem& fs, const CliOptions& cli) {
  const ReviewReportRead read = readReviewReport(fs, *cli.fromReport);
  if (!read.report) {
    std::cerr << "sorvinde-scan: " << escapedPath(*cli.fromReport) << ": " << read.error.toStdString() << "\n";
    return 2;
  }
  CancelToken cancel;
  watchInterrupts(cancel);
  // The scan's own reference folders stay safe; --keep-in adds more.
  const ScanRequest& scanned = read.report->request;
  const QStringList referenceFolders = scanned.referenceFolders + cli.scan.referenceFolders;
  const bool removalFailed =
      !removeMembers(fs, cli, scanned.options, referenceFolders, reviewRequests(*read.report), cancel, &*read.report);
  g_interrupt = nullptr;
  if (cancel.isCancelled()) {
    std::cerr << "sorvinde-scan: cancelled\n";
    return 130;
  }
  return std::cout && !removalFailed ? 0 : 1;
}

}  // namespace

int runScanCli(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<CliOptions> cli = parseCliOptions(args, error);
  if (!cli) {
    std::cerr << "sorvinde-scan: " << error << "\n" << cliUsage();
    return 2;
  }
  if (cli->help || cli->version) {
    std::cout << (cli->help ? cliUsage() : cliVersion());
    return 0;
  }
  // Every file is listed, read and removed through the machine's own file system.
  const FileSystem& fs = localFileSystem();
  if (cli->fromReport) return actOnReport(fs, *cli);
  // A bad root is a usage error before anything is scanned or removed.
  for (const QString& root : cli->scan.roots()) {
    if (const std::optional<RootProblem> problem = checkScanRoot(fs, root).problem) {
      std::cerr << "sorvinde-scan: " << rootProblemText(*problem) << ": "
                << (root.isEmpty() ? std::string("\"\"") : escapedPath(root)) << "\n";
      return 2;
    }
  }
  std::unique_ptr<ScanCache> cache;
  if (!cli->noCache) cache = std::make_unique<ScanCache>(fs, cli->cacheFile.value_or(ScanCache::defaultPath()));
  if (cache && cache->holdsForeignFile()) {
    // Someone else's file: neither used nor touched.
    std::cerr << "sorvinde-scan: " << escapedPath(cache->path())
              << " is not a scan cache of this program; it was left as it is (name another file with --cache, "
                 "or use --no-cache)\n";
    return 2;
  }
  if (cli->clearCache) {
    cache->clear(true);
    if (cli->scan.roots().isEmpty()) return 0;
  }
  // Image readers load as Qt plug-ins, which need an application object.
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  // A bad image is skipped silently like any bad file; the readers' own
  // complaints would only bury the results.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));

  CancelToken cancel;
  watchInterrupts(cancel);

  ProgressLine progress(isatty(STDERR_FILENO) != 0);
  ScanResults results(keepPolicyOf(fs, cli->scan));
  // What the window's "Not duplicates" hid; an unusable file hides nothing.
  const HiddenGroupStore hiddenStore(fs, cli->cacheFile.value_or(ScanCache::defaultPath()));
  if (std::optional<HiddenGroups> hidden = hiddenStore.load()) results.setHidden(cli->scan.mode(), *hidden);
  std::shared_ptr<const FolderTree> listing;
  runScan(fs, cli->scan, results, cancel, [&](const ScanEvent& event) {
    progress.show(event);
    if (const auto* done = std::get_if<CompletedEvent>(&event)) listing = done->listing;
  }, cli->threads, cache.get());
  progress.clear();
  const std::optional<ScanStats>& stats = results.stats();
  if (stats && stats->cacheProblem != ScanCacheProblem::none) {
    // Said once per run; the results are complete either way.
    const std::string file = escapedPath(cache->path());
    std::cerr << "sorvinde-scan: "
              << (stats->cacheProblem == ScanCacheProblem::replaced
                      ? "the scan cache was damaged; it was moved aside to " + escapedPath(cache->movedAsideTo()) +
                            " and started afresh"
                      : "the scan cache " + file +
                            " could not be used (locked, read-only, full or made by a newer version); "
                            "results are complete, but rescans will read everything again")
              << "\n";
  }

  if (results.cancelled()) {
    std::cerr << "sorvinde-scan: cancelled\n";
    return 130;
  }
  if (results.failure()) {
    std::cerr << "sorvinde-scan: " << results.failure()->toStdString() << "\n";
    return 1;
  }
  // Originals by the keep rule, largest waste first, as the window lists them.
  const QList<DuplicateGroup>& found = results.groups();
  if (cli->showHidden) {
    for (const DuplicateGroup& group : results.everyGroup()) {
      const HiddenMarks marks = results.hiddenOf(group);
      std::cout << (cli->json ? groupAsJson(group, marks) + "\n" : groupAsText(group, marks) + "\n");
    }
  } else {
    for (const DuplicateGroup& group : found) {
      std::cout << (cli->json ? groupAsJson(group) + "\n" : groupAsText(group) + "\n");
    }
  }
  // From every group found, hidden ones too: a folder is a copy whether or
  // not a file in it was marked "Not duplicates".
  QList<FolderGroup> folderGroups;
  if (listing) {
    for (const FolderGroup& group : findFolderGroups(*listing, results.everyGroup())) {
      folderGroups.append(withKeptFolder(group, results.policy()));
      std::cout << (cli->json ? folderGroupAsJson(folderGroups.back()) + "\n"
                              : folderGroupAsText(folderGroups.back()) + "\n");
    }
  }
  if (stats) std::cout << (cli->json ? statsAsJson(*stats) + "\n" : statsAsText(*stats));
  std::cout.flush();
  const bool saveFailed = cli->saveTo && !saveReport(fs, *cli->saveTo, cli->scan, found);
  const bool removalFailed =
      cli->removeCopies &&
      !(listing ? removeFolders(fs, *cli, *listing, results.everyGroup(), folderGroups, cancel)
                : removeMembers(fs, *cli, cli->scan.options, cli->scan.referenceFolders,
                                copiesOf(found, results.policy().referenceFolders), cancel, nullptr));
  g_interrupt = nullptr;
  if (cancel.isCancelled()) {
    std::cerr << "sorvinde-scan: cancelled\n";
    return 130;
  }
  return std::cout && !removalFailed && !saveFailed ? 0 : 1;
}
