/*
 * Holds each scan option in memory and mirrors it in the settings store. Controllers decode their
 * setting once, when built; after that a change replaces the value, signals observers and then
 * writes the new value out. Folder lists, reference folders and exclusions share one JSON
 * encoding, while the modes' options go through the readSetting and writeSetting overloads. When a
 * scan starts, scanRequestFromControllers gathers the current values into one self-contained
 * request.
 */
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
  // With exceptions off, malformed text gives a discarded value; that is not an array, so the
  // check below turns it into an empty list.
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
  // With the replace handler, dump substitutes invalid UTF-8 where the default handler would
  // throw; the indent of -1 keeps the array on one line.
  return QString::fromStdString(array.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

// A missing flag does not equal true, so an absent flag and a stored false both lead to the reset.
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
  // The list is copied before appending because `folders` refers to the very value that replace
  // overwrites. The replacement has to come before save, which encodes value().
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

// Only the pointer is kept, so `key` must outlive the controller; the keys passed in this file are
// static arrays.
StoredListController::StoredListController(SettingsService& settings, const char* key)
    : ValueOptionController(settings, decodeFolderList(settings.getString(QString::fromLatin1(key)))), key_(key) {}

// Encodes value() because `list` has been moved from by then. Observers directly connected to
// changed() run before the setting is written.
void StoredListController::set(QStringList list) {
  replace(std::move(list));
  settings_.setString(QString::fromLatin1(key_), encodeFolderList(value()));
}

ReferenceFoldersController::ReferenceFoldersController(SettingsService& settings)
    : StoredListController(settings, settings_keys::referenceRoots) {}

bool ReferenceFoldersController::isReference(const QString& folder) const {
  const QString identity = pathIdentity(folder);
  return std::any_of(value().begin(), value().end(), [&](const QString& f) { return pathIdentity(f) == identity; });
}

// Marking a folder that is already in the wanted state neither signals nor writes.
void ReferenceFoldersController::mark(const QString& folder, bool reference) {
  if (isReference(folder) == reference) return;
  QStringList folders = value();
  if (reference) {
    folders << folder;
  } else {
    const QString identity = pathIdentity(folder);
    // Drops every entry with this identity, not just the first, so that isReference is false
    // afterwards even if the stored list held two spellings of the folder.
    folders.removeIf([&](const QString& f) { return pathIdentity(f) == identity; });
  }
  set(std::move(folders));
}

ExclusionsController::ExclusionsController(SettingsService& settings)
    : StoredListController(settings, settings_keys::exclusions) {}

// For example, " *.tmp " is stored as "*.tmp", and adding "*.tmp" again returns false without a
// signal or a write.
bool ExclusionsController::add(const QString& pattern) {
  const QString trimmed = pattern.trimmed();
  if (trimmed.isEmpty() || value().contains(trimmed)) return false;
  set(QStringList(value()) << trimmed);
  return true;
}

// Compares `pattern` as given, without the trimming add does, so pass the text as listed; when
// nothing matches, nothing is signalled or written.
void ExclusionsController::remove(const QString& pattern) {
  QStringList patterns = value();
  if (patterns.removeAll(pattern) > 0) set(std::move(patterns));
}

ScanModeController::ScanModeController(SettingsService& settings)
    : ValueOptionController(settings, parseScanMode(settings.getString(settings_keys::mode).value_or(QString()))) {}

SettingsWrite ScanModeController::set(ScanMode mode) {
  replace(mode);
  return settings_.setString(settings_keys::mode, scanModeName(mode));
}

// A stored number goes through validStored before use, since the settings may hold one the option
// does not accept; the default is returned as it is.
std::int64_t readSetting(const SettingsService& settings, const IntSetting& setting) {
  const std::optional<std::int64_t> stored = settings.getInt(QString::fromLatin1(setting.key));
  return stored ? setting.validStored(*stored) : setting.defaultValue;
}

// Writes `value` unchecked: SettingController::set has already applied the option's range.
SettingsWrite writeSetting(SettingsService& settings, const IntSetting& setting, std::int64_t value) {
  return settings.setInt(QString::fromLatin1(setting.key), value);
}

bool readSetting(const SettingsService& settings, const BoolSetting& setting) {
  return settings.getBool(QString::fromLatin1(setting.key)).value_or(setting.defaultValue);
}

SettingsWrite writeSetting(SettingsService& settings, const BoolSetting& setting, bool value) {
  return settings.setBool(QString::fromLatin1(setting.key), value);
}

namespace {

// Exact mode breaks out to the last return, which also gives a result for a value outside the
// enumerators. Without a default label, compilers can warn when a new mode is not handled here.
ScanOptions modeOptionsFromControllers(const QStringList& roots, ScanMode mode, const OptionControllers& o) {
  switch (mode) {
    case ScanMode::exact:
      break;
    case ScanMode::images:
      return image_mode::scanOptions(roots, o.imageSimilarity.value(), o.imageMinSize.value());
    case ScanMode::music:
      return music_mode::scanOptions(roots, o.musicFields.value(), o.musicFuzzy.value(), o.musicFuzzyPercent.value(),
                                     o.musicTolerance.value());
    case ScanMode::sound:
      return sound_mode::scanOptions(roots, o.soundThreshold.value(), o.soundDuration.value());
    case ScanMode::videos:
      return video_mode::scanOptions(roots, o.videoSimilarity.value(), o.videoMinSize.value(),
                                     o.videoDurationTolerance.value());
  }
  return exact_mode::scanOptions(roots, o.exactMinSize.value());
}

}  // namespace

ScanRequest scanRequestFromControllers(const QStringList& roots, ScanMode mode, const OptionControllers& o) {
  ScanOptions options = modeOptionsFromControllers(roots, mode, o);
  // Set in one place for whichever mode's options were built, and before `options` is moved into
  // the request.
  limitsOf(options) = ScanLimits{o.exclusions.value(), o.maxSize.value()};
  QStringList reference;
  // Walks `roots` rather than the stored reference list, so the result keeps the order and
  // spelling of `roots`: with roots /a and /b and references /b and /c, only /b is passed on.
  for (const QString& root : roots) {
    if (o.referenceFolders.isReference(root)) reference << root;
  }
  return ScanRequest{std::move(options), std::move(reference), o.keepRule.value()};
}
