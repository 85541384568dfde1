#pragma once
// The shape of one option of a scan mode: where the settings file keeps it,
// what it is before the user chooses, and which values the user can choose.
// The four mode files (exact_mode.h, image_mode.h, music_mode.h,
// sound_mode.h) describe their options with these; the option controllers,
// the option widgets and the command line read those descriptions. Plain
// constants; any thread.
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct IntRange {
  std::int64_t min = 0;
  std::int64_t max = 0;

  constexpr std::int64_t clamp(std::int64_t value) const { return std::clamp(value, min, max); }
  constexpr bool contains(std::int64_t value) const { return value >= min && value <= max; }
};

// An integer option, stored as an integer.
struct IntSetting {
  using Value = std::int64_t;
  const char* key;
  std::int64_t defaultValue;
  // The values the user can choose; none when any value goes. A new value is
  // clamped into it.
  std::optional<IntRange> range;
  // Whether a stored value is clamped into `range` when it is read too (a
  // value saved by hand may lie outside).
  bool clampWhenRead;

  constexpr std::int64_t valid(std::int64_t value) const { return range ? range->clamp(value) : value; }
  constexpr std::int64_t validStored(std::int64_t value) const { return clampWhenRead ? valid(value) : value; }
};

// An on/off option, stored as a boolean.
struct BoolSetting {
  using Value = bool;
  const char* key;
  bool defaultValue;
};

// A choice (or a number that may be absent), stored as text: `parse` reads
// the stored text, giving the default when it is absent or unreadable, and
// `text` writes a value. Every value can be stored.
template <class T>
struct TextSetting {
  using Value = T;
  const char* key;
  T (*parse)(const std::optional<QString>& stored);
  QString (*text)(T value);
};

// An option's integer as an int field of an options record, without wrapping
// a stored value that is far out of range.
constexpr int narrowToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A value of an enumeration with its name in written text (settings, reports,
// the command line). Each enumeration lists its names once, in a table of
// these beside the values, and every reader and writer goes through it.
template <class E>
struct EnumName {
  E value;
  const char* name;
};

template <class E, std::size_t N>
using EnumNames = std::array<EnumName<E>, N>;

// `value`'s name in `names`; the first entry's when it is not listed.
template <class E, std::size_t N>
constexpr const char* nameOf(const EnumNames<E, N>& names, E value) {
  for (const EnumName<E>& entry : names) {
    if (entry.value == value) return entry.name;
  }
  return names.front().name;
}

// The value named exactly `name` (case matters), or nothing.
template <class E, std::size_t N>
constexpr std::optional<E> valueNamed(const EnumNames<E, N>& names, std::string_view name) {
  for (const EnumName<E>& entry : names) {
    if (name == entry.name) return entry.value;
  }
  return std::nullopt;
}

template <class E, std::size_t N>
std::optional<E> valueNamed(const EnumNames<E, N>& names, const QString& name) {
  for (const EnumName<E>& entry : names) {
    if (name == QLatin1String(entry.name)) return entry.value;
  }
  return std::nullopt;
}
