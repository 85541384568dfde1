#include "app/src/logic/cache/scan_cache.h"

#include "core/src/platform/native_path.h"

#include <QDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

constexpr int kSchemaVersion = 1;
// Long enough for another instance's commit, short enough that a database
// held by someone else costs a scan two seconds once, not a hang.
constexpr int kBusyTimeoutMs = 2000;
constexpr std::size_t kBatchEntries = 1000;
constexpr auto kBatchInterval = std::chrono::seconds(1);
constexpr std::int64_t kKeepDays = 90;
// A stored value beyond this is nothing this program wrote.
constexpr int kMaxValueBytes = 1 << 20;

std::int64_t daysSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

// Closes a statement however the function leaves.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql, int& rc) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Creates the missing folders of `folder`, each readable by its owner only
// (the database names the user's files); folders that exist are left as they are.
void makeFolders(const std::string& folder) {
  if (folder.empty()) return;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return;
  const std::size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) makeFolders(folder.substr(0, slash));
  ::mkdir(folder.c_str(), 0700);
}

// The folder of each path, keeping only those not inside another: one range
// of the table per kept folder covers every path.
std::vector<std::string> coveringFolders(const std::vector<std::string>& paths) {
  std::set<std::string> folders;
  for (const std::string& p : paths) {
    const std::size_t slash = p.find_last_of('/');
    folders.insert(slash == std::string::npos ? std::string() : p.substr(0, slash));
  }
  std::vector<std::string> kept;
  std::unordered_set<std::string> keptSet;
  for (const std::string& folder : folders) {  // shorter prefixes sort first
    bool inside = false;
    for (std::size_t slash = folder.find_last_of('/'); slash != std::string::npos && slash > 0 && !inside;
         slash = folder.find_last_of('/', slash - 1)) {
      inside = keptSet.count(folder.substr(0, slash)) > 0;
    }
    if (inside || (!keptSet.empty() && keptSet.count(std::string()) > 0)) continue;
    kept.push_back(folder);
    keptSet.insert(folder);
  }
  return kept;
}

std::string blobText(sqlite3_stmt* stmt, int column) {
  const void* data = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

const QByteArray* CacheSnapshot::find(const QString& path, const FileStatus& status) const {
  if (rows_.empty()) return nullptr;
  const auto it = rows_.find(toNativePath(path));
  if (it == rows_.end() || !(it->second.stamp == CacheStamp::of(status))) return nullptr;
  return &it->second.value;
}

ScanCache::ScanCache(QString databasePath, DayClock today)
    : path_(std::move(databasePath)), today_(today ? std::move(today) : DayClock(daysSinceEpoch)) {
  writer_ = std::thread([this] { writerLoop(); });
}

ScanCache::~ScanCache() {
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  const std::lock_guard<std::mutex> lock(dbMutex_);
  closeDatabase();
}

QString ScanCache::defaultPath() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  QString base;
  if (xdg && xdg[0] == '/') {
    base = pathFromNative(xdg);
  } else {
    const char* home = std::getenv("HOME");
    base = (home && home[0] == '/' ? pathFromNative(home) : QDir::homePath()) + QStringLiteral("/.cache");
  }
  return base + QStringLiteral("/sorvinde/scan-cache.sqlite3");
}

void ScanCache::beginScan() {
  {
    // A clear asked for before the scan is done before it reads.
    std::unique_lock<std::mutex> lock(queueMutex_);
    written_.wait(lock, [this] { return !clearRequested_ && !busy_; });
  }
  const std::lock_guard<std::mutex> lock(dbMutex_);
  problem_ = ScanCacheProblem::none;
  writesFailed_ = false;
  if (!db_) openTried_ = false;
}

ScanCacheProblem ScanCache::finishScan() {
  {
    std::unique_lock<std::mutex> lock(queueMutex_);
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [this] { return pending_.empty() && !busy_ && !clearRequested_ && !flushRequested_; });
  }
  const std::lock_guard<std::mutex> lock(dbMutex_);
  return problem_;
}

