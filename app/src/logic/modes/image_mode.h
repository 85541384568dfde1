#pragma once
// The images mode (look-alike pictures): its options with their settings
// keys, defaults and ranges, and the conversion of the user's similarity
// percent into the engine's Hamming distance. The engine is
// engines/image_engine.h, the fingerprint image_hash.h.
// Constants and pure functions; any thread.
#include "app/src/logic/modes/mode_setting.h"

#include <QStringList>

#include <array>
#include <cstdint>

struct ImageScanOptions;

namespace image_mode {

// How alike two pictures must be, in percent; the slider moves by `similarityStep`.
inline constexpr IntSetting similarity{"mode.images.similarity", 95, IntRange{80, 100}, true};
inline constexpr int similarityStep = 1;
// Files smaller than this many bytes are ignored; any size may be stored.
inline constexpr IntSetting minSize{"mode.images.minSize", 10240, std::nullopt, false};
// The minimum sizes the window offers, in bytes.
inline constexpr std::array<std::int64_t, 4> minSizeChoices{0, 10240, 102400, 1048576};
// Pictures narrower or lower than this many pixels take no part: their
// thumbnails hold too little to compare.
inline constexpr int minDimension = 64;

// The largest Hamming distance between two image hashes that still counts
// as similar at `percent` (hammingForSimilarityPercent).
int maxDistanceFor(std::int64_t percent);

ImageScanOptions scanOptions(const QStringList& roots, std::int64_t similarityPercent, std::int64_t minSizeBytes);

}  // namespace image_mode
