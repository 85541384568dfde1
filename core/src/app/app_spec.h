#pragma once
// The identity of one application of the shared shell, and the folder that
// holds its settings. Pure values and functions: any thread.
#include <QSizeF>
#include <QString>

struct AppSpec {
  QString id;       // folder name of the settings, registry key of the installer
  QString name;     // window and about-dialog title
  QString version;  // shown as "v" + version
  QString vendor;
  QString website;
  QSizeF windowSize;
  QSizeF minWindowSize;
};

// TOVREL_DATA_DIR when set and not empty; otherwise the per-user application
// data folder (APPDATA on Windows; $XDG_CONFIG_HOME or ~/.config elsewhere;
// the temporary folder when none is known) joined with "Tovrel". In both
// cases followed by the app's id, joined with the platform's separator.
// The folder is not created here.
QString settingsDirectory(const AppSpec& app);
