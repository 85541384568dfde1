/*
 * Turns the command line into a LaunchArguments value and then carries it out: help, version and
 * errors are printed and give an exit code, while a start adds folders to the list and may queue a
 * scan. Parsing touches neither the disk nor the container; folders are checked when the arguments
 * are applied.
 */
#include "app/src/ui/launch_arguments.h"

#include "app/src/di/option_controllers.h"
#include "app/src/di/scan_controller.h"
#include "app/src/di/sorvinde_app_spec.h"
#include "app/src/di/sorvinde_entries.h"
#include "app/src/logic/scan/scan_roots.h"
#include "app/src/ui/control_panel_model.h"
#include "core/src/app/state_container.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

const char* const kLaunchUsage =
    "usage: sorvinde [--scan] [FOLDER...]\n"
    "\n"
    "  FOLDER...   add these folders to the list of folders to scan\n"
    "  --scan      start scanning the list at once\n"
    "  --help      show this help\n"
    "  --version   show the program's name and version\n"
    "\n"
    "Sorvinde finds duplicate files, look-alike images, songs with matching tags and\n"
    "recordings that sound alike. See also sorvinde-scan(1).\n";

namespace {

// With /home/a as the current folder, `../b/` becomes /home/b. Cleaning works on the text alone,
// so symbolic links are not resolved.
QString absoluteFolder(const std::string& arg, const std::string& currentFolder) {
  const std::string bytes = arg.starts_with('/') ? arg : currentFolder + '/' + arg;
  return QDir::cleanPath(pathFromNative(bytes));
}

bool isToolkitOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h"; }

}  // namespace

LaunchArguments parseLaunchArguments(const std::vector<std::string>& args, const std::string& currentFolder,
                                     bool toolkitOptionsLeft) {
  LaunchArguments launch;
  bool onlyFolders = false;
  for (const std::string& arg : args) {
    // A lone dash is a folder name, and after `--` so is everything else, even `--scan`. Empty
    // arguments are dropped, as they would otherwise name the current folder.
    if (onlyFolders || arg.empty() || arg[0] != '-' || arg == "-") {
      if (!arg.empty()) launch.folders << absoluteFolder(arg, currentFolder);
    } else if (arg == "--") {
      onlyFolders = true;
    } else if (arg == "--help" || arg == "-h") {
      // Returns at once without the folders gathered so far, so the first deciding argument wins:
      // `--help --bad` is help, `--bad --help` a usage error.
      return LaunchArguments{LaunchArguments::Action::help, {}, false, {}};
    } else if (arg == "--version") {
      return LaunchArguments{LaunchArguments::Action::version, {}, false, {}};
    } else if (arg == "--scan") {
      launch.scan = true;
    } else if (!(toolkitOptionsLeft && isToolkitOption(arg))) {
      return LaunchArguments{LaunchArguments::Action::usageError, {}, false, "unknown option " + arg};
    }
  }
  return launch;
}

std::string launchVersion() { return "sorvinde " + sorvindeAppSpec().version.toStdString() + "\n"; }

int reportLaunchUsage(const LaunchArguments& launch) {
  if (launch.action == LaunchArguments::Action::help) {
    std::fputs(kLaunchUsage, stdout);
    return 0;
  }
  if (launch.action == LaunchArguments::Action::version) {
    std::fputs(launchVersion().c_str(), stdout);
    return 0;
  }
  // Whatever is neither help nor version ends here, so a launch whose action is start must not be
  // passed in.
  std::fprintf(stderr, "sorvinde: %s\n%s", launch.error.c_str(), kLaunchUsage);
  return 2;
}

void applyLaunchArguments(StateContainer& container, const LaunchArguments& launch) {
  FoldersController& folders = container.get<FoldersController>();
  for (const QString& folder : launch.folders) {
    // Checked as every scan checks its roots: a kernel file system is no folder of the user's.
    if (!checkScanRoot(container.get<FileSystemEntry>().fileSystem, folder).problem) {
      folders.add(folder);
    } else {
      std::fprintf(stderr, "sorvinde: not a folder, left out: %s\n", displayPath(folder).toUtf8().constData());
    }
  }
  // The whole list counts, not just the folders given now: --scan alone scans what is already
  // listed.
  if (!launch.scan || folders.value().isEmpty()) return;
  ScanController& scan = container.get<ScanController>();
  // With the scan controller as context, the call is dropped if that controller goes first. Roots,
  // mode and options are read when the timer fires, so the container must still exist then.
  QTimer::singleShot(0, &scan, [&container, &scan] {
    const QStringList& roots = container.get<FoldersController>().value();
    const OptionControllers options = optionControllersOf(container);
    scan.start(scanRequestFromControllers(roots, container.get<ScanModeController>().value(), options));
  });
}
