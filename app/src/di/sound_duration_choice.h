#pragma once
// The sound mode's duration rule as the options hold it: auto, ignore, or a
// custom span of whole seconds. Plain immutable value; any thread.
#include "app/src/logic/models.h"

#include <QString>

#include <chrono>
#include <optional>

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

// "auto", "ignore" or the custom seconds in decimal.
QString soundDurationText(const SoundDurationChoice& choice);
// "ignore" gives ignore, a decimal integer N custom N seconds, anything else auto.
SoundDurationChoice parseSoundDuration(const std::optional<QString>& text);
