#pragma once
// A persistent cache of per-file scan results (digests, fingerprints, tag
// records) in one SQLite database, so that a rescan reads only what changed.
//
// An entry is keyed by the file's path and the kind of result, and is used
// only when the file's size, modification time and change time (both in
// nanoseconds), inode and volume equal those stored with it, and its tag
// (which algorithm with which parameters made it) equals the one asked for.
// The change time cannot be set back by a program, so content rewritten
// behind a restored modification time is a miss. The volume is its identity
// (file-system id or UUID), not the device number, which changes across
// reboots and re-plugs: another card in the same reader, with the same paths,
// inodes and times, is a miss.
//
// A file's times say nothing about writes made in the same tick of its file
// system's clock. An entry is kept only when the file's modification and
// change times are settled: at least kSettledNs older than the scan that
// computed it, so any later write shows as a newer time. 2 s covers every
// file system we meet, whatever its timestamp granularity (1 ns on most, 1 s
// on ext4 with small inodes and HFS+, 2 s on FAT), so it is not learned per
// volume; a file changed in the two seconds before a scan is read again.
//
// The database file is this program's only when it carries its mark and
// exactly its tables (cache_database.h); any other file at the path is left
// untouched and never used. Failure of the database never changes a result.
// A damaged file of ours is moved aside (".damaged", ".damaged.1", ...) and a
// fresh one started; a locked, read-only, full or newer database is left
// alone and the scan runs without it or without saving. Each scan's problem is
// handed back by finishScan(). Nothing in the database runs code, and a scan's
// cancel interrupts reading it.
//
// Entries are written on a thread of the cache's own, in large transactions
// committed at least every few seconds, at the end of each scan and on
// destruction, so a cancelled scan keeps what it computed and a killed or
// crashed one keeps all but its last seconds. Entries whose files were not seen for 90 days are
// removed there too, at most once a day. Files that are absent (an unplugged
// disk) never lose their entries for that alone.
//
// Thread rules: every method may be called from any thread at once; the
// database is opened on first use by the thread that first needs it, never in
// the constructor.
#include "app/src/logic/cache/volume_identities.h"
#include "app/src/logic/scan/models.h"
#include "core/src/platform/file_system.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

// How much older than the scan that computed an entry its file's times must
// be for the entry to be kept.
inline constexpr std::int64_t kSettledNs = 2'000'000'000;

// An index over hashes sorted in ascending order, by their top bits: the
// positions that may hold a hash are found with one read instead of the
// twenty scattered probes of a binary search over a million rows.
class SortedHashIndex {
 public:
  SortedHashIndex() = default;
  // Over `count` hashes, `hashOf(i)` the i-th.
  template <class HashOf>
  SortedHashIndex(std::size_t count, HashOf hashOf) {
    int bits = 1;
    while (bits < kMostBits && (std::size_t{1} << bits) < count) ++bits;
    shift_ = 64 - bits;
    const std::size_t slotCount = std::size_t{1} << bits;
    starts_.resize(slotCount + 1);
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
      starts_[slot] = static_cast<std::uint32_t>(at);
      while (at < count && (hashOf(at) >> shift_) == slot) ++at;
    }
    starts_[slotCount] = static_cast<std::uint32_t>(at);
  }
  // The positions [first, end) whose hash may be `hash`.
  std::pair<std::size_t, std::size_t> range(std::uint64_t hash) const {
    if (starts_.empty()) return {0, 0};
    const std::size_t slot = hash >> shift_;
    return {starts_[slot], starts_[slot + 1]};
  }

 private:
  static constexpr int kMostBits = 24;
  int shift_ = 63;
  // Positions fit 32 bits: no snapshot holds four billion rows.
  std::vector<std::uint32_t> starts_;
};

// The files a scan asks the cache about, kept as what a load needs: each
// path's hash and the folders that hold them. A million files cost eight
// bytes each here, not a path text. Filled by one thread.
class CacheQuery {
 public:
  CacheQuery() = default;
  CacheQuery(std::initializer_list<ListedPath> paths) {
    for (const ListedPath& path : paths) add(path);
  }
  void add(const ListedPath& path);
  bool empty() const { return hashes_.empty(); }

 private:
  friend class ScanCache;
  std::vector<std::uint64_t> hashes_;
  std::unordered_set<std::string> folders_;
  std::string lastFolder_;
  std::string native_;  // reused
};

// The stored entries of one kind and tag for the files of one scan, read at
// once. Read-only after load(): any number of threads may look up at once.
//
// Entries are found by a 64-bit hash of their path and kept packed, values
// side by side in one block: a rescan of a million files holds no string per
// file. Two paths of one hash cannot mix up their values, since an entry is
// served only to a file of its stamp and volume: size, both times to the
// nanosecond and inode name the file itself, whatever path reached it.
class CacheSnapshot {
 public:
  // The stored value when the entry's stamp and volume are the file's;
  // nothing otherwise. The bytes stay the snapshot's: valid while it lives.
  std::optional<QByteArray> find(const ListedPath& path, const FileStatus& status) const;
  std::size_t size() const { return rows_.size(); }

