/*
 * Converts the videos mode's settings between stored text and the values a scan takes: the
 * duration tolerance is written and read back here, and percentages are narrowed from 64 bits to
 * int.
 */
#include "app/src/logic/modes/video_mode.h"

#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/modes/decimal_text.h"
#include "app/src/logic/scan/models.h"

namespace video_mode {

QString durationToleranceText(std::optional<int> percent) {
  return percent ? QString::number(*percent) : QStringLiteral("ignore");
}

std::optional<int> parseDurationTolerance(const std::optional<QString>& text) {
  if (!text) return defaultDurationTolerance;
  if (*text == QLatin1String("ignore")) return std::nullopt;
  const std::optional<std::int64_t> percent = parseDecimal(*text);
  // The range is checked on the 64-bit value before the cast: "250" parses but lies outside 0 to
  // 100, so it reads as 10, just as text that is no number does.
  if (!percent || !durationTolerancePercentRange.contains(*percent)) return defaultDurationTolerance;
  return static_cast<int>(*percent);
}

const QStringList& extensions() {
  // Containers FFmpeg's demuxers read that people keep videos in; playlists,
  // image sequences and raw streams are left out on purpose.
  static const QStringList list = {".mp4", ".m4v", ".mov", ".mkv",  ".webm", ".avi", ".wmv",
                                   ".mpg", ".mpeg", ".m2ts", ".mts", ".3gp", ".ogv", ".flv"};
  return list;
}

int frameDistanceFor(std::int64_t percent) { return hammingForSimilarityPercent(narrowToInt(percent)); }

VideoScanOptions scanOptions(const QStringList& roots, std::int64_t similarityPercent, std::int64_t minSizeBytes,
                             std::optional<int> durationTolerancePercent) {
  // Only the similarity goes through its setting's valid(); the size and the tolerance are passed
  // on as given.
  return VideoScanOptions{roots, narrowToInt(similarity.valid(similarityPercent)), minSizeBytes,
                          durationTolerancePercent};
}

}  // namespace video_mode
