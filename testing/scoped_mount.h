#pragma once
// Mounts made for one test (they need root). `ok()` false when the system
// refused, with `why()` saying why; the test then skips. Unmounted when the
// object goes.
#include "testing/temp_tree.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class ScopedMount {
 public:
  // `data`: the file system's own options ("lowerdir=...,upperdir=..." for an overlay).
  ScopedMount(const std::string& source, const std::string& target, const char* type, unsigned long flags,
              const std::string& data = {})
      : target_(target),
        ok_(::mount(source.c_str(), target.c_str(), type, flags, data.empty() ? nullptr : data.c_str()) == 0),
        why_(ok_ ? "" : std::strerror(errno)) {}
  ~ScopedMount() {
    if (ok_) ::umount2(target_.c_str(), MNT_DETACH);
  }
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  bool remountReadOnly() const {
    return ::mount(nullptr, target_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string target_;
  bool ok_;
  std::string why_;
};

// A file system of `type` ("xfs", "btrfs", "ext4") made in the sparse image
// file `image` by its mkfs (with `mkfsOptions`) and loop-mounted on the
// existing folder `target`.
class ScopedImageMount {
 public:
  ScopedImageMount(const std::string& image, const std::string& target, const std::string& type,
                   const std::string& mkfsOptions)
      : target_(target) {
    if (::geteuid() != 0) {
      why_ = "not running as root";
      return;
    }
    // 320 MiB: more than the smallest XFS, and sparse, so it costs little.
    std::ofstream(image, std::ios::binary).close();
    if (::truncate(image.c_str(), 320ll << 20) != 0) {
      why_ = std::strerror(errno);
      return;
    }
    const std::string mkfs = "mkfs." + type + " -q " + mkfsOptions + " '" + image + "' >/dev/null 2>&1";
    if (std::system(mkfs.c_str()) != 0) {
      why_ = "mkfs." + type + " failed or is not installed";
      return;
    }
    const std::string mount = "mount -o loop -t " + type + " '" + image + "' '" + target + "' >/dev/null 2>&1";
    ok_ = std::system(mount.c_str()) == 0;
    if (!ok_) why_ = "the loop mount was refused";
  }
  ~ScopedImageMount() {
    if (ok_ && ::umount2(target_.c_str(), 0) != 0) ::umount2(target_.c_str(), MNT_DETACH);
  }
  ScopedImageMount(const ScopedImageMount&) = delete;
  ScopedImageMount& operator=(const ScopedImageMount&) = delete;
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  std::string target_;
  bool ok_ = false;
  std::string why_;
};

// Three copies of `size` random bytes (from `seed`) at volume/{a,b,c}/one.bin
// below `tree`, written one by one (a plain copy might already share extents)
// and flushed; volume/a/one.bin is the oldest.
struct SeparateCopies {
  std::string bytes;
  std::vector<std::string> paths;
};

inline SeparateCopies writeSeparateCopies(const TempTree& tree, std::size_t size, unsigned seed) {
  SeparateCopies copies;
  std::mt19937 random(seed);
  copies.bytes.assign(size, '\0');
  for (char& c : copies.bytes) c = static_cast<char>(random());
  for (const char* name : {"volume/a/one.bin", "volume/b/one.bin", "volume/c/one.bin"}) {
    copies.paths.push_back(tree.write(name, copies.bytes));
  }
  tree.touch("volume/a/one.bin", 1000);
  ::sync();
  return copies;
}
