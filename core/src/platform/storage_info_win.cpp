#include "core/src/platform/storage_info.h"

// Seek penalty queries need a device handle per volume; until then, treat
// every disk as solid-state and hash in parallel.
bool isOnRotationalDisk(const QString&) { return false; }
