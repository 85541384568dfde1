/*
 * Turns a grey thumbnail into a 63-bit hash: hashOfThumbnail runs dct2d, keeps the 8x8
 * low-frequency corner without its first entry, and compares each coefficient with their median.
 */
#include "app/src/logic/media/image_hash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kGrid = 32;

struct CosineTable {
  std::array<double, kGrid * kGrid> t{};  // t[u * 32 + x] = cos(u (2x + 1) pi / 64)
  CosineTable() {
    for (int u = 0; u < kGrid; ++u) {
      for (int x = 0; x < kGrid; ++x) t[u * kGrid + x] = std::cos(u * (2.0 * x + 1.0) * std::numbers::pi / 64.0);
    }
  }
};

// sqrt(1/32) for the constant row and sqrt(2/32) = 0.25 for the others, which makes the transform
// orthonormal.
double scaleOf(int k) { return k == 0 ? 1.0 / std::sqrt(32.0) : 0.25; }

}  // namespace

Matrix32 dct2d(const Matrix32& m) {
  // Built on the first call only; C++ makes concurrent first callers wait until it is complete.
  static const CosineTable table;
  const auto& t = table.t;
  Matrix32 rows{};
  for (int y = 0; y < kGrid; ++y) {
    for (int v = 0; v < kGrid; ++v) {
      double sum = 0;
      for (int x = 0; x < kGrid; ++x) sum += m[y * kGrid + x] * t[v * kGrid + x];
      rows[y * kGrid + v] = scaleOf(v) * sum;
    }
  }
  Matrix32 out{};
  for (int u = 0; u < kGrid; ++u) {
    for (int v = 0; v < kGrid; ++v) {
      double sum = 0;
      for (int y = 0; y < kGrid; ++y) sum += rows[y * kGrid + v] * t[u * kGrid + y];
      out[u * kGrid + v] = scaleOf(u) * sum;
    }
  }
  return out;
}

std::uint64_t hashOfThumbnail(const Matrix32& grey) {
  const Matrix32 c = dct2d(grey);
  std::array<double, 63> low{};
  std::size_t n = 0;
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      if (u != 0 || v != 0) low[n++] = c[u * kGrid + v];
    }
  }
  std::array<double, 63> sorted = low;
  std::sort(sorted.begin(), sorted.end());
  // The middle of 63 sorted values: at most 31 lie above it, so at most 31 bits get set.
  const double median = sorted[31];
  std::uint64_t hash = 0;
  for (int k = 0; k < 63; ++k) {
    if (low[k] > median) hash |= std::uint64_t{1} << k;  // false for NaN
  }
  return hash;
}

int hammingForSimilarityPercent(int percent) {
  const int p = std::clamp(percent, 0, 100);
  // Integer division rounds down: 90 percent gives 630 / 100 = 6 bits, 100 gives 0.
  return (100 - p) * 63 / 100;
}
