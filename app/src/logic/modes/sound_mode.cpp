/*
 * Builds sound duration choices, converts them to and from stored text and packs them into a
 * scan's options. A choice pairs a mode with a duration that only custom fills in, and the text is
 * either a mode's name or a bare number of seconds.
 */
#include "app/src/logic/modes/sound_mode.h"

#include "app/src/logic/scan/models.h"
#include "app/src/logic/modes/decimal_text.h"

// The static is built once, on first use, so the reference stays valid for later callers.
const SoundDurationChoice& SoundDurationChoice::autoChoice() {
  static const SoundDurationChoice choice{SoundDurationMode::autoMode, std::nullopt};
  return choice;
}

const SoundDurationChoice& SoundDurationChoice::ignoreChoice() {
  static const SoundDurationChoice choice{SoundDurationMode::ignore, std::nullopt};
  return choice;
}

SoundDurationChoice SoundDurationChoice::custom(std::chrono::seconds duration) {
  return SoundDurationChoice{SoundDurationMode::custom, duration};
}

namespace sound_mode {

QString durationText(SoundDurationChoice choice) {
  if (choice.mode == SoundDurationMode::custom) {
    // A custom choice without a duration is written as "0" and reads back as custom with zero
    // seconds.
    return QString::number(choice.duration.value_or(std::chrono::seconds(0)).count());
  }
  return QString::fromLatin1(nameOf(durationModeNames, choice.mode));
}

SoundDurationChoice parseDuration(const std::optional<QString>& text) {
  if (!text) return SoundDurationChoice::autoChoice();
  // Only ignore needs a match by name. The automatic mode's name is no number, so it reaches the
  // last line along with unreadable text.
  if (valueNamed(durationModeNames, *text) == SoundDurationMode::ignore) return SoundDurationChoice::ignoreChoice();
  if (const std::optional<std::int64_t> seconds = parseDecimal(*text))
    return SoundDurationChoice::custom(std::chrono::seconds(*seconds));
  return SoundDurationChoice::autoChoice();
}

const std::array<SoundDurationChoice, 5>& durationChoices() {
  using std::chrono::seconds;
  static const std::array<SoundDurationChoice, 5> choices{
      SoundDurationChoice::autoChoice(), SoundDurationChoice::ignoreChoice(), SoundDurationChoice::custom(seconds(2)),
      SoundDurationChoice::custom(seconds(5)), SoundDurationChoice::custom(seconds(10))};
  return choices;
}

SoundScanOptions scanOptions(const QStringList& roots, std::int64_t thresholdPercent,
                             const SoundDurationChoice& duration) {
  // The record's duration cannot be absent, so zero stands in and the mode tells whether it
  // counts.
  return SoundScanOptions{roots, narrowToInt(thresholdPercent), duration.mode,
                          Milliseconds(duration.duration.value_or(std::chrono::seconds(0))), minSeconds};
}

}  // namespace sound_mode
