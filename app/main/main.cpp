// Sorvinde's entry point: the command line, the app identity, the home
// screen and the application's state entries, handed to the shared shell's
// start-up.
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/ui/home.h"
#include "app/src/ui/launch_arguments.h"
#include "core/src/app/bootstrap.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::string currentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("/") : folder.string();
}

// The folder picker should be the desktop's own chooser, reached through
// xdg-desktop-portal, which also hands over names that are not UTF-8 exactly.
// Qt asks the portal only under this platform theme; it wraps the desktop's
// usual theme and falls back to it (or to Qt's own dialog) when no portal
// answers or the plug-in is not installed. A theme chosen by the user or the
// desktop wins.
void preferPortalFileChooser() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cwd = currentFolder();
  // Looked at before a display is opened, so --help and a mistyped option
  // answer anywhere.
  const LaunchArguments early = parseLaunchArguments(argumentsOf(argc, argv), cwd, /*toolkitOptionsLeft=*/true);
  if (early.action != LaunchArguments::Action::start) return reportLaunchUsage(early);

  preferPortalFileChooser();
  QGuiApplication::setDesktopFileName(QStringLiteral(SORVINDE_DESKTOP_ID));
  QApplication app(argc, argv);  // takes the toolkit's own options out of argv
  const LaunchArguments launch = parseLaunchArguments(argumentsOf(argc, argv), cwd);
  if (launch.action != LaunchArguments::Action::start) return reportLaunchUsage(launch);

  return TovrelBootstrap::run(argc, argv, sorvindeAppSpec(), buildSorvindeHome,
                              {defineSorvindeHomeEntries,
                               [&launch](StateContainer& container) { applyLaunchArguments(container, launch); }});
}
