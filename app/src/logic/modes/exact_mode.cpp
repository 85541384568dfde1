/*
 * Packs the folders and minimum size into the exact scan's options, both unchanged.
 */
#include "app/src/logic/modes/exact_mode.h"

#include "app/src/logic/scan/models.h"

namespace exact_mode {

ExactScanOptions scanOptions(const QStringList& roots, std::int64_t minSizeBytes) {
  return ExactScanOptions{roots, minSizeBytes};
}

}  // namespace exact_mode
