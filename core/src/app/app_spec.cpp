#include "core/src/app/app_spec.h"

#include "core/src/platform/native_path.h"

#include <QDir>

namespace {

QString join(const QString& folder, const QString& name) {
  const QString separator = QDir::separator();
  if (folder.endsWith(separator) || folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + separator + name;
}

// Lossless: a variable holding bytes that are not UTF-8 still names its folder.
QString environmentPath(const char* name) {
#ifdef Q_OS_WIN
  return qEnvironmentVariable(name);
#else
  return pathFromNative(qgetenv(name).toStdString());
#endif
}

QString temporaryFolder() { return pathFromNative(QDir::tempPath().toStdString()); }

QString userDataRoot() {
#ifdef Q_OS_WIN
  const QString appData = environmentPath("APPDATA");
  return appData.isEmpty() ? temporaryFolder() : appData;
#else
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules ask.
  const QString config = environmentPath("XDG_CONFIG_HOME");
  if (config.startsWith(QLatin1Char('/'))) return config;
  const QString home = environmentPath("HOME");
  if (!home.isEmpty()) return join(home, QStringLiteral(".config"));
  return temporaryFolder();
#endif
}

}  // namespace

QString settingsDirectory(const AppSpec& app) {
  QString root = environmentPath("TOVREL_DATA_DIR");
  if (root.isEmpty()) root = join(userDataRoot(), QStringLiteral("Tovrel"));
  return join(root, app.id);
}
