#include "core/src/platform/installer_language.h"

// Linux installs come from packages that record no language choice; the
// system locale decides instead.
std::optional<QString> readInstallerLanguage(const QString&) { return std::nullopt; }
