/*
 * Turns the theme mode into stored text and back and publishes each change. The constructor reads
 * the saved mode; toggle picks the next one and hands it to set, which announces it and then
 * writes it.
 */
#include "core/src/app/theme_mode_controller.h"

QString themeModeText(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return QStringLiteral("light");
    case ThemeMode::dark:
      return QStringLiteral("dark");
    case ThemeMode::system:
      break;
  }
  return QStringLiteral("system");
}

ThemeMode themeModeFromText(const std::optional<QString>& text) {
  // An optional without a value equals neither text, so a missing key ends at system too.
  if (text == QLatin1String("light")) return ThemeMode::light;
  if (text == QLatin1String("dark")) return ThemeMode::dark;
  return ThemeMode::system;
}

// With a dark system look the round is system, light, dark, system.
ThemeMode nextThemeMode(ThemeMode mode, TovrelBrightness systemLook) {
  const ThemeMode same = systemLook == TovrelBrightness::dark ? ThemeMode::dark : ThemeMode::light;
  const ThemeMode opposite = same == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
  if (mode == ThemeMode::system) return opposite;
  if (mode == opposite) return same;
  return ThemeMode::system;
}

ThemeModeController::ThemeModeController(SettingsService& settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      mode_(themeModeFromText(settings.getString(QString::fromLatin1(kThemeModeKey)))) {}

SettingsWrite ThemeModeController::set(ThemeMode mode) {
  if (mode != mode_) {
    // Assigned before the signal, so listeners that ask for mode() get the new value.
    mode_ = mode;
    Q_EMIT changed(mode_);
  }
  // Written even when the mode is unchanged, so setting it again can repeat a failed write.
  return settings_.setString(QString::fromLatin1(kThemeModeKey), themeModeText(mode));
}

SettingsWrite ThemeModeController::toggle(TovrelBrightness systemLook) { return set(nextThemeMode(mode_, systemLook)); }
