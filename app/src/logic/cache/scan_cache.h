#pragma once
// A persistent cache of per-file scan results (digests, fingerprints, tag
// records) in one SQLite database, so that a rescan reads only what changed.
//
// An entry is keyed by the file's path and the kind of result, and is used
// only when the file's size, modification time and change time (both in
// nanoseconds) and inode equal those stored with it, and its tag (which
// algorithm with which parameters made it) equals the one asked for. The
// change time cannot be set back by a program, so content rewritten behind a
// restored modification time is a miss. The device number is not compared:
// it changes across reboots and re-plugs, and path, inode and a nanosecond
// change time together already name one version of one file.
//
// Failure of the database never changes a result. A damaged file is moved
// aside (".damaged") and a fresh one started; a locked, read-only, full or
// newer database is left alone and the scan runs without it or without saving.
// Each scan's problem is handed back by finishScan().
//
// Entries are written on a thread of the cache's own, committed at least
// every second or every 1000 entries, so a cancelled, killed or crashed scan
// keeps what it computed. Entries whose files were not seen for 90 days are
// removed there too, at most once a day. Files that are absent (an unplugged
// disk) never lose their entries for that alone.
//
// Thread rules: every method may be called from any thread at once; the
// database is opened on first use by the thread that first needs it, never in
// the constructor.
#include "app/src/logic/scan/models.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;

// What an entry holds; the numbers are stored, never reuse one.
enum class CacheKind : int { exact = 1, image = 2, tags = 3, sound = 4, video = 5 };

// The version of a file an entry belongs to.
struct CacheStamp {
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  std::uint64_t inode = 0;

  static CacheStamp of(const FileStatus& status) {
    return CacheStamp{status.size, status.modifiedNs, status.changedNs, status.id.inode};
  }
  friend bool operator==(const CacheStamp&, const CacheStamp&) = default;
};

// The stored entries of one kind and tag for the files of one scan, read at
// once. Read-only after load(): any number of threads may look up at once.
class CacheSnapshot {
 public:
  // The stored value when the entry's stamp is the file's; nothing otherwise.
  const QByteArray* find(const QString& path, const FileStatus& status) const;
  std::size_t size() const { return rows_.size(); }

 private:
  friend class ScanCache;
  struct Row {
    CacheStamp stamp;
    QByteArray value;
  };
  std::unordered_map<std::string, Row> rows_;  // by native path
};

class ScanCache {
 public:
  // Days since the epoch, UTC; replaceable for tests of pruning.
  using DayClock = std::function<std::int64_t()>;

  // The database is opened (created with its folders) on first use.
  explicit ScanCache(QString databasePath, DayClock today = {});
  // Writes what waits, then stops the writer thread.
  ~ScanCache();
  ScanCache(const ScanCache&) = delete;
  ScanCache& operator=(const ScanCache&) = delete;

  // $XDG_CACHE_HOME/sorvinde/scan-cache.sqlite3, ~/.cache without that
  // variable (or with a relative one).
  static QString defaultPath();

  const QString& path() const { return path_; }

  // A scan starts: a clear asked for before is done first, the scan's problem
  // is cleared, and a database that could not be opened before is tried again.
  void beginScan();
  // The scan is over: waits until its entries are written and gives what went
  // wrong with the database during it.
  ScanCacheProblem finishScan();

  // The entries of `kind` made with `tag` for the files at `paths`. Empty when
  // the database cannot be read. Marks the files' entries as seen today.
  CacheSnapshot load(CacheKind kind, std::uint32_t tag, const std::vector<QString>& paths);

  // Keeps `value` as the file's result of `kind` (replacing an older one),
  // written soon by the writer thread.
  void store(CacheKind kind, std::uint32_t tag, const QString& path, const FileStatus& status, QByteArray value);

  // Removes every entry. Without `wait` it returns at once and the writer
  // thread does it.
  void clear(bool wait);

  // Every entry the database holds of `kind`, for tests and benchmarks; -1
  // when it cannot be read.
  std::int64_t countEntries(CacheKind kind);

 private:
  struct Pending {
    std::string path;
    CacheKind kind;
    std::uint32_t tag = 0;
    CacheStamp stamp;
    QByteArray value;  // empty: only mark the entry as seen
  };

  void writerLoop();
  // Everything below runs with dbMutex_ held.
  bool ensureOpen();
  bool openDatabase();
  // SQLITE_OK with db_ open and ready, else the first error (db_ may be left
  // open: the caller closes it).
  int openOnce();
  void closeDatabase();
  // Moves the damaged files aside and opens a fresh database.
  bool replaceDamaged();
  // A statement failed with `code`: damage is replaced, anything else makes
  // the cache unavailable for the rest of the scan's problem.
  void fail(int code);
  void writeBatch(std::vector<Pending>& batch);
  void doClear();
  void pruneIfDue();

  const QString path_;
  const DayClock today_;

  std::mutex dbMutex_;
  sqlite3* db_ = nullptr;
  bool openTried_ = false;
  bool writesFailed_ = false;
  bool pruneChecked_ = false;
  ScanCacheProblem problem_ = ScanCacheProblem::none;

  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<Pending> pending_;
  bool clearRequested_ = false;
  bool flushRequested_ = false;
  bool stop_ = false;
  bool busy_ = false;  // the writer holds a batch
  std::thread writer_;
};
