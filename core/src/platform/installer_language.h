#pragma once
// The interface language that the installer recorded for the application, if
// any. Windows keeps it in the registry (installer_language_win.cpp); Linux
// packages record none. Best effort: every failure gives none. Any thread.
#include <QString>

#include <optional>

// `appId` names the application's record (its registry key on Windows).
// An empty text is an answer (the installer wrote an empty value).
std::optional<QString> readInstallerLanguage(const QString& appId);
