#pragma once
// Registers the application's own state entries: the scanner, the scan
// controller and the eleven option controllers, plus the taskbar busy
// controller when the shell has not defined it. Each is built on first read
// and disposed of with the container (the scanner ends its worker, the scan
// controller stops listening). The settings store and app identity come from
// the bootstrap.
class StateContainer;

void defineSorvindeEntries(StateContainer& container);
