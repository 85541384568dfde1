#include "app/src/logic/image_hash.h"

#include <algorithm>

int hammingForSimilarityPercent(int percent) {
  const int p = std::clamp(percent, 0, 100);
  return (100 - p) * 63 / 100;
}
