#pragma once
// The window's command line: `sorvinde [--scan] [FOLDER...]`, `--help` or
// `--version`. The folders
// are added to the folder list, where they stay (the list is a setting, as
// with folders added by hand); --scan starts a scan of the list as soon as
// the window runs. Names are taken byte for byte from the command line, so a
// folder whose name is not valid UTF-8 is listed exactly.
//
// Thread rules: parsing is pure; applying runs on the interface thread.
#include <QStringList>

#include <string>
#include <vector>

class StateContainer;

extern const char* const kLaunchUsage;

// What --version prints: "sorvinde VERSION" and a newline.
std::string launchVersion();

struct LaunchArguments {
  enum class Action { start, help, version, usageError };
  Action action = Action::start;
  QStringList folders;  // absolute and cleaned, in the order given
  bool scan = false;
  std::string error;  // what was wrong, for usageError
};

// `args` without the program's name. A relative folder is taken from
// `currentFolder` (native bytes). With `toolkitOptionsLeft` the toolkit has
// not yet taken its own options out (they start with one dash, as -platform
// or -style): those are passed over, and a value after one may pass for a
// folder, so only the action of such a parse counts.
LaunchArguments parseLaunchArguments(const std::vector<std::string>& args, const std::string& currentFolder,
                                     bool toolkitOptionsLeft = false);

// Prints the usage or the program's name and version (to standard output
// when asked for, else the error and the usage to standard error) and
// returns the exit code: 0 or 2.
int reportLaunchUsage(const LaunchArguments& launch);

// Adds the folders that exist (each other one is named on standard error and
// left out) and, with --scan and folders in the list, starts the scan once
// the event loop runs. The container must hold the home screen's entries.
void applyLaunchArguments(StateContainer& container, const LaunchArguments& launch);
