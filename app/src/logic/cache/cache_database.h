#pragma once
// Opening the scan cache's database file, which may hold anything: the file
// is used only when it carries this program's mark (its SQLite application
// id) and exactly this program's tables, and nothing in it runs (no triggers,
// no views, no functions named by the schema). A file that is not ours is
// never written, renamed or changed; a damaged file of ours is moved aside
// under a name that replaces nothing.
//
// Every file operation but SQLite's own opening goes through the door.
// Blocks on the disk; any thread.
#include "core/src/platform/file_system.h"

#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

enum class CacheFileState {
  ready,    // opened, ours, of this version
  foreign,  // not this program's cache: left as it is
  newer,    // ours, made by a newer version: left as it is
  damaged,  // ours, but unreadable or of another shape
  failed    // cannot be made or opened (folder, permissions, locked)
};

struct OpenedCacheFile {
  CacheFileState state = CacheFileState::failed;
  sqlite3* db = nullptr;  // open only when ready; the caller closes it
};

// Opens the cache database at `path`, creating it (and its folders, private
// to their owner) when there is none. An empty file counts as none.
OpenedCacheFile openCacheFile(const FileSystem& fs, const QString& path);

// Moves the database at `path` and its journal files aside to
// "<path>.damaged", or ".damaged.1", ".damaged.2", ... whichever is free:
// nothing is replaced. The name it took, or nothing when it could not move.
std::optional<QString> moveDamagedAside(const FileSystem& fs, const QString& path);

// A prepared statement of the cache's database, finalized however the
// function that made it leaves; `rc` gets SQLite's answer to preparing it.
struct CacheStatement {
  sqlite3_stmt* stmt = nullptr;
  CacheStatement(sqlite3* db, const char* sql, int& rc);
  ~CacheStatement();
  CacheStatement(const CacheStatement&) = delete;
  CacheStatement& operator=(const CacheStatement&) = delete;
};
