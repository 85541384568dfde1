/*
 * Loads, adds and removes rows of the hidden table, each call opening the database file, running
 * one statement and closing the file on return. Writes turn an entry into text and numbers;
 * entryFrom turns a row back and refuses one that breaks the entry's rules. add and remove share
 * bindKey, so both name a row by the same four columns. A failed open or statement comes back as
 * nothing or false.
 */
#include "app/src/logic/cache/hidden_group_store.h"

#include "app/src/logic/cache/cache_database.h"
#include "core/src/platform/native_path.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <string>

namespace {

using Json = nlohmann::json;

// A list longer than this, or a path longer, is nothing this program wrote.
constexpr std::size_t kMaxPaths = 100000;
// Counted in bytes of the path itself; the stored hex is twice as long.
constexpr std::size_t kMaxPathBytes = 65536;

// Closes the database however the function leaves.
struct Database {
  sqlite3* db = nullptr;
  // close_v2 accepts null, and puts off the real close while statements are still open on the
  // connection.
  ~Database() { sqlite3_close_v2(db); }
};

// Paths are kept as their native bytes (hex), so a name that is no valid
// text comes back as it was.
std::string pathsAsJson(const QStringList& paths) {
  Json list = Json::array();
  for (const QString& path : paths) list.push_back(QByteArray::fromStdString(toNativePath(path)).toHex().toStdString());
  return list.dump();
}

std::optional<QStringList> pathsFromJson(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is no array and so is
  // refused below.
  const Json list = Json::parse(text, nullptr, false);
  if (!list.is_array() || list.size() > kMaxPaths) return std::nullopt;
  QStringList paths;
  for (const Json& item : list) {
    // Two hex digits a byte: "/a" is stored as "2f61". One bad item refuses the whole list, since
    // a shortened set would no longer cover the group that was hidden.
    if (!item.is_string() || item.get_ref<const std::string&>().size() > 2 * kMaxPathBytes) return std::nullopt;
    paths << pathFromNative(QByteArray::fromHex(QByteArray::fromStdString(item.get<std::string>())).toStdString());
  }
  return paths;
}

// A group entry has no member: its column holds an empty text, which "member = ?4" can match,
// where NULL would match nothing.
std::string nativeText(const QString& path) { return path.isEmpty() ? std::string() : toNativePath(path); }

QString columnText(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt, column));
}

std::string columnBytes(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  // SQLite gives a null pointer for an empty blob as well as for NULL; both become an empty
  // string.
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // SQLite copies the bytes at once, because callers pass temporaries that are gone before the
  // statement steps.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The key columns of `entry`, bound from the first parameter on.
void bindKey(sqlite3_stmt* stmt, const HiddenEntry& entry) {
  bindText(stmt, 1, scanModeName(entry.mode).toStdString());
  sqlite3_bind_int(stmt, 2, static_cast<int>(entry.scope));
  bindText(stmt, 3, entry.key.toStdString());
  bindText(stmt, 4, nativeText(entry.member));
}

std::optional<HiddenEntry> entryFrom(sqlite3_stmt* stmt) {
  const QString mode = columnText(stmt, 0);
  const int scope = sqlite3_column_int(stmt, 1);
  const std::optional<QStringList> paths = pathsFromJson(columnBytes(stmt, 4));
  // A name that parses as exact without being exact's own name is unknown; taking it would hide
  // groups in the wrong mode.
  if (parseScanMode(mode) == ScanMode::exact && mode != scanModeName(ScanMode::exact)) return std::nullopt;
  if ((scope != 0 && scope != 1) || !paths) return std::nullopt;
  HiddenEntry entry;
  entry.mode = parseScanMode(mode);
  entry.scope = static_cast<HiddenScope>(scope);
  entry.key = columnText(stmt, 2);
  const std::string member = columnBytes(stmt, 3);
  if (!member.empty()) entry.member = pathFromNative(member);
  // Refuses a member entry without a path and a group entry with one.
  if ((entry.scope == HiddenScope::member) == entry.member.isEmpty()) return std::nullopt;
  entry.paths = *paths;
  entry.size = sqlite3_column_int64(stmt, 5);
  entry.hiddenAt = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(stmt, 6), Qt::UTC);
  return entry;
}

}  // namespace

HiddenGroupStore::HiddenGroupStore(const FileSystem& fs, QString databasePath)
    : fs_(fs), path_(std::move(databasePath)) {}

std::optional<HiddenGroups> HiddenGroupStore::load() const {
  // Nothing hidden yet is no reason to make the file.
  const std::optional<FileStatus> status = fs_.status(path_);
  if (!status || status->size == 0) return HiddenGroups();
  const OpenedCacheFile opened = openCacheFile(fs_, path_);
  if (opened.state != CacheFileState::ready) return std::nullopt;
  const Database database{opened.db};
  int rc = SQLITE_OK;
  CacheStatement select(database.db,
                   "SELECT mode, scope, key, member, paths, size, hidden FROM hidden ORDER BY hidden DESC", rc);
  QList<HiddenEntry> entries;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(select.stmt)) != SQLITE_ROW) break;
    // A row this program did not write is skipped, never trusted.
    if (std::optional<HiddenEntry> entry = entryFrom(select.stmt)) entries << *entry;
  }
  // Only SQLITE_DONE means every row was read; a list cut short by an error would let hidden
  // groups show again.
  if (rc != SQLITE_DONE) return std::nullopt;
  return HiddenGroups(entries);
}

bool HiddenGroupStore::add(const HiddenEntry& entry) const {
  const OpenedCacheFile opened = openCacheFile(fs_, path_);
  if (opened.state != CacheFileState::ready) return false;
  const Database database{opened.db};
  int rc = SQLITE_OK;
  CacheStatement put(database.db, "INSERT OR REPLACE INTO hidden(mode, scope, key, member, paths, size, hidden)"
                             " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)", rc);
  if (rc != SQLITE_OK) return false;
  bindKey(put.stmt, entry);
  bindText(put.stmt, 5, pathsAsJson(entry.paths));
  sqlite3_bind_int64(put.stmt, 6, entry.size);
  sqlite3_bind_int64(put.stmt, 7, entry.hiddenAt.toMSecsSinceEpoch());
  return sqlite3_step(put.stmt) == SQLITE_DONE;
}

bool HiddenGroupStore::remove(const HiddenEntry& entry) const {
  const OpenedCacheFile opened = openCacheFile(fs_, path_);
  if (opened.state != CacheFileState::ready) return false;
  const Database database{opened.db};
  int rc = SQLITE_OK;
  CacheStatement drop(database.db, "DELETE FROM hidden WHERE mode = ?1 AND scope = ?2 AND key = ?3 AND member = ?4", rc);
  if (rc != SQLITE_OK) return false;
  bindKey(drop.stmt, entry);
  // Deleting no row also ends in SQLITE_DONE, so removing an entry that is not there returns true.
  return sqlite3_step(drop.stmt) == SQLITE_DONE;
}
