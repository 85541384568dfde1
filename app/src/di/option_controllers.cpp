#include "app/src/di/option_controllers.h"

#include "app/src/di/decimal_text.h"
#include "app/src/logic/engines/scan_engine.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/file_uri.h"
#include "core/src/platform/native_path.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

using Range = std::pair<std::int64_t, std::int64_t>;

std::int64_t clampTo(std::int64_t value, const std::optional<Range>& range) {
  return range ? std::clamp(value, range->first, range->second) : value;
}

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

std::int64_t firstInt(SettingsService& settings, const IntOptionRule& rule) {
  if (rule.resetsMatchDefaults) resetMatchDefaultsIfNeeded(settings);
  const std::optional<std::int64_t> stored = settings.getInt(rule.key);
  return stored ? clampTo(*stored, rule.clampWhenRead) : rule.defaultValue;
}

const IntOptionRule kMinSize{settings_keys::minSizeBytes, 1048576, std::nullopt, std::nullopt, false};
const IntOptionRule kImageMinSize{settings_keys::imageMinSize, 10240, std::nullopt, std::nullopt, false};
const IntOptionRule kImageSimilarity{settings_keys::imageSimilarity, 95, Range{80, 100}, Range{80, 100}, true};
const IntOptionRule kMusicFuzzyPercent{settings_keys::musicFuzzyPercent, 80, std::nullopt, Range{50, 100}, false};
const IntOptionRule kSoundThreshold{settings_keys::soundThreshold, 95, Range{50, 100}, Range{50, 100}, true};

std::optional<std::chrono::seconds> parseTolerance(const std::optional<QString>& text) {
  if (!text || *text == QLatin1String("null")) return std::nullopt;
  if (const std::optional<std::int64_t> seconds = parseDecimal(*text)) return std::chrono::seconds(*seconds);
  return std::nullopt;
}

}  // namespace

void resetMatchDefaultsIfNeeded(SettingsService& settings) {
  if (settings.getBool(settings_keys::matchDefaultsReset) == true) return;
  settings.setBool(settings_keys::matchDefaultsReset, true);
  settings.setInt(settings_keys::imageSimilarity, 95);
  settings.setInt(settings_keys::soundThreshold, 95);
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

IntOptionController::IntOptionController(SettingsService& settings, const IntOptionRule& rule)
    : ValueOptionController(settings, firstInt(settings, rule)), rule_(rule) {}

SettingsWrite IntOptionController::set(std::int64_t value) {
  const std::int64_t valid = clampTo(value, rule_.clampWhenSet);
  replace(valid);
  return settings_.setInt(rule_.key, valid);
}

MinSizeController::MinSizeController(SettingsService& settings) : IntOptionController(settings, kMinSize) {}

ImageMinSizeController::ImageMinSizeController(SettingsService& settings)
    : IntOptionController(settings, kImageMinSize) {}

ImageSimilarityPercentController::ImageSimilarityPercentController(SettingsService& settings)
    : IntOptionController(settings, kImageSimilarity) {}

MusicFuzzyPercentController::MusicFuzzyPercentController(SettingsService& settings)
    : IntOptionController(settings, kMusicFuzzyPercent) {}

SoundThresholdController::SoundThresholdController(SettingsService& settings)
    : IntOptionController(settings, kSoundThreshold) {}

MusicFieldsController::MusicFieldsController(SettingsService& settings)
    : ValueOptionController(settings, settings.getString(settings_keys::musicFields) == QLatin1String("title")
                                          ? AudioMatchFields::title
                                          : AudioMatchFields::titleArtist) {}

SettingsWrite MusicFieldsController::set(AudioMatchFields fields) {
  replace(fields);
  return settings_.setString(settings_keys::musicFields, fields == AudioMatchFields::title
                                                            ? QStringLiteral("title")
                                                            : QStringLiteral("titleArtist"));
}

MusicFuzzyController::MusicFuzzyController(SettingsService& settings)
    : ValueOptionController(settings, settings.getBool(settings_keys::musicFuzzy).value_or(false)) {}

SettingsWrite MusicFuzzyController::set(bool fuzzy) {
  replace(fuzzy);
  return settings_.setBool(settings_keys::musicFuzzy, fuzzy);
}

MusicToleranceController::MusicToleranceController(SettingsService& settings)
    : ValueOptionController(settings, parseTolerance(settings.getString(settings_keys::musicTolerance))) {}

SettingsWrite MusicToleranceController::set(std::optional<std::chrono::seconds> tolerance) {
  replace(tolerance);
  return settings_.setString(settings_keys::musicTolerance,
                             tolerance ? QString::number(tolerance->count()) : QStringLiteral("null"));
}

SoundDurationController::SoundDurationController(SettingsService& settings)
    : ValueOptionController(settings, parseSoundDuration(settings.getString(settings_keys::soundDuration))) {}

SettingsWrite SoundDurationController::set(const SoundDurationChoice& choice) {
  replace(choice);
  return settings_.setString(settings_keys::soundDuration, soundDurationText(choice));
}
