#pragma once
// The user's scan options, one controller per option. Each takes its first
// value from the settings store when it is built (the state container builds
// it on first read), and every change replaces the value, notifies observers
// through changed() at once, and writes the setting back. The options of the
// modes are one template over their descriptions in logic/modes/.
//
// Thread rules: interface thread only. The settings store must outlive the
// controllers (the state container supplies it first).
#include "app/src/logic/modes/keep_settings.h"
#include "app/src/logic/scan/scan_request.h"
#include "core/src/services/settings.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <type_traits>

// The keys that belong to no single mode; each mode's own keys, defaults and
// ranges are in its file under app/src/logic/modes/.
namespace settings_keys {
inline constexpr char roots[] = "roots";
inline constexpr char mode[] = "mode";
inline constexpr char matchDefaultsReset[] = "defaults.matchV2";
inline constexpr char referenceRoots[] = "roots.reference";
inline constexpr char exclusions[] = "exclusions";
}  // namespace settings_keys

// Once per settings file: an earlier version's similarity and threshold are
// replaced by their defaults and the flag is set, so the user's later choices
// persist. Run once at start-up, before any controller reads the store
// (defineSorvindeEntries does). The store's map changes at once; the writes
// are not awaited.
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

// A list kept like the folder list, as the text of a JSON array under its
// own key; a missing or unreadable entry is an empty list.
class StoredListController : public ValueOptionController<QStringList> {
 public:
  StoredListController(SettingsService& settings, const char* key);
  // Replaces the list and writes it back; the write is not awaited.
  void set(QStringList list);

 private:
  const char* key_;
};

// The listed folders whose files are never ticked or removed. A folder no
// longer in the folder list is left out of scans (see scanRequestFromControllers).
class ReferenceFoldersController final : public StoredListController {
 public:
  explicit ReferenceFoldersController(SettingsService& settings);
  bool isReference(const QString& folder) const;
  void mark(const QString& folder, bool reference);
};

// The exclusion patterns, in the order they were added, without repeats.
class ExclusionsController final : public StoredListController {
 public:
  explicit ExclusionsController(SettingsService& settings);
  // Adds `pattern` (surrounding spaces dropped); false when it is empty or
  // already listed.
  bool add(const QString& pattern);
  void remove(const QString& pattern);
};

class ScanModeController final : public ValueOptionController<ScanMode> {
 public:
  explicit ScanModeController(SettingsService& settings);
  SettingsWrite set(ScanMode mode);
};

// How each kind of setting is read from and written to the store.
std::int64_t readSetting(const SettingsService& settings, const IntSetting& setting);
SettingsWrite writeSetting(SettingsService& settings, const IntSetting& setting, std::int64_t value);
bool readSetting(const SettingsService& settings, const BoolSetting& setting);
SettingsWrite writeSetting(SettingsService& settings, const BoolSetting& setting, bool value);
template <class T>
T readSetting(const SettingsService& settings, const TextSetting<T>& setting) {
  return setting.parse(settings.getString(QString::fromLatin1(setting.key)));
}
template <class T>
SettingsWrite writeSetting(SettingsService& settings, const TextSetting<T>& setting, const T& value) {
  return settings.setString(QString::fromLatin1(setting.key), setting.text(value));
}

// One option of a mode, as its mode file describes it: the first value is
// read from the store, a new value is made valid (integers clamped where the
// option says so), put in place and written back.
template <const auto& setting>
class SettingController final
    : public ValueOptionController<typename std::remove_cvref_t<decltype(setting)>::Value> {
  using Value = typename std::remove_cvref_t<decltype(setting)>::Value;

 public:
  explicit SettingController(SettingsService& settings)
      : ValueOptionController<Value>(settings, readSetting(settings, setting)) {}

  SettingsWrite set(Value value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(setting)>, IntSetting>) value = setting.valid(value);
    this->replace(std::move(value));
    return writeSetting(this->settings_, setting, this->value());
  }
};

using ExactMinSizeController = SettingController<exact_mode::minSize>;
using ImageMinSizeController = SettingController<image_mode::minSize>;
using ImageSimilarityPercentController = SettingController<image_mode::similarity>;
using MusicFieldsController = SettingController<music_mode::fields>;
using MusicFuzzyController = SettingController<music_mode::fuzzy>;
// Read as stored, set within its range.
using MusicFuzzyPercentController = SettingController<music_mode::fuzzyPercent>;
// Nothing means durations are not compared.
using MusicToleranceController = SettingController<music_mode::tolerance>;
using SoundThresholdController = SettingController<sound_mode::threshold>;
using SoundDurationController = SettingController<sound_mode::duration>;
using VideoSimilarityController = SettingController<video_mode::similarity>;
using VideoMinSizeController = SettingController<video_mode::minSize>;
// Percent of the longer duration; nothing means durations are not compared.
using VideoDurationToleranceController = SettingController<video_mode::durationTolerance>;
using KeepRuleController = SettingController<keep_settings::rule>;
using MaxSizeController = SettingController<keep_settings::maxSize>;

// The controllers of the modes' options, as the option widgets and the
// scan start get them (see optionControllersOf in sorvinde_entries.h).
struct OptionControllers {
  ExactMinSizeController& exactMinSize;
  ImageSimilarityPercentController& imageSimilarity;
  ImageMinSizeController& imageMinSize;
  MusicFieldsController& musicFields;
  MusicFuzzyController& musicFuzzy;
  MusicFuzzyPercentController& musicFuzzyPercent;
  MusicToleranceController& musicTolerance;
  SoundThresholdController& soundThreshold;
  SoundDurationController& soundDuration;
  VideoSimilarityController& videoSimilarity;
  VideoMinSizeController& videoMinSize;
  VideoDurationToleranceController& videoDurationTolerance;
  // Every mode's.
  MaxSizeController& maxSize;
  ExclusionsController& exclusions;
  ReferenceFoldersController& referenceFolders;
  KeepRuleController& keepRule;
};

// The request of a scan of `roots` in `mode`, from the option controllers
// (read, not observed: later changes affect only the next scan): that
// mode's options, the exclusions and largest size, the reference folders
// among `roots`, and the keep rule.
ScanRequest scanRequestFromControllers(const QStringList& roots, ScanMode mode, const OptionControllers& options);
