/*
 * Gathers the language sources, settles on one language while the controller is being constructed,
 * and afterwards publishes and stores each change.
 */
#include "core/src/app/locale_controller.h"

#include <QLocale>

#include "core/src/app/app_spec.h"
#include "core/src/platform/installer_language.h"

namespace {

std::optional<QString> environmentLocale() {
  if (!qEnvironmentVariableIsSet("TOVREL_LOCALE")) return std::nullopt;
  return qEnvironmentVariable("TOVREL_LOCALE");
}

std::optional<QString> systemLocale() {
  const QStringList preferred = QLocale::system().uiLanguages();
  for (const QString& language : preferred) {
    // The text is returned uncut; resolveLocale parses it again.
    if (tovrel_locale::parse(language)) return language;
  }
  if (!preferred.isEmpty()) return preferred.first();
  return QLocale::system().name();
}

TovrelLocale decide(SettingsService& settings, const LocaleSources& sources) {
  const QString key = QString::fromLatin1(kLocaleKey);
  const std::optional<QString> saved = settings.getString(key);
  // A saved text that names no language still counts as saved: the installer is not asked and the
  // text is not overwritten, so the environment or system decides.
  const std::optional<QString> installer = !saved && sources.installer ? sources.installer() : std::nullopt;
  const std::optional<QString> environment = sources.environment ? sources.environment() : std::nullopt;
  const std::optional<QString> system = sources.system ? sources.system() : std::nullopt;
  const TovrelLocale locale = tovrel_locale::resolveLocale(environment, installer, saved, system);
  // First run: remember the decision without waiting; a failed write only
  // means the next start decides again.
  if (!saved) settings.setString(key, localeCode(locale));
  return locale;
}

}  // namespace

LocaleSources defaultLocaleSources(const AppSpec& app) {
  // The id is copied because the lambda may be called after `app` is gone.
  const QString id = app.id;
  return LocaleSources{environmentLocale, [id] { return readInstallerLanguage(id); }, systemLocale};
}

TovrelLocaleController::TovrelLocaleController(SettingsService& settings, const LocaleSources& sources,
                                               QObject* parent)
    : QObject(parent), settings_(settings), locale_(decide(settings, sources)) {}

SettingsWrite TovrelLocaleController::set(TovrelLocale locale) {
  // Only the signal depends on a change. Choosing the language that TOVREL_LOCALE already forced
  // emits nothing but is still written, so it holds on the next start.
  if (locale != locale_) {
    locale_ = locale;
    Q_EMIT changed(locale_);
  }
  return settings_.setString(QString::fromLatin1(kLocaleKey), localeCode(locale));
}
