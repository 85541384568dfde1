#pragma once
// The user's scan options, one controller per option. Each takes its first
// value from the settings store when it is built (the state container builds
// it on first read), and every change replaces the value, notifies observers
// through changed() at once, and writes the setting back.
//
// Thread rules: interface thread only. The settings store must outlive the
// controllers (the state container supplies it first).
#include "app/src/logic/models.h"
#include "core/src/services/settings.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// The keys that belong to no single mode; each mode's own keys, defaults and
// ranges are in its file under app/src/logic/modes/.
namespace settings_keys {
inline constexpr char roots[] = "roots";
inline constexpr char mode[] = "mode";
inline constexpr char matchDefaultsReset[] = "defaults.matchV2";
}  // namespace settings_keys

// Once per settings file: an earlier version's similarity and threshold are
// replaced by their defaults and the flag is set, so the user's later choices
// persist. The store's map changes at once; the writes are not awaited.
void resetMatchDefaultsIfNeeded(SettingsService& settings);

class OptionController : public QObject {
  Q_OBJECT
 public:
  explicit OptionController(SettingsService& settings) : settings_(settings) {}

 Q_SIGNALS:
  void changed();

 protected:
  SettingsService& settings_;
};

// The value and the notification shared by every option.
template <class T>
class ValueOptionController : public OptionController {
 public:
  const T& value() const { return value_; }

 protected:
  ValueOptionController(SettingsService& settings, T first) : OptionController(settings), value_(std::move(first)) {}
  void replace(T value) {
    value_ = std::move(value);
    Q_EMIT changed();
  }

 private:
  T value_;
};

// The folders to scan, in the order they were added.
class FoldersController final : public ValueOptionController<QStringList> {
 public:
  explicit FoldersController(SettingsService& settings);
  // Appends `path` unless a listed folder equals it without regard to case.
  void add(const QString& path);
  // Drops the first folder equal to `path` (case matters) and saves anyway.
  void remove(const QString& path);
  // Stores the list as the text of a JSON array; the write is not awaited.
  void save();
};

class ScanModeController final : public ValueOptionController<ScanMode> {
 public:
  explicit ScanModeController(SettingsService& settings);
  SettingsWrite set(ScanMode mode);
};

// An integer option as its mode describes it (key, default, range).
class IntOptionController : public ValueOptionController<std::int64_t> {
 public:
  SettingsWrite set(std::int64_t value);

 protected:
  // `resetsMatchDefaults`: reading the first value runs resetMatchDefaultsIfNeeded.
  IntOptionController(SettingsService& settings, const IntSetting& setting, bool resetsMatchDefaults = false);

 private:
  const IntSetting& setting_;
};

// Minimum file size of the exact mode, bytes.
class MinSizeController final : public IntOptionController {
 public:
  explicit MinSizeController(SettingsService& settings);
};

// Minimum file size of the images mode, bytes.
class ImageMinSizeController final : public IntOptionController {
 public:
  explicit ImageMinSizeController(SettingsService& settings);
};

// Similarity percent of the images mode.
class ImageSimilarityPercentController final : public IntOptionController {
 public:
  explicit ImageSimilarityPercentController(SettingsService& settings);
};

// Fuzzy tag similarity percent; read as stored, set within its range.
class MusicFuzzyPercentController final : public IntOptionController {
 public:
  explicit MusicFuzzyPercentController(SettingsService& settings);
};

// Similarity threshold percent of the sound mode.
class SoundThresholdController final : public IntOptionController {
 public:
  explicit SoundThresholdController(SettingsService& settings);
};

class MusicFieldsController final : public ValueOptionController<AudioMatchFields> {
 public:
  explicit MusicFieldsController(SettingsService& settings);
  SettingsWrite set(AudioMatchFields fields);
};

class MusicFuzzyController final : public ValueOptionController<bool> {
 public:
  explicit MusicFuzzyController(SettingsService& settings);
  SettingsWrite set(bool fuzzy);
};

// Duration tolerance of the music mode; nothing means durations are not compared.
class MusicToleranceController final : public ValueOptionController<std::optional<std::chrono::seconds>> {
 public:
  explicit MusicToleranceController(SettingsService& settings);
  SettingsWrite set(std::optional<std::chrono::seconds> tolerance);
};

class SoundDurationController final : public ValueOptionController<SoundDurationChoice> {
 public:
  explicit SoundDurationController(SettingsService& settings);
  SettingsWrite set(const SoundDurationChoice& choice);
};

// An option controller that is built only when first asked for: building a
// percent controller runs the one-time reset of the match defaults, so a scan
// must touch the controllers of its own mode only.
template <class Controller>
class Lazy {
 public:
  explicit Lazy(std::function<Controller&()> get) : get_(std::move(get)) {}
  Controller& operator*() const { return get_(); }
  Controller* operator->() const { return &get_(); }

 private:
  std::function<Controller&()> get_;
};

// The controllers of the four modes' options, as the option widgets and the
// scan start get them (see optionControllersOf in sorvinde_entries.h).
struct OptionControllers {
  Lazy<MinSizeController> exactMinSize;
  Lazy<ImageSimilarityPercentController> imageSimilarity;
  Lazy<ImageMinSizeController> imageMinSize;
  Lazy<MusicFieldsController> musicFields;
  Lazy<MusicFuzzyController> musicFuzzy;
  Lazy<MusicFuzzyPercentController> musicFuzzyPercent;
  Lazy<MusicToleranceController> musicTolerance;
  Lazy<SoundThresholdController> soundThreshold;
  Lazy<SoundDurationController> soundDuration;
};
