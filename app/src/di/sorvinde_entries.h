#pragma once
// Registers the application's own state entries: the scanner, the scan
// controller and the eleven option controllers. Each is built on first read
// and disposed of with the container (the scanner ends its worker, the scan
// controller stops listening). The settings store and app identity come from
// the bootstrap; the window adds its own entries (ui/home.h). Registering
// also runs the one-time migration of the match defaults on the settings
// store, which must be supplied first.
#include "app/src/di/option_controllers.h"
#include "core/src/platform/file_system.h"

class StateContainer;

// The door every entry lists, reads and removes files through: the machine's
// own unless a test supplies another before defineSorvindeEntries.
struct FileSystemEntry {
  const FileSystem& fileSystem;
};

void defineSorvindeEntries(StateContainer& container);

// The container's option controllers (built now); the container must outlive
// the result.
OptionControllers optionControllersOf(StateContainer& container);
