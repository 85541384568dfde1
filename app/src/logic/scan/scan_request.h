#pragma once
// Everything one scan is, from the request to the review: the folders, the
// mode with its options, what the walk leaves out (exclusion patterns, the
// largest size), the reference folders and the keep rule. The command line's
// parser and the window's option controllers each make one; the after-scan
// step (pipeline/scan_results.h) finishes a scan by it; a review report
// stores it whole, so a reopened review and `sorvinde-scan --from` keep the
// reference folders and the rule of the scan that found the groups.
//
// Plain value; any thread.
#include "app/src/logic/modes/keep_settings.h"
#include "app/src/logic/scan/models.h"

#include <QStringList>

struct ScanRequest {
  // What the engine is given: the roots, the mode and its options, the limits.
  ScanOptions options;
  // Folders whose files are kept first and never removed or linked: among
  // the roots as the user gave them.
  QStringList referenceFolders;
  // Which member of each group is its original.
  KeepRule keepRule = KeepRule::oldest;

  const QStringList& roots() const { return rootsOf(options); }
  ScanMode mode() const { return modeOf(options); }
  const ScanLimits& limits() const { return limitsOf(options); }
};
