#pragma once
// The sound mode (audio that sounds alike): its options with their settings
// keys, defaults, ranges and texts in the settings file, the duration rule
// the window and the command line hold, and the options record built from
// them. The engine is engines/sound_engine.h, the fingerprint
// sound_features.h. Constants, values and pure functions; any thread.
#include "app/src/logic/modes/mode_setting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// How two durations are compared: auto (5 % plus 3 s), not at all, or
// within a custom span.
enum class SoundDurationMode { autoMode, ignore, custom };

// The duration rule as the options hold it: auto, ignore, or a custom span
// of whole seconds. Plain immutable value.
struct SoundDurationChoice {
  SoundDurationMode mode = SoundDurationMode::autoMode;
  // Present only for custom.
  std::optional<std::chrono::seconds> duration;

  static const SoundDurationChoice& autoChoice();
  static const SoundDurationChoice& ignoreChoice();
  static SoundDurationChoice custom(std::chrono::seconds duration);

  // Same mode and duration: a drop-down finds the current choice among fresh items.
  friend bool operator==(const SoundDurationChoice&, const SoundDurationChoice&) = default;
};

struct SoundScanOptions;

namespace sound_mode {

// The rules' names in the settings file, the review report and on the
// command line (which takes a number of seconds for custom).
inline constexpr EnumNames<SoundDurationMode, 3> durationModeNames{{{SoundDurationMode::autoMode, "auto"},
                                                                    {SoundDurationMode::ignore, "ignore"},
                                                                    {SoundDurationMode::custom, "custom"}}};

// "auto", "ignore" or the custom seconds in decimal.
QString durationText(SoundDurationChoice choice);
// "ignore" gives ignore, a decimal integer N custom N seconds, anything else auto.
SoundDurationChoice parseDuration(const std::optional<QString>& text);

// How alike two sounds must be, in percent; the slider moves by `thresholdStep`.
inline constexpr IntSetting threshold{"mode.sound.threshold", 95, IntRange{50, 100}, true};
inline constexpr int thresholdStep = 5;

// The duration rule; auto until the user picks another.
inline constexpr TextSetting<SoundDurationChoice> duration{"mode.sound.duration", &parseDuration, &durationText};
inline constexpr SoundDurationMode defaultDurationMode = SoundDurationMode::autoMode;
// The rules the window offers: auto, ignore, and 2, 5 and 10 seconds.
const std::array<SoundDurationChoice, 5>& durationChoices();
// The custom spans the command line takes, in seconds: up to a day.
inline constexpr IntRange durationSecondsRange{0, 86400};

// Audio shorter than this many seconds is not fingerprinted.
inline constexpr double minSeconds = 2.0;

SoundScanOptions scanOptions(const QStringList& roots, std::int64_t thresholdPercent,
                             const SoundDurationChoice& duration);

}  // namespace sound_mode
