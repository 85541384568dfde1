#include "app/src/logic/cache/cache_database.h"

#include "core/src/platform/native_path.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "Svnd" at byte 68 of the file: this program's cache.
constexpr std::int32_t kApplicationId = 0x53766e64;
constexpr int kSchemaVersion = 4;
// The version made before the mark; its entries are dropped (they name no
// volume and no computing time).
constexpr int kUnmarkedVersion = 1;
// Long enough for another instance's commit, short enough that a database
// held by someone else costs a scan two seconds once, not a hang.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMovedAsideNames = 1000;

// The tables as SQLite keeps their text: anything else in the schema (another
// column, an index, a trigger, a view) is not ours.
// An entry names its folder and volume by number: a key of a few bytes
// instead of a whole path makes a write of a million entries touch about
// half the pages.
constexpr const char* kEntries =
    "CREATE TABLE entries(folder INTEGER NOT NULL, name BLOB NOT NULL, kind INTEGER NOT NULL,"
    " tag INTEGER NOT NULL, size INTEGER NOT NULL, mtime INTEGER NOT NULL, ctime INTEGER NOT NULL,"
    " inode INTEGER NOT NULL, volume INTEGER NOT NULL, computed INTEGER NOT NULL, seen INTEGER NOT NULL,"
    " value BLOB NOT NULL, PRIMARY KEY(folder, name, kind)) WITHOUT ROWID";
constexpr const char* kFolders = "CREATE TABLE folders(id INTEGER PRIMARY KEY, path BLOB NOT NULL UNIQUE)";
constexpr const char* kVolumes = "CREATE TABLE volumes(id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE)";
constexpr const char* kMeta = "CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";
// The user's "Not duplicates": not a cache of anything, so no clearing,
// pruning or rebuilding of the cache's tables touches it.
constexpr const char* kHidden =
    "CREATE TABLE hidden(mode TEXT NOT NULL, scope INTEGER NOT NULL, key TEXT NOT NULL, member TEXT NOT NULL,"
    " paths TEXT NOT NULL, size INTEGER NOT NULL, hidden INTEGER NOT NULL, PRIMARY KEY(mode, scope, key, member))"
    " WITHOUT ROWID";
constexpr const char* kUnmarkedEntries =
    "CREATE TABLE entries(path BLOB NOT NULL, kind INTEGER NOT NULL, tag INTEGER NOT NULL, size INTEGER NOT NULL,"
    " mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, inode INTEGER NOT NULL, seen INTEGER NOT NULL,"
    " value BLOB NOT NULL, PRIMARY KEY(path, kind)) WITHOUT ROWID";

// What the first bytes of the file say about it.
enum class Header { empty, ours, unmarked, foreign, unreadable };

std::uint32_t bigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

Header readHeader(const FileSystem& fs, const QString& path) {
  const FsResult<OpenFile> file = fs.openForReading(path);
  if (!file.ok()) return Header::unreadable;
  std::array<unsigned char, 100> bytes{};
  const std::int64_t got = file.value->readAt(0, bytes.data(), bytes.size());
  if (got < 0) return Header::unreadable;
  if (got == 0) return Header::empty;
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (got < static_cast<std::int64_t>(bytes.size()) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return Header::foreign;
  }
  const std::uint32_t applicationId = bigEndian32(bytes.data() + 68);
  if (applicationId == static_cast<std::uint32_t>(kApplicationId)) return Header::ours;
  if (applicationId == 0 && bigEndian32(bytes.data() + 60) == kUnmarkedVersion) return Header::unmarked;
  return Header::foreign;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One integer from a statement with one row, or the error.
int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(stmt, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// The schema's objects as (type, name, text), in name order.
int readSchema(sqlite3* db, std::vector<std::string>& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", -1, &stmt,
                              nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
    std::string row;
    for (int c = 0; c < 4; ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      row += (text ? text : "<null>") + std::string(1, '\n');
    }
    out.push_back(row);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string tableRow(const char* name, const char* sql) {
  return std::string("table\n") + name + "\n" + name + "\n" + sql + "\n";
}

std::vector<std::string> unmarkedSchema() {
  return {tableRow("entries", kUnmarkedEntries), tableRow("meta", kMeta)};
}

// The index SQLite makes for a UNIQUE column.
std::string uniqueIndexRow(const char* table) {
  return std::string("index\nsqlite_autoindex_") + table + "_1\n" + table + "\n<null>\n";
}

std::vector<std::string> currentSchema() {
  return {tableRow("entries", kEntries), tableRow("folders", kFolders), tableRow("hidden", kHidden),
          tableRow("meta", kMeta),       uniqueIndexRow("folders"),        uniqueIndexRow("volumes"),
          tableRow("volumes", kVolumes)};
}

int makeCacheTables(sqlite3* db) {
  int rc = exec(db, kEntries);
  if (rc == SQLITE_OK) rc = exec(db, kFolders);
  if (rc == SQLITE_OK) rc = exec(db, kVolumes);
  if (rc == SQLITE_OK) rc = exec(db, kMeta);
  return rc;
}

int markCurrentVersion(sqlite3* db) {
  return exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId) +
                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion))
                      .c_str());
}

