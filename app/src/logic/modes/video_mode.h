#pragma once
// The videos mode (clips that look alike): its options with their settings
// keys, defaults, ranges and texts in the settings file, the duration rule,
// the extensions it reads and the options record built from them. The engine
// is engines/video_engine.h, the sampling and comparison media/video_*.h.
// Constants and pure functions; any thread.
#include "app/src/logic/modes/mode_setting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

struct VideoScanOptions;

namespace video_mode {

// How alike two videos' sampled frames must be, in percent; the slider moves
// by `similarityStep`.
inline constexpr IntSetting similarity{"mode.videos.similarity", 90, IntRange{70, 100}, true};
inline constexpr int similarityStep = 1;
// Files smaller than this many bytes are ignored; any size may be stored.
inline constexpr IntSetting minSize{"mode.videos.minSize", 1048576, std::nullopt, false};
inline constexpr std::array<std::int64_t, 4> minSizeChoices{0, 1048576, 10485760, 104857600};

// How far two durations may differ, in percent of the longer one; none
// leaves durations out ("ignore"). Stored as the decimal percent or "ignore";
// anything unreadable reads as the default.
QString durationToleranceText(std::optional<int> percent);
std::optional<int> parseDurationTolerance(const std::optional<QString>& text);
inline constexpr TextSetting<std::optional<int>> durationTolerance{"mode.videos.durationTolerance",
                                                                   &parseDurationTolerance, &durationToleranceText};
inline constexpr std::optional<int> defaultDurationTolerance = 10;
inline constexpr std::array<std::optional<int>, 4> durationToleranceChoices{5, 10, 20, std::nullopt};
// The tolerances the command line takes, in percent.
inline constexpr IntRange durationTolerancePercentRange{0, 100};

// The file name endings read as videos (lower case, with the dot).
const QStringList& extensions();

// The largest Hamming distance between two frames' hashes that still counts
// as the same picture at `percent` (the images mode's scale).
int frameDistanceFor(std::int64_t percent);

VideoScanOptions scanOptions(const QStringList& roots, std::int64_t similarityPercent, std::int64_t minSizeBytes,
                             std::optional<int> durationTolerancePercent);

}  // namespace video_mode
