/*
 * Checks how a disk's sysfs path, rotational flag and vendor text together decide its storage
 * kind. The table feeds fixed strings to the classifier, so its results do not depend on the
 * machine's own disks; a separate test covers the lookup that starts from a file path.
 */
#include "core/src/platform/storage_info.h"

#include <gtest/gtest.h>

namespace {

struct DiskCase {
  const char* name;
  const char* sysfsPath;
  bool rotationalFlag;
  const char* vendor;
  StorageKind expected;
};

// The two SATA rows differ only in the flag, so there the flag decides. The VMware row also has an
// ata path but expects unknown, so the vendor must count too. zram and loop share flag and vendor,
// which leaves the path to tell them apart: zram is solid state even with the flag set.
TEST(StorageInfo, TrustsTheRotationalFlagOnlyOnDirectlyAttachedDisks) {
  const DiskCase cases[] = {
      {"sata ssd", "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", false, "ATA",
       StorageKind::solidState},
      {"sata spinning disk", "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", true,
       "ATA", StorageKind::rotational},
      {"nvme", "/sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", false, "",
       StorageKind::solidState},
      {"virtio-blk", "/sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda", true, "0x1af4", StorageKind::unknown},
      {"virtio-scsi", "/sys/devices/pci0000:00/0000:00:03.0/virtio2/host0/target0:0:0/0:0:0:0/block/sda", true,
       "QEMU", StorageKind::unknown},
      {"emulated sata in a vm", "/sys/devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda", true,
       "VMware", StorageKind::unknown},
      {"usb enclosure", "/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host4/target4:0:0/4:0:0:0/block/sdb",
       true, "Samsung", StorageKind::unknown},
      {"zram", "/sys/devices/virtual/block/zram0", true, "", StorageKind::solidState},
      {"loop", "/sys/devices/virtual/block/loop0", true, "", StorageKind::unknown},
  };
  for (const DiskCase& c : cases) {
    EXPECT_EQ(classifyDisk(c.sysfsPath, c.rotationalFlag, c.vendor), c.expected) << c.name;
  }
}

TEST(StorageInfo, AMissingPathIsUnknown) {
  EXPECT_EQ(storageKindOf(QStringLiteral("/no/such/path/anywhere")), StorageKind::unknown);
}

}  // namespace
