/*
 * Judges a disk by its rotational flag, corrected by where it hangs in sysfs and who made it. A
 * clear flag is believed at once; a set flag is believed only when neither the path nor the vendor
 * points to a bridge or virtual machine.
 */
#include "core/src/platform/storage_info.h"

#include <algorithm>
#include <array>

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

StorageKind classifyDisk(const std::string& sysfsPath, bool rotationalFlag, const std::string& vendor) {
  if (!rotationalFlag) return StorageKind::solidState;
  // Memory-backed block devices never seek, whatever they report.
  if (contains(sysfsPath, "/virtual/block/zram") || contains(sysfsPath, "/virtual/block/ram")) {
    return StorageKind::solidState;
  }
  static constexpr std::array<const char*, 5> kBridges = {"/virtio", "/usb", "/xen", "/vbd-", "/virtual/"};
  static constexpr std::array<const char*, 5> kVirtualVendors = {"QEMU", "VMware", "Msft", "VBOX", "0x1af4"};
  // A path with "/usb2/" in it contains "/usb", so a disk there with the flag set is unknown.
  const bool bridged = std::any_of(kBridges.begin(), kBridges.end(), [&](const char* p) { return contains(sysfsPath, p); });
  const bool virtualVendor =
      std::any_of(kVirtualVendors.begin(), kVirtualVendors.end(), [&](const char* v) { return contains(vendor, v); });
  return bridged || virtualVendor ? StorageKind::unknown : StorageKind::rotational;
}
