#pragma once
// How the device under a path takes parallel reads. Best effort: what cannot
// be told is `unknown`. A wrong guess costs seeks or idle time, never results.
#include <QString>

#include <string>

enum class StorageKind {
  solidState,  // flash, memory: many reads at once help
  rotational,  // a spinning disk: parallel reads make it seek
  unknown,     // virtual, USB-bridged, network or unidentified disks
};

StorageKind storageKindOf(const QString& path);

// The rule for one whole disk, from its canonical sysfs path, its rotational
// flag and its vendor text. Virtual machines and USB bridges often call any
// disk rotational, so the flag is trusted only on a disk attached directly.
StorageKind classifyDisk(const std::string& sysfsPath, bool rotationalFlag, const std::string& vendor);
