#pragma once
// Command-line options of sorvinde-scan, parsed into the scan's request.
#include "app/src/logic/removal/removal_guard.h"
#include "app/src/logic/scan/scan_request.h"

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
  // The folders (the --keep-in ones among them, in command-line order), the
  // mode and its options, the limits, the reference folders and the keep
  // rule. With --from only its --keep-in folders, added to the report's.
  ScanRequest scan;
  int threads = 0;  // 0: chosen from the roots
  bool json = false;
  bool help = false;
  bool version = false;
  // After the scan, remove every group member but its original, or replace
  // each by a link to it (exact mode only).
  std::optional<RemovalMethod> removeCopies;
  bool dryRun = false;
  // Hard and symbolic links may join a copy to an original of another owner,
  // group, mode or access list.
  bool linkDespiteOwner = false;
  // Also find duplicate folders; a removal then acts on whole folders.
  bool folders = false;
  // Also list the groups and members marked "Not duplicates" in the window,
  // marked as hidden; they are still never acted on.
  bool showHidden = false;
  // The scan cache: off, or another database than the default one. The
  // list of hidden groups lives in the same file and is read either way.
  bool noCache = false;
  std::optional<QString> cacheFile;
  // Empty the cache first; alone, without folders, only that.
  bool clearCache = false;
  // After the scan, write the review report here.
  std::optional<QString> saveTo;
  // Instead of scanning, act on the review report here: its ticked files,
  // or without ticks every copy but each group's original; never on a file
  // in the report's reference folders or in the --keep-in ones.
  std::optional<QString> fromReport;
};

// Parses argv[1..]; on a usage error gives nothing and sets `error`.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error);

// The usage text, with each mode's ranges and defaults.
std::string cliUsage();

// What --version prints: "sorvinde-scan VERSION" and a newline.
std::string cliVersion();
