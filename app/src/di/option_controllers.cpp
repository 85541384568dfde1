#include "app/src/di/option_controllers.h"

#include "core/src/platform/file_system.h"
#include "core/src/platform/file_uri.h"
#include "core/src/platform/native_path.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

// The array's text elements; anything that is not an array gives none.
QStringList decodeFolderList(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return {};
  // Only the top-level strings matter; deeper values are dropped while parsing.
  const auto topLevelOnly = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
  const nlohmann::json parsed = nlohmann::json::parse(toNativePath(*text), topLevelOnly, /*allow_exceptions=*/false);
  QStringList folders;
  if (!parsed.is_array()) return folders;
  for (const nlohmann::json& element : parsed) {
    if (!element.is_string()) continue;
    const std::string& text = element.get_ref<const std::string&>();
    const std::optional<QString> fromUri = pathFromFileUri(QByteArray::fromStdString(text));
    folders << (fromUri ? *fromUri : pathFromNative(text));
  }
  return folders;
}

QString encodeFolderList(const QStringList& folders) {
  nlohmann::json array = nlohmann::json::array();
  // The file stays UTF-8: a name that is not valid UTF-8 is written as a
  // file:// URI with its bytes percent-encoded. Folders are absolute, so a
  // plain entry never starts with "file:".
  for (const QString& folder : folders) {
    array.push_back(hasEscapedBytes(folder) ? fileUriFromPath(folder).toStdString() : toNativePath(folder));
  }
  return QString::fromStdString(array.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace));
}

std::int64_t firstInt(SettingsService& settings, const IntSetting& setting, bool resetsMatchDefaults) {
  if (resetsMatchDefaults) resetMatchDefaultsIfNeeded(settings);
  const std::optional<std::int64_t> stored = settings.getInt(setting.key);
  return stored ? setting.validStored(*stored) : setting.defaultValue;
}

}  // namespace

void resetMatchDefaultsIfNeeded(SettingsService& settings) {
  if (settings.getBool(settings_keys::matchDefaultsReset) == true) return;
  settings.setBool(settings_keys::matchDefaultsReset, true);
  settings.setInt(image_mode::similarity.key, image_mode::similarity.defaultValue);
  settings.setInt(sound_mode::threshold.key, sound_mode::threshold.defaultValue);
}

FoldersController::FoldersController(SettingsService& settings)
    : ValueOptionController(settings, decodeFolderList(settings.getString(settings_keys::roots))) {}

void FoldersController::add(const QString& path) {
  const QString identity = pathIdentity(path);
  const QStringList& folders = value();
  if (std::any_of(folders.begin(), folders.end(), [&](const QString& f) { return pathIdentity(f) == identity; }))
    return;
  replace(QStringList(folders) << path);
  save();
}

void FoldersController::remove(const QString& path) {
  QStringList folders = value();
  folders.removeOne(path);
  replace(std::move(folders));
  save();
}

void FoldersController::save() { settings_.setString(settings_keys::roots, encodeFolderList(value())); }

ScanModeController::ScanModeController(SettingsService& settings)
    : ValueOptionController(settings, parseScanMode(settings.getString(settings_keys::mode).value_or(QString()))) {}

SettingsWrite ScanModeController::set(ScanMode mode) {
  replace(mode);
  return settings_.setString(settings_keys::mode, scanModeName(mode));
}

IntOptionController::IntOptionController(SettingsService& settings, const IntSetting& setting,
                                         bool resetsMatchDefaults)
    : ValueOptionController(settings, firstInt(settings, setting, resetsMatchDefaults)), setting_(setting) {}

SettingsWrite IntOptionController::set(std::int64_t value) {
  const std::int64_t valid = setting_.valid(value);
  replace(valid);
  return settings_.setInt(setting_.key, valid);
}

MinSizeController::MinSizeController(SettingsService& settings) : IntOptionController(settings, exact_mode::minSize) {}

ImageMinSizeController::ImageMinSizeController(SettingsService& settings)
    : IntOptionController(settings, image_mode::minSize) {}

ImageSimilarityPercentController::ImageSimilarityPercentController(SettingsService& settings)
    : IntOptionController(settings, image_mode::similarity, /*resetsMatchDefaults=*/true) {}

MusicFuzzyPercentController::MusicFuzzyPercentController(SettingsService& settings)
    : IntOptionController(settings, music_mode::fuzzyPercent) {}

SoundThresholdController::SoundThresholdController(SettingsService& settings)
    : IntOptionController(settings, sound_mode::threshold, /*resetsMatchDefaults=*/true) {}

MusicFieldsController::MusicFieldsController(SettingsService& settings)
    : ValueOptionController(settings, music_mode::parseFields(settings.getString(music_mode::fieldsKey))) {}

SettingsWrite MusicFieldsController::set(AudioMatchFields fields) {
  replace(fields);
  return settings_.setString(music_mode::fieldsKey, music_mode::fieldsText(fields));
}

MusicFuzzyController::MusicFuzzyController(SettingsService& settings)
    : ValueOptionController(settings, settings.getBool(music_mode::fuzzyKey).value_or(music_mode::defaultFuzzy)) {}

SettingsWrite MusicFuzzyController::set(bool fuzzy) {
  replace(fuzzy);
  return settings_.setBool(music_mode::fuzzyKey, fuzzy);
}

MusicToleranceController::MusicToleranceController(SettingsService& settings)
    : ValueOptionController(settings, music_mode::parseTolerance(settings.getString(music_mode::toleranceKey))) {}

SettingsWrite MusicToleranceController::set(std::optional<std::chrono::seconds> tolerance) {
  replace(tolerance);
  return settings_.setString(music_mode::toleranceKey, music_mode::toleranceText(tolerance));
}

SoundDurationController::SoundDurationController(SettingsService& settings)
    : ValueOptionController(settings, parseSoundDuration(settings.getString(sound_mode::durationKey))) {}

SettingsWrite SoundDurationController::set(const SoundDurationChoice& choice) {
  replace(choice);
  return settings_.setString(sound_mode::durationKey, soundDurationText(choice));
}
