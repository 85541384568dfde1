#include "app/src/logic/cache/scan_cache.h"

#include "app/src/logic/cache/cache_database.h"
#include "core/src/platform/native_path.h"

#include <QDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

// Entries arrive in no order of the table's key, so every transaction
// rewrites nearly every page it lands on: few large transactions, each
// written in key order, touch each page once instead of once per entry.
// A killed scan loses at most the last interval's entries.
constexpr std::size_t kBatchEntries = 200000;
constexpr auto kBatchInterval = std::chrono::seconds(3);
constexpr std::int64_t kKeepDays = 90;
// A stored value beyond this is nothing this program wrote.
constexpr int kMaxValueBytes = 1 << 20;

constexpr std::int64_t kNsPerDay = 86'400'000'000'000;
// An identity longer than this is nothing the door gave.
constexpr int kMaxVolumeBytes = 4096;
// Longer than any path or file name the kernel hands out.
constexpr int kMaxPathBytes = 1 << 16;
constexpr int kMaxNameBytes = 4096;
// SQLite asks whether to go on every this many steps of its machine.
constexpr int kProgressSteps = 1000;

std::int64_t nanosecondsSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// Whether a write after `computedNs` could have left the file's times as
// they are in `stamp`: then the entry cannot vouch for the bytes.
bool isUnsettled(const CacheStamp& stamp, std::int64_t computedNs) {
  return std::max(stamp.modifiedNs, stamp.changedNs) > computedNs - kSettledNs;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The folders of the paths, keeping only those not inside another: one range
// of the table per kept folder covers every path.
std::vector<std::string> coveringFolders(const std::unordered_set<std::string>& unordered) {
  const std::set<std::string> folders(unordered.begin(), unordered.end());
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

// FNV-1a over 64 bits of a native path: stable, and cheap beside the walk.
// Goes on from `hash`, the hash of the bytes before these.
std::uint64_t pathHash(std::uint64_t hash, const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return hash;
}
std::uint64_t pathHash(const char* data, std::size_t size) { return pathHash(14695981039346656037ull, data, size); }
std::uint64_t pathHash(std::string_view path) { return pathHash(path.data(), path.size()); }

std::string blobText(sqlite3_stmt* stmt, int column) {
  const void* data = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

// The number of the row holding `bytes` in a table of (id, unique blob),
// added when `add` and absent; -1 when absent or on failure (`rc`).
std::int64_t rowNumber(sqlite3* db, CacheStatement& find, CacheStatement& insert, std::string_view bytes, bool add,
                       int& rc) {
  sqlite3_reset(find.stmt);
  sqlite3_bind_blob(find.stmt, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  rc = sqlite3_step(find.stmt);
  if (rc == SQLITE_ROW) {
    rc = SQLITE_OK;
    return sqlite3_column_int64(find.stmt, 0);
  }
  if (rc != SQLITE_DONE) return -1;
  rc = SQLITE_OK;
  if (!add) return -1;
  sqlite3_reset(insert.stmt);
  sqlite3_bind_blob(insert.stmt, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  rc = sqlite3_step(insert.stmt);
  if (rc != SQLITE_DONE) return -1;
  rc = SQLITE_OK;
  return sqlite3_last_insert_rowid(db);
}

}  // namespace

void CacheQuery::add(const ListedPath& path) {
  std::string& native = native_;
  native.clear();
  path.appendNative(native);
  hashes_.push_back(pathHash(native));
  // Files come folder by folder: only a change of folder is looked up.
  const std::size_t slash = native.find_last_of('/');
  const std::size_t folderSize = slash == std::string::npos ? 0 : slash;
  if (hashes_.size() > 1 && lastFolder_.size() == folderSize && native.compare(0, folderSize, lastFolder_) == 0) {
    return;
  }
  lastFolder_.assign(native, 0, folderSize);
  folders_.insert(lastFolder_);
}

std::optional<QByteArray> CacheSnapshot::find(const ListedPath& path, const FileStatus& status) const {
  if (rows_.empty()) return std::nullopt;
  thread_local std::string native;  // reused: a lookup allocates nothing
  native.clear();
  path.appendNative(native);
  const std::uint64_t hash = pathHash(native);
  const CacheStamp stamp = CacheStamp::of(status);
  const auto [first, end] = index_.range(hash);
  for (std::size_t at = first; at < end; ++at) {
    const Row* it = &rows_[at];
    if (it->pathHash != hash || !(it->stamp == stamp)) continue;
    const std::optional<QByteArray> volume = volumes_->of(path, status.id.device);
    if (!volume || *volume != volumeNames_[it->volume]) return std::nullopt;
    return QByteArray::fromRawData(values_.data() + it->valueAt, static_cast<qsizetype>(it->valueSize));
  }
  return std::nullopt;
}

void ScanCache::PendingEntries::add(const std::string& path, CacheKind kind, std::uint32_t tag,
                                    const CacheStamp& stamp, const QByteArray& volume, std::int64_t computedNs,
                                    const QByteArray& value) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;  // not a path of a file in a folder
  // Nearly always the volume of the entry before.
  std::size_t v = volumes.size();
  while (v > 0 && volumes[v - 1] != volume) --v;
  if (v == 0) {
    volumes.push_back(volume);
    v = volumes.size();
  }
  entries.push_back(Pending{bytes.size(), static_cast<std::uint32_t>(path.size()), static_cast<std::uint32_t>(slash),
                            static_cast<std::uint32_t>(value.size()), kind, tag, static_cast<std::uint32_t>(v - 1),
                            stamp, computedNs});
  bytes.append(path);
  bytes.append(value.constData(), static_cast<std::size_t>(value.size()));
}

ScanCache::ScanCache(const FileSystem& fs, QString databasePath, Clock now)
    : fs_(fs),
      path_(std::move(databasePath)),
      now_(now ? std::move(now) : Clock(nanosecondsSinceEpoch)),
      scanStartNs_(now_()),
      volumes_(std::make_shared<VolumeIdentities>(fs)) {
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

std::int64_t ScanCache::today() const { return now_() / kNsPerDay; }

void ScanCache::beginScan(CancelToken cancel) {
  {
    // A clear asked for before the scan is done before it reads.
    std::unique_lock<std::mutex> lock(queueMutex_);
    written_.wait(lock, [this] { return !clearRequested_ && !busy_; });
    scanStartNs_ = now_();
    // Device numbers are learned afresh: another volume may hold one now.
    volumes_ = std::make_shared<VolumeIdentities>(fs_);
  }
  const std::lock_guard<std::mutex> lock(dbMutex_);
  cancel_ = std::move(cancel);
  // A problem met since the last scan ended (opened early, as the command
  // line does to refuse a file that is not ours) is this scan's to tell.
  writesFailed_ = false;
  if (!db_) openTried_ = false;
}

ScanCacheProblem ScanCache::finishScan() {
  {
    std::unique_lock<std::mutex> lock(queueMutex_);
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock,
                  [this] { return pending_.entries.empty() && !busy_ && !clearRequested_ && !flushRequested_; });
  }
  const std::lock_guard<std::mutex> lock(dbMutex_);
  return std::exchange(problem_, ScanCacheProblem::none);
}

CacheSnapshot ScanCache::load(CacheKind kind, std::uint32_t tag, CacheQuery files) {
  CacheSnapshot snapshot;
  if (files.empty()) return snapshot;
  std::vector<std::uint64_t> wanted = std::move(files.hashes_);
  const std::unordered_set<std::string> folders = std::move(files.folders_);
  std::sort(wanted.begin(), wanted.end());
  snapshot.rows_.reserve(wanted.size());
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    snapshot.volumes_ = volumes_;
  }
  PendingEntries seen;
  {
    const std::lock_guard<std::mutex> lock(dbMutex_);
    if (!ensureOpen()) return snapshot;
    const std::int64_t day = today();
    int rc = exec(db_, "BEGIN");  // folders, volumes and entries read as one state
    readingForScan_ = true;
    // Rows are untrusted: a column of another type, or a name or value too
    // large to be ours, is left out (a miss).
    std::unordered_map<std::int64_t, std::uint32_t> volumeAt;
    {
      CacheStatement volumes(db_, "SELECT id, name FROM volumes WHERE typeof(name) = 'blob' AND length(name) <= ?1",
                             rc);
      if (rc == SQLITE_OK) sqlite3_bind_int(volumes.stmt, 1, kMaxVolumeBytes);
      while (rc == SQLITE_OK && sqlite3_step(volumes.stmt) == SQLITE_ROW) {
        const auto* name = static_cast<const char*>(sqlite3_column_blob(volumes.stmt, 1));
        volumeAt.emplace(sqlite3_column_int64(volumes.stmt, 0), static_cast<std::uint32_t>(snapshot.volumeNames_.size()));
        snapshot.volumeNames_.push_back(QByteArray(name ? name : "", sqlite3_column_bytes(volumes.stmt, 1)));
      }
    }
    CacheStatement inFolders(db_,
                             "SELECT id, path FROM folders WHERE typeof(path) = 'blob' AND length(path) <= ?4"
                             " AND (path = ?1 OR (path >= ?2 AND path < ?3))",
                             rc);
    // A name or value larger than any we write is left in the file unread:
    // only its type and length are looked at (the record's header).
    CacheStatement select(db_,
                          "SELECT name, size, mtime, ctime, inode, seen, computed, volume,"
                          " CASE WHEN typeof(value) = 'blob' AND length(value) <= ?4 THEN value END"
                          " FROM entries WHERE folder = ?1 AND kind = ?2 AND tag = ?3"
                          " AND typeof(name) = 'blob' AND length(name) <= ?5",
                          rc);
    std::vector<std::pair<std::int64_t, std::string>> below;
    std::string path;  // reused
    for (const std::string& folder : coveringFolders(folders)) {
      if (rc != SQLITE_OK) break;
      // The folder and every folder below it: from "folder/" up to "folder0"
      // ('0' follows '/').
      const std::string low = folder + '/';
      const std::string high = folder + '0';
      below.clear();
      sqlite3_reset(inFolders.stmt);
      sqlite3_bind_blob(inFolders.stmt, 1, folder.data(), static_cast<int>(folder.size()), SQLITE_STATIC);
      sqlite3_bind_blob(inFolders.stmt, 2, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
      sqlite3_bind_blob(inFolders.stmt, 3, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
      sqlite3_bind_int(inFolders.stmt, 4, kMaxPathBytes);
      while ((rc = sqlite3_step(inFolders.stmt)) == SQLITE_ROW) {
        below.emplace_back(sqlite3_column_int64(inFolders.stmt, 0), blobText(inFolders.stmt, 1));
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
      for (const auto& [folderId, folderPath] : below) {
        if (rc != SQLITE_OK) break;
        path = folderPath + '/';
        const std::uint64_t folderHash = pathHash(path);
        sqlite3_reset(select.stmt);
        sqlite3_bind_int64(select.stmt, 1, folderId);
        sqlite3_bind_int(select.stmt, 2, static_cast<int>(kind));
        sqlite3_bind_int64(select.stmt, 3, tag);
        sqlite3_bind_int(select.stmt, 4, kMaxValueBytes);
        sqlite3_bind_int(select.stmt, 5, kMaxNameBytes);
        while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
          bool typed = sqlite3_column_type(select.stmt, 8) == SQLITE_BLOB;
          for (int c = 1; c <= 7; ++c) typed = typed && sqlite3_column_type(select.stmt, c) == SQLITE_INTEGER;
          if (!typed) continue;
          const auto volume = volumeAt.find(sqlite3_column_int64(select.stmt, 7));
          if (volume == volumeAt.end()) continue;
          const auto* name = static_cast<const char*>(sqlite3_column_blob(select.stmt, 0));
          const auto nameSize = static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0));
          const std::uint64_t hash = pathHash(folderHash, name, nameSize);
          const CacheStamp stamp{sqlite3_column_int64(select.stmt, 1), sqlite3_column_int64(select.stmt, 2),
                                 sqlite3_column_int64(select.stmt, 3),
                                 static_cast<std::uint64_t>(sqlite3_column_int64(select.stmt, 4))};
          if (isUnsettled(stamp, sqlite3_column_int64(select.stmt, 6))) continue;
          if (sqlite3_column_int64(select.stmt, 5) < day) {
            path.resize(folderPath.size() + 1);
            path.append(name ? name : "", nameSize);
            seen.add(path, kind, tag, stamp, {}, 0, {});
          }
          const auto* value = static_cast<const char*>(sqlite3_column_blob(select.stmt, 8));
          const auto valueSize = static_cast<std::uint32_t>(sqlite3_column_bytes(select.stmt, 8));
          snapshot.rows_.push_back(
              CacheSnapshot::Row{hash, stamp, volume->second, valueSize, snapshot.values_.size()});
          snapshot.values_.append(value ? value : "", valueSize);
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
    }
    sqlite3_reset(inFolders.stmt);
    sqlite3_reset(select.stmt);
    exec(db_, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
    readingForScan_ = false;
    if (rc != SQLITE_OK) {
      fail(rc);
      return CacheSnapshot{};
    }
    std::stable_sort(snapshot.rows_.begin(), snapshot.rows_.end(),
                     [](const CacheSnapshot::Row& a, const CacheSnapshot::Row& b) { return a.pathHash < b.pathHash; });
    keepAsked(snapshot, wanted);
    // Most asked files have entries on a rescan: copying a nearly full list
    // to trim it would cost more than the room it frees.
    if (snapshot.rows_.capacity() > snapshot.rows_.size() + snapshot.rows_.size() / 4) snapshot.rows_.shrink_to_fit();
    if (snapshot.values_.capacity() > snapshot.values_.size() + snapshot.values_.size() / 4) {
      snapshot.values_.shrink_to_fit();
    }
    snapshot.index_ =
        SortedHashIndex(snapshot.rows_.size(), [&](std::size_t i) { return snapshot.rows_[i].pathHash; });
  }
  if (!seen.entries.empty()) {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    for (const Pending& p : seen.entries) {
      const std::string_view path = seen.path(p);
      if (!std::binary_search(wanted.begin(), wanted.end(), pathHash(path.data(), path.size()))) continue;
      pending_.add(std::string(path), p.kind, p.tag, p.stamp, {}, 0, {});
    }
  }
  return snapshot;
}

void ScanCache::keepAsked(CacheSnapshot& snapshot, const std::vector<std::uint64_t>& asked) {
  // Both lists are sorted by hash: one merge, with no lookup per row.
  std::vector<CacheSnapshot::Row>& rows = snapshot.rows_;
  auto next = asked.begin();
  std::size_t kept = 0;
  for (const CacheSnapshot::Row& row : rows) {
    while (next != asked.end() && *next < row.pathHash) ++next;
    if (next != asked.end() && *next == row.pathHash) rows[kept++] = row;
  }
  if (kept == rows.size()) return;
  rows.resize(kept);
  // The values of the rows left out are dropped too when they weigh.
  std::size_t keptBytes = 0;
  for (const CacheSnapshot::Row& row : rows) keptBytes += row.valueSize;
  if (keptBytes >= snapshot.values_.size() - snapshot.values_.size() / 4) return;
  std::string values;
  values.reserve(keptBytes);
  for (CacheSnapshot::Row& row : rows) {
    const std::size_t at = values.size();
    values.append(snapshot.values_, row.valueAt, row.valueSize);
    row.valueAt = at;
  }
  snapshot.values_ = std::move(values);
}

void ScanCache::store(CacheKind kind, std::uint32_t tag, const ListedPath& path, const FileStatus& status,
                      QByteArray value) {
  const CacheStamp stamp = CacheStamp::of(status);
  std::int64_t computedNs = 0;
  std::shared_ptr<const VolumeIdentities> volumes;
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    computedNs = scanStartNs_;
    volumes = volumes_;
  }
  // Never served, so never written.
  if (isUnsettled(stamp, computedNs)) return;
  const std::optional<QByteArray> volume = volumes->of(path, status.id.device);
  if (!volume) return;
  thread_local std::string native;  // reused: a store allocates nothing of its own
  native.clear();
  path.appendNative(native);
  bool full = false;
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    pending_.add(native, kind, tag, stamp, *volume, computedNs, value);
    full = pending_.entries.size() >= kBatchEntries;
  }
  if (full) wake_.notify_all();
}

void ScanCache::clear(bool wait) {
  std::unique_lock<std::mutex> lock(queueMutex_);
  pending_ = {};
  clearRequested_ = true;
  wake_.notify_all();
  if (wait) written_.wait(lock, [this] { return !clearRequested_ && !busy_; });
}

bool ScanCache::holdsForeignFile() {
  const std::lock_guard<std::mutex> lock(dbMutex_);
  ensureOpen();
  return foreign_;
}

QString ScanCache::movedAsideTo() {
  const std::lock_guard<std::mutex> lock(dbMutex_);
  return movedAside_;
}

std::int64_t ScanCache::countEntries(CacheKind kind) {
  const std::lock_guard<std::mutex> lock(dbMutex_);
  if (!ensureOpen()) return -1;
  int rc = SQLITE_OK;
  CacheStatement count(db_, "SELECT count(*) FROM entries WHERE kind = ?1", rc);
  if (rc != SQLITE_OK) return -1;
  sqlite3_bind_int(count.stmt, 1, static_cast<int>(kind));
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : -1;
}

void ScanCache::writerLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    wake_.wait_for(lock, kBatchInterval, [this] {
      return stop_ || clearRequested_ || flushRequested_ || pending_.entries.size() >= kBatchEntries;
    });
    const bool clear = clearRequested_;
    const bool stopping = stop_;
    PendingEntries batch;
    std::swap(batch, pending_);
    // The next batch is likely as large: its blocks grow once.
    pending_.entries.reserve(batch.entries.size());
    pending_.bytes.reserve(batch.bytes.size());
    busy_ = true;
    lock.unlock();
    {
      const std::lock_guard<std::mutex> db(dbMutex_);
      if (clear) doClear();
      if (!batch.entries.empty()) writeBatch(batch);
      pruneIfDue();
    }
    lock.lock();
    busy_ = false;
    if (clear) clearRequested_ = false;
    if (pending_.entries.empty()) flushRequested_ = false;
    written_.notify_all();
    if (stopping && pending_.entries.empty() && !clearRequested_) return;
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

int ScanCache::onProgress(void* self) {
  const auto* cache = static_cast<const ScanCache*>(self);
  // Runs inside a statement, so with dbMutex_ held by its caller. Writes go
  // on: they are bounded, and a cancelled scan keeps what it computed.
  return cache->readingForScan_ && cache->cancel_.isCancelled() ? 1 : 0;
}

bool ScanCache::openDatabase() {
  const OpenedCacheFile opened = openCacheFile(fs_, path_);
  foreign_ = opened.state == CacheFileState::foreign;
  if (opened.state == CacheFileState::ready) return adopt(opened.db);
  if (opened.state == CacheFileState::damaged) return replaceDamaged();
  if (problem_ == ScanCacheProblem::none) problem_ = ScanCacheProblem::unavailable;
  return false;
}

bool ScanCache::adopt(sqlite3* db) {
  db_ = db;
  int rc = exec(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
  // Pages of the table stay in memory between the batches of one scan.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA cache_size=-16384");
  if (rc != SQLITE_OK) {
    closeDatabase();
    if (problem_ == ScanCacheProblem::none) problem_ = ScanCacheProblem::unavailable;
    return false;
  }
  sqlite3_progress_handler(db_, kProgressSteps, &ScanCache::onProgress, this);
  return true;
}

void ScanCache::closeDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(touch_);
  put_ = nullptr;
  touch_ = nullptr;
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
  closeDatabase();
  const std::optional<QString> aside = moveDamagedAside(fs_, path_);
  if (aside) {
    movedAside_ = *aside;
    const OpenedCacheFile opened = openCacheFile(fs_, path_);
    if (opened.state == CacheFileState::ready && adopt(opened.db)) {
      problem_ = ScanCacheProblem::replaced;
      return true;
    }
  }
  problem_ = ScanCacheProblem::unavailable;
  return false;
}

void ScanCache::writeBatch(PendingEntries& batch) {
  if (writesFailed_ || !ensureOpen()) return;
  // In key order the batch touches each page of the table once, and each
  // folder's number is looked up once; stable, so the later of two values
  // for one entry is the one kept.
  std::stable_sort(batch.entries.begin(), batch.entries.end(), [&](const Pending& a, const Pending& b) {
    const std::string_view folderA = batch.folder(a);
    const std::string_view folderB = batch.folder(b);
    if (folderA != folderB) return folderA < folderB;
    const std::string_view nameA = batch.name(a);
    const std::string_view nameB = batch.name(b);
    return nameA != nameB ? nameA < nameB : a.kind < b.kind;
  });
  const std::int64_t day = today();
  int rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && !put_) {
    rc = sqlite3_prepare_v3(db_,
                            "INSERT OR REPLACE INTO entries(folder, name, kind, tag, size, mtime, ctime, inode,"
                            " volume, computed, seen, value) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                            -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  }
  if (rc == SQLITE_OK && !touch_) {
    rc = sqlite3_prepare_v3(db_, "UPDATE entries SET seen = ?4 WHERE folder = ?1 AND name = ?2 AND kind = ?3", -1,
                            SQLITE_PREPARE_PERSISTENT, &touch_, nullptr);
  }
  int rcStatements = SQLITE_OK;
  CacheStatement findFolder(db_, "SELECT id FROM folders WHERE path = ?1", rcStatements);
  CacheStatement addFolder(db_, "INSERT INTO folders(path) VALUES(?1)", rcStatements);
  CacheStatement findVolume(db_, "SELECT id FROM volumes WHERE name = ?1", rcStatements);
  CacheStatement addVolume(db_, "INSERT INTO volumes(name) VALUES(?1)", rcStatements);
  if (rc == SQLITE_OK) rc = rcStatements;
  if (rc == SQLITE_OK) {
    std::vector<std::int64_t> volumeIds(batch.volumes.size(), -1);
    std::int64_t folderId = -1;
    const Pending* folderOf = nullptr;  // the first entry of the current folder
    for (const Pending& p : batch.entries) {
      if (rc != SQLITE_OK) break;
      const bool put = p.valueSize != 0;
      if (!folderOf || batch.folder(*folderOf) != batch.folder(p)) {
        folderOf = &p;
        folderId = rowNumber(db_, findFolder, addFolder, batch.folder(p), put, rc);
      } else if (folderId < 0 && put) {
        folderId = rowNumber(db_, findFolder, addFolder, batch.folder(p), true, rc);
      }
      if (folderId < 0) continue;  // only seen, and its entry is gone
      std::int64_t volumeId = -1;
      if (put) {
        std::int64_t& known = volumeIds[p.volume];
        if (known < 0) {
          const QByteArray& volume = batch.volumes[p.volume];
          known = rowNumber(db_, findVolume, addVolume, {volume.constData(), static_cast<std::size_t>(volume.size())},
                            true, rc);
        }
        volumeId = known;
        if (volumeId < 0) continue;
      }
      sqlite3_stmt* s = put ? put_ : touch_;
      sqlite3_reset(s);
      const std::string_view name = batch.name(p);
      sqlite3_bind_int64(s, 1, folderId);
      sqlite3_bind_blob(s, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      sqlite3_bind_int(s, 3, static_cast<int>(p.kind));
      if (!put) {
        sqlite3_bind_int64(s, 4, day);
      } else {
        sqlite3_bind_int64(s, 4, p.tag);
        sqlite3_bind_int64(s, 5, p.stamp.size);
        sqlite3_bind_int64(s, 6, p.stamp.modifiedNs);
        sqlite3_bind_int64(s, 7, p.stamp.changedNs);
        sqlite3_bind_int64(s, 8, static_cast<std::int64_t>(p.stamp.inode));
        sqlite3_bind_int64(s, 9, volumeId);
        sqlite3_bind_int64(s, 10, p.computedNs);
        sqlite3_bind_int64(s, 11, day);
        const std::string_view value = batch.value(p);
        sqlite3_bind_blob(s, 12, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      }
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (put_) sqlite3_reset(put_);
    if (touch_) sqlite3_reset(touch_);
  }
  // A statement left stepping would hold its snapshot past the commit.
  for (sqlite3_stmt* s : {findFolder.stmt, addFolder.stmt, findVolume.stmt, addVolume.stmt}) sqlite3_reset(s);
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
  int rc = exec(db_, "DELETE FROM entries; DELETE FROM folders; DELETE FROM volumes");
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
  const std::int64_t day = today();
  int rc = SQLITE_OK;
  {
    CacheStatement last(db_, "SELECT value FROM meta WHERE key = 'pruned'", rc);
    if (rc == SQLITE_OK && sqlite3_step(last.stmt) == SQLITE_ROW && sqlite3_column_int64(last.stmt, 0) >= day) return;
  }
  if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return;
  CacheStatement prune(db_, "DELETE FROM entries WHERE seen < ?1", rc);
  if (rc == SQLITE_OK) {
    sqlite3_bind_int64(prune.stmt, 1, day - kKeepDays);
    rc = sqlite3_step(prune.stmt);
  }
  // Folders and volumes no entry names any more.
  if (rc == SQLITE_DONE &&
      exec(db_, "DELETE FROM folders WHERE NOT EXISTS (SELECT 1 FROM entries WHERE entries.folder = folders.id);"
                " DELETE FROM volumes WHERE id NOT IN (SELECT volume FROM entries)") != SQLITE_OK) {
    rc = SQLITE_ERROR;
  }
  int rcMark = SQLITE_OK;
  CacheStatement mark(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('pruned', ?1)", rcMark);
  if (rc == SQLITE_DONE && rcMark == SQLITE_OK) {
    sqlite3_bind_int64(mark.stmt, 1, day);
    rc = sqlite3_step(mark.stmt);
  }
  exec(db_, rc == SQLITE_DONE ? "COMMIT" : "ROLLBACK");
}
