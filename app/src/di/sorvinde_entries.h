#pragma once
// Registers the application's own state entries: the scanner, the scan
// controller and the eleven option controllers. Each is built on first read
// and disposed of with the container (the scanner ends its worker, the scan
// controller stops listening). The settings store and app identity come from
// the bootstrap; the window adds its own entries (ui/home.h).
#include "app/src/di/option_controllers.h"

class StateContainer;

void defineSorvindeEntries(StateContainer& container);

// The container's option controllers; the container must outlive the result.
OptionControllers optionControllersOf(StateContainer& container);
