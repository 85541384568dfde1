// The comparison of two sound fingerprints; the building of one (FFTW) is
// in sound_features.cpp, a part of the media readers.
#include "app/src/logic/media/sound_features.h"

#include <algorithm>
#include <cmath>

// Scores two fingerprints by the angle between them and, separately, tells whether two durations
// are close enough; both are plain functions without shared state.
double soundCosineSimilarity(std::span<const double> a, std::span<const double> b) {
  if (a.size() != b.size()) return 0.0;
  double dot = 0.0, sumA = 0.0, sumB = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    dot += a[i] * b[i];
    sumA += a[i] * a[i];
    sumB += b[i] * b[i];
  }
  // These are squared lengths. The test keeps the division away from zero and also catches two
  // empty vectors.
  if (sumA <= 1e-12 || sumB <= 1e-12) return 0.0;
  return dot / (std::sqrt(sumA) * std::sqrt(sumB));
}

bool soundDurationMatches(std::optional<Milliseconds> a, std::optional<Milliseconds> b, SoundDurationMode mode,
                          std::optional<Milliseconds> customTolerance) {
  if (!a || !b) return true;
  const Milliseconds difference = *a > *b ? *a - *b : *b - *a;
  switch (mode) {
    case SoundDurationMode::autoMode: {
      const std::int64_t longer = std::max(a->count(), b->count());
      // For 100 s the allowance is 5 s; for 40 s the 5 % would be 2 s, so the 3 s floor applies.
      // The two meet at 60 s.
      const Milliseconds allowance{std::max<std::int64_t>(std::llround(0.05 * static_cast<double>(longer)), 3000)};
      return difference <= allowance;
    }
    case SoundDurationMode::ignore:
      return true;
    case SoundDurationMode::custom:
      return difference <= customTolerance.value_or(Milliseconds{5000});
  }
  return true;
}