CacheSnapshot ScanCache::load(CacheKind kind, std::uint32_t tag, const std::vector<QString>& paths) {
  CacheSnapshot snapshot;
  if (paths.empty()) return snapshot;
  std::vector<std::string> native;
  native.reserve(paths.size());
  for (const QString& p : paths) native.push_back(toNativePath(p));
  std::vector<Pending> seen;
  {
    const std::lock_guard<std::mutex> lock(dbMutex_);
    if (!ensureOpen()) return snapshot;
    const std::unordered_set<std::string> wanted(native.begin(), native.end());
    const std::int64_t today = today_();
    int rc = SQLITE_OK;
    Statement select(db_,
                     "SELECT path, size, mtime, ctime, inode, seen, value FROM entries "
                     "WHERE path >= ?1 AND path < ?2 AND kind = ?3 AND tag = ?4",
                     rc);
    for (const std::string& folder : coveringFolders(native)) {
      if (rc != SQLITE_OK) break;
      // Every path below the folder: from "folder/" up to "folder0" ('0' follows '/').
      const std::string low = folder + '/';
      const std::string high = folder + '0';
      sqlite3_reset(select.stmt);
      sqlite3_bind_blob(select.stmt, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
      sqlite3_bind_blob(select.stmt, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
      sqlite3_bind_int(select.stmt, 3, static_cast<int>(kind));
      sqlite3_bind_int64(select.stmt, 4, tag);
      while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        // Rows are untrusted: a column of another type, or a value too large
        // to be ours, is left out (a miss).
        bool typed = sqlite3_column_type(select.stmt, 0) == SQLITE_BLOB &&
                     sqlite3_column_type(select.stmt, 6) == SQLITE_BLOB;
        for (int c = 1; c <= 5; ++c) typed = typed && sqlite3_column_type(select.stmt, c) == SQLITE_INTEGER;
        if (!typed || sqlite3_column_bytes(select.stmt, 6) > kMaxValueBytes) continue;
        std::string path = blobText(select.stmt, 0);
        if (!wanted.count(path)) continue;
        const CacheStamp stamp{sqlite3_column_int64(select.stmt, 1), sqlite3_column_int64(select.stmt, 2),
                               sqlite3_column_int64(select.stmt, 3),
                               static_cast<std::uint64_t>(sqlite3_column_int64(select.stmt, 4))};
        if (sqlite3_column_int64(select.stmt, 5) < today) seen.push_back(Pending{path, kind, tag, stamp, {}});
        const auto* value = static_cast<const char*>(sqlite3_column_blob(select.stmt, 6));
        snapshot.rows_.insert_or_assign(std::move(path),
                                        CacheSnapshot::Row{stamp, QByteArray(value, sqlite3_column_bytes(select.stmt, 6))});
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
      fail(rc);
      return CacheSnapshot{};
    }
  }
  if (!seen.empty()) {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    pending_.insert(pending_.end(), std::make_move_iterator(seen.begin()), std::make_move_iterator(seen.end()));
  }
  return snapshot;
}

void ScanCache::store(CacheKind kind, std::uint32_t tag, const QString& path, const FileStatus& status,
                      QByteArray value) {
  bool full = false;
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    pending_.push_back(Pending{toNativePath(path), kind, tag, CacheStamp::of(status), std::move(value)});
    full = pending_.size() >= kBatchEntries;
  }
  if (full) wake_.notify_all();
}

void ScanCache::clear(bool wait) {
  std::unique_lock<std::mutex> lock(queueMutex_);
  pending_.clear();
  clearRequested_ = true;
  wake_.notify_all();
  if (wait) written_.wait(lock, [this] { return !clearRequested_ && !busy_; });
}

std::int64_t ScanCache::countEntries(CacheKind kind) {
  const std::lock_guard<std::mutex> lock(dbMutex_);
  if (!ensureOpen()) return -1;
  int rc = SQLITE_OK;
  Statement count(db_, "SELECT count(*) FROM entries WHERE kind = ?1", rc);
  if (rc != SQLITE_OK) return -1;
  sqlite3_bind_int(count.stmt, 1, static_cast<int>(kind));
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : -1;
}

void ScanCache::writerLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    wake_.wait_for(lock, kBatchInterval, [this] {
      return stop_ || clearRequested_ || flushRequested_ || pending_.size() >= kBatchEntries;
    });
    const bool clear = clearRequested_;
    const bool stopping = stop_;
    std::vector<Pending> batch;
    batch.swap(pending_);
    busy_ = true;
    lock.unlock();
    {
      const std::lock_guard<std::mutex> db(dbMutex_);
      if (clear) doClear();
      if (!batch.empty()) writeBatch(batch);
      pruneIfDue();
    }
    lock.lock();
    busy_ = false;
    if (clear) clearRequested_ = false;
    if (pending_.empty()) flushRequested_ = false;
    written_.notify_all();
    if (stopping && pending_.empty() && !clearRequested_) return;
  }
}

bool ScanCache::ensureOpen() {
  if (db_) return true;
  if (openTried_) return false;
  openTried_ = true;
  if (openDatabase()) return true;
  closeDatabase();
  return false;
}

bool ScanCache::openDatabase() {
  int rc = openOnce();
  if (rc == SQLITE_OK) return true;
  closeDatabase();
  if (isDamage(rc)) return replaceDamaged();
  if (problem_ == ScanCacheProblem::none) problem_ = ScanCacheProblem::unavailable;
  return false;
}

