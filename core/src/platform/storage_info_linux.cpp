/*
 * Finds the block device under a path by its device number, follows sysfs to the whole disk and
 * lets classifyDisk judge it. A disk built on others is resolved by classifyBlock and
 * classifyStack calling each other down to the disks beneath. Paths without a block device are
 * judged by file system type alone.
 */
#include "core/src/platform/storage_info.h"

#include "core/src/platform/native_path.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be read, as for a disk that has no vendor entry.
std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Device-mapper and software RAID stack on other disks: the slowest decides.
StorageKind classifyStack(const fs::path& disk, int depth);

StorageKind classifyBlock(fs::path device, int depth) {
  std::error_code ec;
  device = fs::canonical(device, ec);
  if (ec) return StorageKind::unknown;
  // A partition's queue is its disk's, one level up.
  if (fs::exists(device / "partition", ec)) device = device.parent_path();
  // The depth limit ends the recursion: levels 0 to 3 look at the disks beneath, level 4 is judged
  // by its own flag. A missing slaves folder sets the error code and also leads to that flag.
  if (depth < 4 && !fs::is_empty(device / "slaves", ec) && !ec) return classifyStack(device, depth);
  const bool rotational = firstLine(device / "queue" / "rotational") == "1";
  return classifyDisk(device.string(), rotational, firstLine(device / "device" / "vendor"));
}

StorageKind classifyStack(const fs::path& disk, int depth) {
  bool anyUnknown = false;
  std::error_code ec;
  for (const fs::directory_entry& slave : fs::directory_iterator(disk / "slaves", ec)) {
    const StorageKind kind = classifyBlock(slave.path(), depth + 1);
    // One spinning member settles the stack, even after an unknown one. An unknown member only
    // rules out solid state, so the loop goes on looking.
    if (kind == StorageKind::rotational) return kind;
    anyUnknown = anyUnknown || kind == StorageKind::unknown;
  }
  return anyUnknown || ec ? StorageKind::unknown : StorageKind::solidState;
}

}  // namespace

StorageKind storageKindOf(const QString& path) {
  const std::string native = toNativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return StorageKind::unknown;
  if (major(st.st_dev) == 0) {
    // No block device: memory file systems are fast, the rest (network,
    // FUSE, btrfs volumes) cannot be told apart here.
    struct statfs info {};
    if (::statfs(native.c_str(), &info) == 0 && (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC)) {
      return StorageKind::solidState;
    }
    return StorageKind::unknown;
  }
  // Device 8:1 becomes /sys/dev/block/8:1, a link that classifyBlock resolves to the real device
  // folder.
  return classifyBlock("/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev)),
                       0);
}
