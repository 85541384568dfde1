#pragma once
// Facts about the disk under a path. Best effort: unknown counts as "no".
#include <QString>

// True when the block device holding `path` reports itself rotational.
bool isOnRotationalDisk(const QString& path);
