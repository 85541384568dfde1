#pragma once
// The music mode (songs whose tags match): its options with their settings
// keys, defaults, ranges and texts in the settings file, and the options
// record built from them. The engine is engines/audio_engine.h, the tag
// matching audio_match.h. Constants and pure functions; any thread.
#include "app/src/logic/modes/mode_setting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// Which tags must match: artist and title together, or the title alone.
enum class AudioMatchFields { titleArtist, title };

struct AudioScanOptions;

namespace music_mode {

// The names of the settings file and the review report, and those of the
// command line.
inline constexpr EnumNames<AudioMatchFields, 2> fieldsNames{
    {{AudioMatchFields::titleArtist, "titleArtist"}, {AudioMatchFields::title, "title"}}};
inline constexpr EnumNames<AudioMatchFields, 2> fieldsCommandLineNames{
    {{AudioMatchFields::titleArtist, "title-artist"}, {AudioMatchFields::title, "title"}}};

// The settings file's texts: exactly "title" reads as title, anything else
// as titleArtist.
QString fieldsText(AudioMatchFields fields);
AudioMatchFields parseFields(const std::optional<QString>& text);
// Tolerances as the decimal number of seconds or "null"; none, "null" or
// text that is no whole number reads as none.
QString toleranceText(std::optional<std::chrono::seconds> tolerance);
std::optional<std::chrono::seconds> parseTolerance(const std::optional<QString>& text);

// Which tags must match.
inline constexpr TextSetting<AudioMatchFields> fields{"mode.music.fields", &parseFields, &fieldsText};
inline constexpr AudioMatchFields defaultFields = AudioMatchFields::titleArtist;
inline constexpr std::array<AudioMatchFields, 2> fieldsChoices{AudioMatchFields::titleArtist, AudioMatchFields::title};

// Whether near names match too.
inline constexpr bool defaultFuzzy = false;
inline constexpr BoolSetting fuzzy{"mode.music.fuzzy", defaultFuzzy};
// How alike near names must be, in percent. A stored value is used as it is;
// the slider moves by `fuzzyPercentStep`.
inline constexpr IntSetting fuzzyPercent{"mode.music.fuzzyPercent", 80, IntRange{50, 100}, false};
inline constexpr int fuzzyPercentStep = 5;

// How far two durations may lie apart, in whole seconds; none leaves
// durations out.
inline constexpr TextSetting<std::optional<std::chrono::seconds>> tolerance{"mode.music.tolerance", &parseTolerance,
                                                                            &toleranceText};
inline constexpr std::optional<std::chrono::seconds> defaultTolerance = std::nullopt;
inline constexpr std::array<std::optional<std::chrono::seconds>, 4> toleranceChoices{
    std::nullopt, std::chrono::seconds(2), std::chrono::seconds(5), std::chrono::seconds(10)};
// The tolerances the command line takes, in seconds: up to a day.
inline constexpr IntRange toleranceSecondsRange{0, 86400};

AudioScanOptions scanOptions(const QStringList& roots, AudioMatchFields fields, bool fuzzy,
                             std::int64_t fuzzyPercent, std::optional<std::chrono::seconds> tolerance);

}  // namespace music_mode
