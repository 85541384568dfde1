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
  if (text == QLatin1String("light")) return ThemeMode::light;
  if (text == QLatin1String("dark")) return ThemeMode::dark;
  return ThemeMode::system;
}

ThemeMode nextThemeMode(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::system:
      return ThemeMode::light;
    case ThemeMode::light:
      return ThemeMode::dark;
    case ThemeMode::dark:
      break;
  }
  return ThemeMode::system;
}

ThemeModeController::ThemeModeController(SettingsService& settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      mode_(themeModeFromText(settings.getString(QString::fromLatin1(kThemeModeKey)))) {}

SettingsWrite ThemeModeController::set(ThemeMode mode) {
  if (mode != mode_) {
    mode_ = mode;
    Q_EMIT changed(mode_);
  }
  return settings_.setString(QString::fromLatin1(kThemeModeKey), themeModeText(mode));
}

SettingsWrite ThemeModeController::toggle() { return set(nextThemeMode(mode_)); }
