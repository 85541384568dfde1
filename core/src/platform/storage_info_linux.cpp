#include "core/src/platform/storage_info.h"

#include "core/src/platform/native_path.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <string>

namespace {

bool readFlag(const std::string& file) {
  std::ifstream in(file);
  char c = '0';
  return in.get(c) && c == '1';
}

}  // namespace

bool isOnRotationalDisk(const QString& path) {
  struct stat st {};
  if (stat(toNativePath(path).c_str(), &st) != 0) return false;
  const std::string dev = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  // A partition's queue lives with its parent disk, one level up.
  return readFlag(dev + "/queue/rotational") || readFlag(dev + "/../queue/rotational");
}
