/*
 * Turns the sound duration rule into the text the settings keep and back again. The two directions
 * match: custom 12 seconds is written as "12" and read back as custom 12, while absent or
 * unrecognised text falls back to auto.
 */
#include "app/src/di/sound_duration_choice.h"

#include "app/src/di/decimal_text.h"

const SoundDurationChoice& SoundDurationChoice::autoChoice() {
  // One shared object built on the first call, so the returned reference stays valid and keeps the
  // same address.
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

QString soundDurationText(const SoundDurationChoice& choice) {
  switch (choice.mode) {
    case SoundDurationMode::autoMode: return QStringLiteral("auto");
    case SoundDurationMode::ignore: return QStringLiteral("ignore");
    // A custom choice that lacks a duration is written as "0", which is the text of zero seconds,
    // not of auto.
    case SoundDurationMode::custom: return QString::number(choice.duration.value_or(std::chrono::seconds(0)).count());
  }
  return QStringLiteral("auto");
}

SoundDurationChoice parseSoundDuration(const std::optional<QString>& text) {
  if (!text) return SoundDurationChoice::autoChoice();
  if (*text == QLatin1String("ignore")) return SoundDurationChoice::ignoreChoice();
  if (const std::optional<std::int64_t> seconds = parseDecimal(*text))
    return SoundDurationChoice::custom(std::chrono::seconds(*seconds));
  return SoundDurationChoice::autoChoice();
}
