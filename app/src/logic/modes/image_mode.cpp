/*
 * Builds the image scan's options, turning the similarity percent into a Hamming distance and
 * adding the fixed minimum dimension.
 */
#include "app/src/logic/modes/image_mode.h"

#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/scan/models.h"

namespace image_mode {

// Narrowing saturates; the slider's range is not applied here.
int maxDistanceFor(std::int64_t percent) { return hammingForSimilarityPercent(narrowToInt(percent)); }

ImageScanOptions scanOptions(const QStringList& roots, std::int64_t similarityPercent, std::int64_t minSizeBytes) {
  return ImageScanOptions{roots, maxDistanceFor(similarityPercent), minSizeBytes, minDimension};
}

}  // namespace image_mode
