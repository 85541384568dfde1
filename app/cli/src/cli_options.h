#pragma once
// Command-line options of sorvinde-scan, parsed into the scan's options record.
#include "app/src/logic/removal/keep_policy.h"
#include "app/src/logic/scan/models.h"
#include "app/src/logic/removal/removal_guard.h"

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
  ScanOptions scan;
  int threads = 0;  // 0: chosen from the roots
  bool json = false;
  bool help = false;
  // After the scan, remove every group member but its original, or replace
  // each by a link to it (exact mode only).
  std::optional<RemovalMethod> removeCopies;
  bool dryRun = false;
  // Also find duplicate folders; a removal then acts on whole folders.
  bool folders = false;
  // Which member is each group's original; the --keep-in folders (also among
  // the scan's roots) are never removed.
  KeepRule keep = KeepRule::oldest;
  QStringList referenceFolders;
  // The scan cache: off, or another database than the default one.
  bool noCache = false;
  std::optional<QString> cacheFile;
  // Empty the cache first; alone, without folders, only that.
  bool clearCache = false;
  // After the scan, write the review report here.
  std::optional<QString> saveTo;
  // Instead of scanning, act on the review report here: its ticked files,
  // or without ticks every copy but each group's original.
  std::optional<QString> fromReport;
};

// Parses argv[1..]; on a usage error gives nothing and sets `error`.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error);

// The usage text, with each mode's ranges and defaults.
std::string cliUsage();
