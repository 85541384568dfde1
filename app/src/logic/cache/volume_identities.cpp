#include "app/src/logic/cache/volume_identities.h"

std::optional<QByteArray> VolumeIdentities::of(const ListedPath& path, std::uint64_t device) const {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto it = known_.find(device); it != known_.end()) return it->second;
  }
  // Asked outside the lock: the door may wait on the disk.
  std::optional<QByteArray> identity = fs_.volumeIdentity(path.text(), device);
  if (!identity) return std::nullopt;
  const std::lock_guard<std::mutex> lock(mutex_);
  return known_.emplace(device, *identity).first->second;
}
