#include "core/src/platform/storage_info.h"

// Seek penalty queries need a device handle per volume; until then every
// disk is of unknown kind, which reads with a moderate width.
StorageKind storageKindOf(const QString&) { return StorageKind::unknown; }