 private:
  friend class ScanCache;
  struct Row {
    std::uint64_t pathHash = 0;
    CacheStamp stamp;
    std::uint32_t volume = 0;  // in volumes_
    std::uint32_t valueSize = 0;
    std::size_t valueAt = 0;  // in values_
  };
  std::vector<Row> rows_;  // by path hash
  SortedHashIndex index_;
  std::string values_;
  std::vector<QByteArray> volumeNames_;
  std::shared_ptr<const VolumeIdentities> volumes_;
};

class ScanCache {
 public:
  // Nanoseconds since the epoch, UTC; replaceable for tests of pruning and
  // of files whose times are not yet settled.
  using Clock = std::function<std::int64_t()>;

  // The database is opened (created with its folders) on first use; every
  // file operation but SQLite's own goes through `fs`, which also names the
  // scanned files' volumes.
  ScanCache(const FileSystem& fs, QString databasePath, Clock now = {});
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
  // Reading the database stops once `cancel` is set.
  void beginScan(CancelToken cancel = {});
  // The scan is over: waits until its entries are written and gives what went
  // wrong with the database during it.
  ScanCacheProblem finishScan();

  // The entries of `kind` made with `tag` for the files asked. Empty when
  // the database cannot be read. Marks the files' entries as seen today.
  CacheSnapshot load(CacheKind kind, std::uint32_t tag, CacheQuery files);

  // Keeps `value` as the file's result of `kind` (replacing an older one),
  // written soon by the writer thread.
  void store(CacheKind kind, std::uint32_t tag, const ListedPath& path, const FileStatus& status, QByteArray value);

  // Opens the database now if it is not open: true when the file at path()
  // is not this program's cache (another program's database, a text file).
  // Such a file is left exactly as it is and never used.
  bool holdsForeignFile();

  // Where the last damaged database was moved aside to; empty before any.
  QString movedAsideTo();

  // Removes every entry. Without `wait` it returns at once and the writer
  // thread does it.
  void clear(bool wait);

  // Every entry the database holds of `kind`, for tests and benchmarks; -1
  // when it cannot be read.
  std::int64_t countEntries(CacheKind kind);

 private:
  // An entry waiting for the writer; its path and value lie in the bytes of
  // its PendingEntries.
  struct Pending {
    std::size_t pathAt = 0;
    std::uint32_t pathSize = 0;
    std::uint32_t folderSize = 0;  // the path's bytes before its last '/'
    std::uint32_t valueSize = 0;  // right after the path; 0: only mark the entry as seen
    CacheKind kind{};
    std::uint32_t tag = 0;
    std::uint32_t volume = 0;  // in volumes
    CacheStamp stamp;
    std::int64_t computedNs = 0;
  };
  // Entries side by side in a few growing blocks: a store costs the scan no
  // allocation of its own.
  struct PendingEntries {
    std::vector<Pending> entries;
    std::string bytes;
    std::vector<QByteArray> volumes;

    void add(const std::string& path, CacheKind kind, std::uint32_t tag, const CacheStamp& stamp,
             const QByteArray& volume, std::int64_t computedNs, const QByteArray& value);
    std::string_view path(const Pending& p) const { return {bytes.data() + p.pathAt, p.pathSize}; }
    std::string_view folder(const Pending& p) const { return {bytes.data() + p.pathAt, p.folderSize}; }
    std::string_view name(const Pending& p) const {
      return {bytes.data() + p.pathAt + p.folderSize + 1, p.pathSize - p.folderSize - 1};
    }
    std::string_view value(const Pending& p) const { return {bytes.data() + p.pathAt + p.pathSize, p.valueSize}; }
  };

  // Drops the rows of `snapshot` (sorted by hash) whose path hash is not
  // among `asked` (sorted): a load reads every entry below the scanned
  // folders and keeps the asked files' only.
  static void keepAsked(CacheSnapshot& snapshot, const std::vector<std::uint64_t>& asked);
  void writerLoop();
  static int onProgress(void* self);
  // Everything below runs with dbMutex_ held.
  bool ensureOpen();
  bool openDatabase();
  // Takes the opened database when it is ready for use.
  bool adopt(sqlite3* db);
  void closeDatabase();
  // Moves the damaged files aside and opens a fresh database.
  bool replaceDamaged();
  // A statement failed with `code`: damage is replaced, anything else makes
  // the cache unavailable for the rest of the scan's problem.
  void fail(int code);
  void writeBatch(PendingEntries& batch);
  void doClear();
  void pruneIfDue();

  std::int64_t today() const;

  const FileSystem& fs_;
  const QString path_;
  const Clock now_;

  std::mutex dbMutex_;
  sqlite3* db_ = nullptr;
  // The writer's statements, prepared once per opened database.
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* touch_ = nullptr;
  CancelToken cancel_;
  bool readingForScan_ = false;  // a scan's read, which its cancel interrupts
  bool foreign_ = false;
  QString movedAside_;
  bool openTried_ = false;
  bool writesFailed_ = false;
  bool pruneChecked_ = false;
  ScanCacheProblem problem_ = ScanCacheProblem::none;

  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  PendingEntries pending_;
  bool clearRequested_ = false;
  bool flushRequested_ = false;
  bool stop_ = false;
  bool busy_ = false;  // the writer holds a batch
  // When the scan began (its reads began after) and the volumes it met.
  std::int64_t scanStartNs_ = 0;
  std::shared_ptr<const VolumeIdentities> volumes_;
  std::thread writer_;
};
