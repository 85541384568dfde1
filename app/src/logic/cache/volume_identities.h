#pragma once
// The identity of the volume behind each device number, learned once per scan
// through the door: a device number names a volume only while it stays
// mounted, so a scan cache keeps the identity and not the number.
// Any thread.
#include "app/src/logic/scan/listed_path.h"
#include "core/src/platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

class VolumeIdentities {
 public:
  explicit VolumeIdentities(const FileSystem& fs) : fs_(fs) {}

  // The identity of the volume of `device`, asked of the door for `path` (a
  // file on it) the first time; nothing when it cannot be learned.
  std::optional<QByteArray> of(const ListedPath& path, std::uint64_t device) const;

 private:
  const FileSystem& fs_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::uint64_t, QByteArray> known_;
};