// The object names of the schema but the table of hidden groups, each with
// its type, in the order they can be dropped.
int objectsButHidden(sqlite3* db, std::vector<std::pair<std::string, std::string>>& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT type, name FROM sqlite_master WHERE name <> 'hidden'"
                              " AND name NOT LIKE 'sqlite_%' ORDER BY CASE type WHEN 'view' THEN 0"
                              " WHEN 'trigger' THEN 1 WHEN 'index' THEN 2 ELSE 3 END",
                              -1, &stmt, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    out.emplace_back(type ? type : "", name ? name : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string quotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A file of ours in another shape whose hidden groups are intact (or
// absent): the cache's tables are made afresh (the cache is only a cache)
// and the hidden groups stay. Another instance may do it at the same
// moment: whoever comes second finds it done.
int rebuildKeepingHidden(sqlite3* db) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> schema;
  std::int64_t version = 0;
  rc = readSchema(db, schema);
  if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK && !(version == kSchemaVersion && schema == currentSchema())) {
    std::vector<std::pair<std::string, std::string>> objects;
    rc = objectsButHidden(db, objects);
    for (const auto& [type, name] : objects) {
      if (rc != SQLITE_OK) break;
      if (type == "table" || type == "view" || type == "trigger" || type == "index") {
        rc = exec(db, ("DROP " + type + " IF EXISTS " + quotedName(name)).c_str());
      }
    }
    if (rc == SQLITE_OK) rc = makeCacheTables(db);
    const bool hasHidden = std::find(schema.begin(), schema.end(), tableRow("hidden", kHidden)) != schema.end();
    if (rc == SQLITE_OK && !hasHidden) rc = exec(db, kHidden);
    if (rc == SQLITE_OK) rc = markCurrentVersion(db);
  }
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) exec(db, "ROLLBACK");
  return rc;
}

// Whether the schema's only table named "hidden", if any, is ours: a table
// of that name in another shape is no list of ours to keep.
bool hiddenTableIsOursOrAbsent(const std::vector<std::string>& schema) {
  for (const std::string& row : schema) {
    if (row.find("\nhidden\n") != std::string::npos && row != tableRow("hidden", kHidden)) return false;
  }
  return true;
}

// No trigger, view or schema-named function ever runs; the file's own schema
// cannot switch any of that back on.
void openDefensively(sqlite3* db) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

// Makes this version's tables in an empty database, or drops the unmarked
// version's and makes them. Another instance may do it at the same moment:
// whoever comes second finds it made.
int makeTables(sqlite3* db, bool dropUnmarked) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  std::int64_t objects = 0;
  std::int64_t applicationId = 0;
  rc = queryInt(db, "SELECT count(*) FROM sqlite_master", objects);
  if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK && applicationId == 0 && (objects == 0 || dropUnmarked)) {
    if (dropUnmarked) rc = exec(db, "DROP TABLE entries; DROP TABLE meta;");
    if (rc == SQLITE_OK) rc = makeCacheTables(db);
    if (rc == SQLITE_OK) rc = exec(db, kHidden);
    if (rc == SQLITE_OK) rc = markCurrentVersion(db);
  }
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) exec(db, "ROLLBACK");
  return rc;
}

