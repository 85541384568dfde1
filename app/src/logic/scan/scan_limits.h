#pragma once
// What a scan leaves out besides the built-in system and trash folders: the
// user's exclusion patterns and a largest file size. Shared by every mode.
#include <QStringList>

#include <cstdint>

struct ScanLimits {
  // Patterns in lossless path text (see core/src/platform/native_path.h);
  // see ExclusionPatterns for how they match.
  QStringList exclusions;
  std::int64_t maxSize = 0;  // bytes; 0: no limit
};