int ScanCache::openOnce() {
  const std::string file = toNativePath(path_);
  const std::size_t slash = file.find_last_of('/');
  if (slash != std::string::npos) makeFolders(file.substr(0, slash));
  // Made here, not by SQLite, so that it is private from its first byte (the
  // journal files take the database file's permissions).
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) ::close(fd);

  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);

  int version = 0;
  {
    Statement pragma(db_, "PRAGMA user_version", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(pragma.stmt);
    if (rc != SQLITE_ROW) return rc;
    version = sqlite3_column_int(pragma.stmt, 0);
  }
  // Made by a newer version: left as it is for that version.
  if (version > kSchemaVersion) return SQLITE_CANTOPEN;
  rc = exec(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
  // Pages of the table stay in memory between the batches of one scan.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA cache_size=-16384");
  if (rc == SQLITE_OK && version < kSchemaVersion) {
    // Two instances may create it at once: the second finds it made.
    rc = exec(db_,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS entries(path BLOB NOT NULL, kind INTEGER NOT NULL, tag INTEGER NOT NULL,"
              " size INTEGER NOT NULL, mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, inode INTEGER NOT NULL,"
              " seen INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(path, kind)) WITHOUT ROWID;"
              "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;");
    if (rc != SQLITE_OK) exec(db_, "ROLLBACK");
  }
  if (rc != SQLITE_OK) return rc;
  // Tables of another shape under this version's number are damage too.
  Statement probe(db_, "SELECT path, kind, tag, size, mtime, ctime, inode, seen, value FROM entries LIMIT 0", rc);
  return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
}

void ScanCache::closeDatabase() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void ScanCache::fail(int rc) {
  if (isDamage(rc)) {
    closeDatabase();
    replaceDamaged();
    return;
  }
  if (problem_ == ScanCacheProblem::none) problem_ = ScanCacheProblem::unavailable;
}

bool ScanCache::replaceDamaged() {
  const std::string file = toNativePath(path_);
  const std::string aside = file + ".damaged";
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::rename((file + suffix).c_str(), (aside + suffix).c_str());
  }
  if (openOnce() == SQLITE_OK) {
    problem_ = ScanCacheProblem::replaced;
    return true;
  }
  closeDatabase();
  problem_ = ScanCacheProblem::unavailable;
  return false;
}

void ScanCache::writeBatch(std::vector<Pending>& batch) {
  if (writesFailed_ || !ensureOpen()) return;
  // In key order the batch touches each page of the table once; stable, so
  // the later of two values for one entry is the one kept.
  std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) {
    return a.path != b.path ? a.path < b.path : a.kind < b.kind;
  });
  const std::int64_t today = today_();
  int rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    Statement put(db_,
                  "INSERT OR REPLACE INTO entries(path, kind, tag, size, mtime, ctime, inode, seen, value) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                  rc);
    int rcSeen = SQLITE_OK;
    Statement touch(db_, "UPDATE entries SET seen = ?3 WHERE path = ?1 AND kind = ?2", rcSeen);
    if (rc == SQLITE_OK) rc = rcSeen;
    for (const Pending& p : batch) {
      if (rc != SQLITE_OK) break;
      sqlite3_stmt* s = p.value.isEmpty() ? touch.stmt : put.stmt;
      sqlite3_reset(s);
      sqlite3_bind_blob(s, 1, p.path.data(), static_cast<int>(p.path.size()), SQLITE_STATIC);
      sqlite3_bind_int(s, 2, static_cast<int>(p.kind));
      if (p.value.isEmpty()) {
        sqlite3_bind_int64(s, 3, today);
      } else {
        sqlite3_bind_int64(s, 3, p.tag);
        sqlite3_bind_int64(s, 4, p.stamp.size);
        sqlite3_bind_int64(s, 5, p.stamp.modifiedNs);
        sqlite3_bind_int64(s, 6, p.stamp.changedNs);
        sqlite3_bind_int64(s, 7, static_cast<std::int64_t>(p.stamp.inode));
        sqlite3_bind_int64(s, 8, today);
        sqlite3_bind_blob(s, 9, p.value.constData(), static_cast<int>(p.value.size()), SQLITE_STATIC);
      }
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    exec(db_, "ROLLBACK");
    // Busy past the timeout, read-only or full: the rest of the scan runs
    // without saving rather than waiting again for every batch.
    writesFailed_ = true;
    fail(rc);
  }
}

void ScanCache::doClear() {
  if (!ensureOpen()) return;
  int rc = exec(db_, "DELETE FROM entries");
  if (rc != SQLITE_OK) {
    fail(rc);
    return;
  }
  // The paths go from the file too, not only from the table.
  exec(db_, "VACUUM");
  exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
}

void ScanCache::pruneIfDue() {
  if (!db_ || pruneChecked_) return;
  pruneChecked_ = true;
  const std::int64_t today = today_();
  int rc = SQLITE_OK;
  {
    Statement last(db_, "SELECT value FROM meta WHERE key = 'pruned'", rc);
    if (rc == SQLITE_OK && sqlite3_step(last.stmt) == SQLITE_ROW && sqlite3_column_int64(last.stmt, 0) >= today) return;
  }
  if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return;
  Statement prune(db_, "DELETE FROM entries WHERE seen < ?1", rc);
  if (rc == SQLITE_OK) {
    sqlite3_bind_int64(prune.stmt, 1, today - kKeepDays);
    rc = sqlite3_step(prune.stmt);
  }
  int rcMark = SQLITE_OK;
  Statement mark(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('pruned', ?1)", rcMark);
  if (rc == SQLITE_DONE && rcMark == SQLITE_OK) {
    sqlite3_bind_int64(mark.stmt, 1, today);
    rc = sqlite3_step(mark.stmt);
  }
  exec(db_, rc == SQLITE_DONE ? "COMMIT" : "ROLLBACK");
}
