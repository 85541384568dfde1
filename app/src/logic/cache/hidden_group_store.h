#pragma once
// The groups and members the user marked "Not duplicates", kept in a table
// of their own in the scan cache's database file (cache_database.h): the
// cache's clearing, pruning and rebuilding leave it alone, so the list
// outlives all of them.
//
// Each call opens the file, does its work and closes it again: the list is
// small and read once per scan, and no connection is held that another
// process or the cache's own writer would wait on. Blocks on the disk; any
// thread, one call at a time per object.
#include "app/src/logic/cache/hidden_groups.h"
#include "core/src/platform/file_system.h"

#include <QString>

#include <optional>

class HiddenGroupStore {
 public:
  // Every file operation but SQLite's own goes through `fs`, which must
  // outlive the store.
  HiddenGroupStore(const FileSystem& fs, QString databasePath);

  const QString& path() const { return path_; }

  // Every entry, most recently hidden first; nothing when the file cannot be
  // used (another program's, a newer version's, unreadable). A missing file
  // is an empty list, and is not made for it.
  std::optional<HiddenGroups> load() const;
  // Adds `entry`, replacing the same entry hidden before. False when the
  // file cannot be used.
  bool add(const HiddenEntry& entry) const;
  // Forgets the same entry: its groups show again from the next scan on.
  bool remove(const HiddenEntry& entry) const;

 private:
  const FileSystem& fs_;
  const QString path_;
};