CacheFileState judge(sqlite3* db, Header header);

// After a rebuild the file must be of this version exactly; anything else
// (a rebuild that could not take) is damage, never a second rebuild.
CacheFileState judgeRebuilt(sqlite3* db) {
  std::int64_t version = 0;
  std::vector<std::string> schema;
  int rc = queryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = readSchema(db, schema);
  if (rc != SQLITE_OK) return isDamage(rc) ? CacheFileState::damaged : CacheFileState::failed;
  return version == kSchemaVersion && schema == currentSchema() ? CacheFileState::ready : CacheFileState::damaged;
}

// What the opened database is, by its mark, version and exact schema.
CacheFileState judge(sqlite3* db, Header header) {
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  std::vector<std::string> schema;
  int rc = queryInt(db, "PRAGMA application_id", applicationId);
  if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = readSchema(db, schema);
  if (rc != SQLITE_OK) {
    if (!isDamage(rc)) return CacheFileState::failed;
    return header == Header::ours ? CacheFileState::damaged : CacheFileState::foreign;
  }
  if (applicationId == kApplicationId) {
    if (version > kSchemaVersion) return CacheFileState::newer;
    if (version == kSchemaVersion && schema == currentSchema()) return CacheFileState::ready;
    // Another shape of ours (an older version, a changed table): the cache
    // starts afresh in place, so the hidden groups are not moved aside with it.
    if (header == Header::ours && hiddenTableIsOursOrAbsent(schema)) {
      rc = rebuildKeepingHidden(db);
      if (rc == SQLITE_OK) return judgeRebuilt(db);
      if (!isDamage(rc)) return CacheFileState::failed;
    }
    return CacheFileState::damaged;
  }
  if (applicationId == 0 && version == kUnmarkedVersion && schema == unmarkedSchema()) {
    rc = makeTables(db, true);
    if (rc != SQLITE_OK) return CacheFileState::failed;
    return judge(db, Header::ours);
  }
  return CacheFileState::foreign;
}

QString parentOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

OpenedCacheFile openCacheFile(const FileSystem& fs, const QString& path) {
  if (!fs.makePrivateFolders(parentOf(path)).ok()) return {};
  // Made here, not by SQLite, so that it is private from its first byte (the
  // journal files take the database file's permissions).
  if (!fs.createPrivateFile(path).ok()) return {};
  const Header header = readHeader(fs, path);
  if (header == Header::unreadable) return {};
  if (header == Header::foreign) return {CacheFileState::foreign, nullptr};

  sqlite3* db = nullptr;
  // Opened by path: SQLite reaches its file and journals itself.
  const int rc = sqlite3_open_v2(toNativePath(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return {};
  }
  openDefensively(db);
  if (header == Header::empty && makeTables(db, false) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return {};
  }
  const CacheFileState state = judge(db, header == Header::empty ? Header::ours : header);
  if (state != CacheFileState::ready) {
    sqlite3_close_v2(db);
    return {state, nullptr};
  }
  return {state, db};
}

std::optional<QString> moveDamagedAside(const FileSystem& fs, const QString& path) {
  for (int n = 0; n < kMovedAsideNames; ++n) {
    const QString aside = path + QStringLiteral(".damaged") + (n == 0 ? QString() : QStringLiteral(".%1").arg(n));
    if (fs.status(aside) || fs.status(aside + QStringLiteral("-wal")) || fs.status(aside + QStringLiteral("-shm"))) {
      continue;
    }
    if (!fs.renameWithoutReplacing(path, aside).ok()) {
      if (fs.status(aside)) continue;  // taken in the meantime
      return std::nullopt;
    }
    // A journal left beside a fresh database would be read into it.
    for (const QString suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      if (fs.status(path + suffix) && !fs.renameWithoutReplacing(path + suffix, aside + suffix).ok()) {
        return std::nullopt;
      }
    }
    return aside;
  }
  return std::nullopt;
}

CacheStatement::CacheStatement(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
}

CacheStatement::~CacheStatement() { sqlite3_finalize(stmt); }
