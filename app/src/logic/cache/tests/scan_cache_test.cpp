/*
 * Pins down when a stored scan result may be used again, and what the cache may do to the file at
 * its path. Many tests write through one ScanCache, let it go out of scope and read through a
 * second, so that the database is judged and not memory. A value comes back in two steps: load()
 * takes a snapshot for the asked paths, then find() holds a file's present status against the
 * stored one. finishScan() comes after the store() calls and before another connection looks, and
 * its result tells how the file fared. Further tests cover the hash index and the byte form of the
 * values.
 */
#include "app/src/logic/cache/scan_cache.h"

#include "app/src/logic/cache/cache_records.h"
#include "core/src/platform/native_path.h"
#include "testing/local_file_system_view.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
// The 64-bit type carries over to products such as 1000 * kDay, which is 8.64 * 10^16 ns and fits
// with room to spare.
constexpr std::int64_t kDay = 86'400 * kSecond;

// The machine's file system, except that the files named in these tests need
// not exist: the volume of each device number is the one the test names.
class NamedVolumes final : public LocalFileSystemView {
 public:
  // Devices 7 and 99 are one card plugged in twice under different numbers, and 8 is another card.
  // A number not listed, such as 5, gives no volume at all.
  std::map<std::uint64_t, QByteArray> volumes{{7, "card A"}, {99, "card A"}, {8, "card B"}};

  std::optional<QByteArray> volumeIdentity(const QString&, std::uint64_t device) const override {
    const auto it = volumes.find(device);
    return it == volumes.end() ? std::nullopt : std::optional<QByteArray>(it->second);
  }
  // The database is a real file in a TempTree, so the calls that make or rename it are passed on
  // to the machine.
  FsResult<Done> makePrivateFolders(const QString& folder) const override { return local().makePrivateFolders(folder); }
  FsResult<bool> createPrivateFile(const QString& path) const override { return local().createPrivateFile(path); }
  FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to) const override {
    return local().renameWithoutReplacing(from, to);
  }
};

// Handed out as const, so no test can alter the volumes for another, and being static it outlives
// each cache built on it.
const NamedVolumes& namedVolumes() {
  static const NamedVolumes fs;
  return fs;
}

// The arguments are neighbouring integers that convert silently, so a swapped pair still compiles:
// size, modified, changed, inode, device. Without a device the file lies on card A.
FileStatus statusOf(std::int64_t size, std::int64_t modifiedNs, std::int64_t changedNs, std::uint64_t inode,
                    std::uint64_t device = 7) {
  FileStatus s;
  s.id = FileId{device, inode};
  s.type = FileType::regular;
  s.size = size;
  s.modifiedNs = modifiedNs;
  s.changedNs = changedNs;
  return s;
}

// Does not make the folder. The cache makes it when it opens the database, and a test that plants
// a file there first has to call mkdir itself.
QString dbPath(const TempTree& tree) { return pathFromNative(tree.path("cache/scan.sqlite3")); }

// One number from a database file, read by a connection of the test's own.
std::int64_t queryNumber(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  // No count can be -1, so a failed open, bad SQL or an empty result fails the caller's comparison
  // instead of passing for 0.
  std::int64_t number = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    number = sqlite3_column_int64(stmt, 0);
  }
  // Comes before the close, because sqlite3_close refuses while a statement is open. Both calls
  // accept null, which covers the steps the condition did not reach.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return number;
}

CacheQuery queryOf(const std::vector<QString>& paths) {
  CacheQuery query;
  for (const QString& path : paths) query.add(path);
  return query;
}

// A file's value stored by one cache object, then looked up by a fresh one.
TEST(ScanCache, AnEntryIsUsedOnlyForTheSameVersionOfTheSameFile) {
  TempTree tree;
  // The odd nanoseconds, 123 and 456, let the rows below change a time by 1 ns and so catch any
  // rounding. Both times lie just after the epoch and count as settled against today's clock.
  const FileStatus stored = statusOf(100, 1'000'000'123, 2'000'000'456, 42);
  const QString file = QStringLiteral("/photos/a.jpg");
  {
    ScanCache cache(namedVolumes(), dbPath(tree));
    cache.beginScan();
    cache.store(CacheKind::exact, 1, file, stored, QByteArray("value"));
    EXPECT_EQ(cache.finishScan(), ScanCacheProblem::none);
  }
  struct Case {
    const char* name;
    FileStatus now;
    CacheKind kind;
    std::uint32_t tag;
    bool hit;
  };
  // Each row changes one thing. Device 99 must hit, because the volume's name counts and not the
  // number the system gave it. The change time is compared as well, since a program can set the
  // modification time back after rewriting a file but cannot simply do so with the change time.
  const Case cases[] = {
      {"unchanged", stored, CacheKind::exact, 1, true},
      {"other device, same volume (re-plugged)", statusOf(100, 1'000'000'123, 2'000'000'456, 42, 99),
       CacheKind::exact, 1, true},
      {"other volume (another card, same path, inode and times)", statusOf(100, 1'000'000'123, 2'000'000'456, 42, 8),
       CacheKind::exact, 1, false},
      {"volume that cannot be told", statusOf(100, 1'000'000'123, 2'000'000'456, 42, 5), CacheKind::exact, 1, false},
      {"other size", statusOf(101, 1'000'000'123, 2'000'000'456, 42), CacheKind::exact, 1, false},
      {"other modification ns", statusOf(100, 1'000'000'124, 2'000'000'456, 42), CacheKind::exact, 1, false},
      {"other change time (rewritten, mtime restored)", statusOf(100, 1'000'000'123, 2'000'000'457, 42),
       CacheKind::exact, 1, false},
      {"other inode", statusOf(100, 1'000'000'123, 2'000'000'456, 43), CacheKind::exact, 1, false},
      {"other algorithm tag", stored, CacheKind::exact, 2, false},
      {"other kind", stored, CacheKind::image, 1, false},
  };
  ScanCache cache(namedVolumes(), dbPath(tree));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kind and tag can only be told apart here, as find() is not given them. The file's present
    // status is first known to find().
    const CacheSnapshot snapshot = cache.load(c.kind, c.tag, {file});
    const std::optional<QByteArray> value = snapshot.find(file, c.now);
    ASSERT_EQ(value.has_value(), c.hit);
    if (value) {
      EXPECT_EQ(*value, QByteArray("value"));
    }
  }
}

// Loading reads ranges of the table by folder: neighbours whose names share a
// prefix must neither leak in nor be missed, whatever the roots.
TEST(ScanCache, LoadFindsExactlyTheAskedFilesAcrossFolders) {
  TempTree tree;
  ScanCache cache(namedVolumes(), dbPath(tree));
  // The folders /a/b, /a/b/c, /a/b-x and /a/bc begin alike. In byte order '-' sorts before '/' and
  // 'c' after it, so a range that is too wide for /a/b takes in neighbours on either side. The
  // last name adds bytes beyond ASCII.
  const QStringList stored = {"/a/b/1", "/a/b/c/2", "/a/b-x/3", "/a/bc/4", "/a/5", "/z/6", "/a/b\xc3\xa9/7"};
  for (int i = 0; i < stored.size(); ++i) {
    // The size i + 1 and the digit i differ for each entry, so a value handed out for the wrong
    // path is noticed.
    cache.store(CacheKind::tags, 1, stored[i], statusOf(i + 1, 1, 1, 1), QByteArray(1, char('0' + i)));
  }
  cache.finishScan();
  // Five of these six are stored. The sixth shares its folder with a stored file, so finding the
  // folder is not enough for a hit.
  const std::vector<QString> asked = {"/a/b/1", "/a/b/c/2", "/a/bc/4", "/z/6", "/a/b\xc3\xa9/7", "/a/b/missing"};
  const CacheSnapshot snapshot = cache.load(CacheKind::tags, 1, queryOf(asked));
  EXPECT_EQ(snapshot.size(), 5u);
  for (int i : {0, 1, 3, 5, 6}) {
    const std::optional<QByteArray> value = snapshot.find(stored[i], statusOf(i + 1, 1, 1, 1));
    ASSERT_TRUE(value.has_value()) << stored[i].toStdString();
    EXPECT_EQ(*value, QByteArray(1, char('0' + i)));
  }
  // Asked with the size it was stored with, 3, so the miss can only mean that the snapshot does
  // not hold it.
  EXPECT_FALSE(snapshot.find("/a/b-x/3", statusOf(3, 1, 1, 1)));
}

// Every position holding a hash lies in the range the index gives for it,
// whatever the hashes' spread: runs of one value, neighbours in one slot,
// the extremes, more hashes than slots.
TEST(SortedHashIndex, TheRangeOfAHashHoldsEveryPositionWithIt) {
  std::vector<std::uint64_t> spread;
  // Multiplying by an odd number modulo 2^64 maps different i to different values, so these are
  // 5,000 distinct hashes.
  for (std::uint64_t i = 0; i < 5000; ++i) spread.push_back(i * 0x9E3779B97F4A7C15ull);
  const struct {
    const char* what;
    std::vector<std::uint64_t> hashes;
  } cases[] = {
      {"none", {}},
      {"one", {42}},
      {"the extremes", {0, 0, 1, UINT64_MAX - 1, UINT64_MAX, UINT64_MAX}},
      {"a run of one value", std::vector<std::uint64_t>(100, 7)},
      {"neighbours sharing the top bits", {1ull << 60, (1ull << 60) + 1, (1ull << 60) + 2}},
      {"thousands, spread out", spread},
  };
  for (const auto& c : cases) {
    std::vector<std::uint64_t> sorted = c.hashes;
    std::sort(sorted.begin(), sorted.end());
    // The index reads hashes by position through the callback, which refers to this vector, so the
    // vector must be sorted first and stay unchanged while the index is in use.
    const SortedHashIndex index(sorted.size(), [&](std::size_t i) { return sorted[i]; });
    for (std::size_t at = 0; at < sorted.size(); ++at) {
      // The range may be wider than the run of equal hashes but never narrower. For the hundred
      // sevens it has to be 0 to 100, whichever position is tried.
      const auto [first, end] = index.range(sorted[at]);
      EXPECT_TRUE(first <= at && at < end) << c.what << ": position " << at;
      EXPECT_LE(end, sorted.size()) << c.what;
    }
    // A hash the lists were not built around must still give a well-formed range, even in the
    // empty index, where the end can only be 0.
    const auto [first, end] = index.range(0x0123456789ABCDEFull);
    EXPECT_LE(first, end) << c.what;
    EXPECT_LE(end, sorted.size()) << c.what;
  }
}

TEST(ScanCache, TheDatabaseAndTheFolderItMadeArePrivate) {
  TempTree tree;
  ScanCache cache(namedVolumes(), dbPath(tree));
  // Called for its effect too: the database has to be opened before there is a folder and a file
  // to look at.
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 0);
  struct stat st {};
  ASSERT_EQ(::stat(tree.path("cache").c_str(), &st), 0);
  // The mask drops the file type bits. The database lists the paths of scanned files, so nobody
  // but the owner gets access to it or its folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(tree.path("cache/scan.sqlite3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ScanCache, EntriesNotSeenFor90DaysArePrunedAndLoadingCountsAsSeen) {
  TempTree tree;
  const FileStatus st = statusOf(1, 1, 1, 1);
  {
    ScanCache cache(namedVolumes(), dbPath(tree), [] { return 1000 * kDay; });
    // Lies alone in its folder and alone on card B, so pruning it leaves a folder row and a volume
    // row that no entry uses.
    cache.store(CacheKind::exact, 1, "/gone/old", statusOf(1, 1, 1, 1, 8), "x");
    cache.store(CacheKind::exact, 1, "/seen-again", st, "x");
    cache.finishScan();
  }
  {
    // Day 1080: the second file is listed by a scan, the first is not.
    ScanCache cache(namedVolumes(), dbPath(tree), [] { return 1080 * kDay; });
    // The snapshot is not needed. Asking for the path is what renews its date, without storing it
    // again.
    cache.load(CacheKind::exact, 1, {"/seen-again"});
    cache.finishScan();
  }
  {
    // On day 1091 the first file has been unseen for 91 days and the second for 11, so the limit
    // of 90 falls between them.
    ScanCache cache(namedVolumes(), dbPath(tree), [] { return 1091 * kDay; });
    cache.beginScan();
    cache.load(CacheKind::exact, 1, {"/nothing"});  // opens the database; the pruning follows
    cache.finishScan();
    EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/gone/old"}).size(), 0u);
    EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/seen-again"}).size(), 1u);
  }
  // The folder and volume only the pruned entry named went with it.
  EXPECT_EQ(queryNumber(tree.path("cache/scan.sqlite3"), "SELECT count(*) FROM folders"), 1);
  // What remains is card A, which /seen-again still uses.
  EXPECT_EQ(queryNumber(tree.path("cache/scan.sqlite3"), "SELECT count(*) FROM volumes"), 1);
}

// Each batch is one transaction; once it is checkpointed the next one writes
// the journal from its start again. A statement left open across a commit
// keeps a snapshot that forbids that, and the journal grows by every batch.
TEST(ScanCache, TheJournalIsReusedFromBatchToBatch) {
  TempTree tree;
  ScanCache cache(namedVolumes(), dbPath(tree));
  const std::string journal = tree.path("cache/scan.sqlite3-wal");
  // With 64 bytes of value and at least 60 of name, 30,000 rows come to 3.72 MB or more for each
  // batch.
  const QByteArray value(64, 'v');
  const QString padding(60, u'n');
  std::int64_t firstBatch = 0;
  for (int batch = 0; batch < 4; ++batch) {
    // Enough pages that the commit is followed by a checkpoint.
    for (int i = 0; i < 30000; ++i) {
      // The batch number is in the folder, so each batch adds new rows instead of replacing those
      // of the last one.
      cache.store(CacheKind::exact, 1, QStringLiteral("/b%1/%2%3").arg(batch).arg(padding).arg(i), statusOf(1, 1, 1, 1),
                  value);
    }
    ASSERT_EQ(cache.finishScan(), ScanCacheProblem::none);
    // Measured while the cache is still open, because SQLite removes this journal when the last
    // connection closes in good order.
    if (batch == 0) firstBatch = std::filesystem::file_size(journal);
  }
  // Were each batch appended, four would take about four times the first. Twice the first leaves
  // room for batches of uneven size and still tells the two apart.
  EXPECT_LT(std::filesystem::file_size(journal), 2 * firstBatch);
}

TEST(ScanCache, ClearRemovesEveryEntry) {
  TempTree tree;
  ScanCache cache(namedVolumes(), dbPath(tree));
  cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
  cache.finishScan();
  ASSERT_EQ(cache.countEntries(CacheKind::exact), 1);
  cache.clear(true);
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 0);
  // The paths leave the file too.
  EXPECT_EQ(queryNumber(tree.path("cache/scan.sqlite3"), "SELECT count(*) FROM folders"), 0);
}

// The racy rule: a write in the same tick of the file system's clock as the
// times an entry was stored with leaves them as they are, so an entry is kept
// only for times settled well before the scan that computed it.
TEST(ScanCache, AnEntryIsKeptOnlyWhenTheFileTimesWereSettledBeforeTheScan) {
  TempTree tree;
  constexpr std::int64_t kScan = 1'700'000'000 * kSecond;
  // The limit is 2 s, with exactly 2 s still kept, and both times must meet it: a modification 1.9
  // s before is refused although the change lies 3 s back, and the reverse holds for a change half
  // a second before. In 19 * kSecond / 10 the product comes first, so integer division loses
  // nothing.
  const struct {
    const char* name;
    std::int64_t modifiedNs;
    std::int64_t changedNs;
    bool kept;
  } cases[] = {
      {"both 3 s before the scan", kScan - 3 * kSecond, kScan - 3 * kSecond, true},
      {"both exactly 2 s before", kScan - 2 * kSecond, kScan - 2 * kSecond, true},
      {"modified in the second the scan began (1-second times)", kScan, kScan, false},
      {"modified 1.9 s before (2-second times)", kScan - 19 * kSecond / 10, kScan - 3 * kSecond, false},
      {"changed half a second before", kScan - 3 * kSecond, kScan - kSecond / 2, false},
      {"times ahead of this machine's clock", kScan + 60 * kSecond, kScan + 60 * kSecond, false},
  };
  {
    ScanCache cache(namedVolumes(), dbPath(tree), [] { return kScan; });
    for (const auto& c : cases) {
      cache.store(CacheKind::exact, 1, "/" + QString::fromUtf8(c.name), statusOf(1, c.modifiedNs, c.changedNs, 1), "x");
    }
    cache.finishScan();
  }
  // A day later even the time 60 s ahead has passed, so a miss here comes from the clock of the
  // scan that stored the entry, not from this one.
  ScanCache later(namedVolumes(), dbPath(tree), [] { return kScan + kDay; });
  std::vector<QString> paths;
  for (const auto& c : cases) paths.push_back("/" + QString::fromUtf8(c.name));
  const CacheSnapshot snapshot = later.load(CacheKind::exact, 1, queryOf(paths));
  for (const auto& c : cases) {
    EXPECT_EQ(snapshot.find("/" + QString::fromUtf8(c.name), statusOf(1, c.modifiedNs, c.changedNs, 1)).has_value(), c.kept)
        << c.name;
  }
}

// Runs SQL on a database file from a connection of the test's own.
void execSql(const std::string& file, const std::string& sql) {
  // The connection is closed before returning, so a test can read the file's bytes or open a cache
  // on it without a lock in the way.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}


// The tables of the version made before the cache carried its mark.
constexpr const char* kUnmarkedTables =
    "CREATE TABLE IF NOT EXISTS entries(path BLOB NOT NULL, kind INTEGER NOT NULL, tag INTEGER NOT NULL,"
    " size INTEGER NOT NULL, mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, inode INTEGER NOT NULL,"
    " seen INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(path, kind)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;";

// Whatever sits at the cache's path without being this program's cache is
// never written, renamed or used.
TEST(ScanCache, AFileThatIsNotOursIsRefusedAndLeftAsItWas) {
  // Each maker plants a file that lacks some sign of being ours. A table named entries is not
  // enough, nor is user_version 1, nor even our own old tables when a foreign table or another
  // program's application_id comes with them.
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a text file", [](const std::string& f) { std::ofstream(f) << "my notes\n"; }},
      {"another program's database with a table named entries",
       [](const std::string& f) { execSql(f, "CREATE TABLE entries(path, kind); INSERT INTO entries VALUES('a', 1);"); }},
      {"another program's database at user_version 0",
       [](const std::string& f) { execSql(f, "CREATE TABLE notes(t); INSERT INTO notes VALUES('keep');"); }},
      {"another program's database at user_version 1, not our tables",
       [](const std::string& f) { execSql(f, "CREATE TABLE entries(path, kind); PRAGMA user_version=1;"); }},
      {"our old tables plus one of another program's",
       [](const std::string& f) { execSql(f, std::string(kUnmarkedTables) + "CREATE TABLE x(y); PRAGMA user_version=1;"); }},
      {"a database marked by another program",
       [](const std::string& f) { execSql(f, std::string(kUnmarkedTables) + "PRAGMA application_id=1234;"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.mkdir("cache");
    const std::string file = tree.path("cache/scan.sqlite3");
    c.make(file);
    const std::string before = readText(file);
    {
      ScanCache cache(namedVolumes(), pathFromNative(file));
      EXPECT_TRUE(cache.holdsForeignFile());
      // Goes through the calls of a whole scan and a clear, since each of them could write. The
      // scan gets no entries and is told the cache is unavailable, not that it was replaced.
      cache.beginScan();
      cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
      EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/f"}).size(), 0u);
      EXPECT_EQ(cache.finishScan(), ScanCacheProblem::unavailable);
      cache.clear(true);
    }
    EXPECT_EQ(readText(file), before);
    // SQLite puts the first three beside a database it works on, and the last is the name a
    // damaged cache is moved to, so none of them may appear next to a foreign file.
    for (const char* suffix : {"-wal", "-shm", "-journal", ".damaged"}) EXPECT_FALSE(pathExists(file + suffix)) << suffix;
  }
}

TEST(ScanCache, ACacheMadeBeforeTheMarkIsTakenOverEmpty) {
  TempTree tree;
  tree.mkdir("cache");
  const std::string file = tree.path("cache/scan.sqlite3");
  // These are the same old tables as in the refused case above, but with nothing foreign beside
  // them, and that makes the file ours to rebuild.
  execSql(file, std::string(kUnmarkedTables) +
                    "INSERT INTO entries VALUES(CAST('/f' AS BLOB), 1, 1, 1, 1, 1, 1, 1, x'00'); PRAGMA user_version=1;");
  ScanCache cache(namedVolumes(), pathFromNative(file));
  EXPECT_FALSE(cache.holdsForeignFile());
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 0);  // its entries name no volume
  // Storing and finding /f again shows that the emptied file has been given tables the present
  // cache can use.
  cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
  EXPECT_EQ(cache.finishScan(), ScanCacheProblem::none);
  EXPECT_TRUE(cache.load(CacheKind::exact, 1, {"/f"}).find("/f", statusOf(1, 1, 1, 1)).has_value());
}

TEST(ScanCache, ADamagedCacheOfOursIsMovedAsideUnderANameThatReplacesNothing) {
  TempTree tree;
  const std::string file = tree.path("cache/scan.sqlite3");
  {
    ScanCache cache(namedVolumes(), dbPath(tree));
    cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
    cache.finishScan();
  }
  tree.write("cache/scan.sqlite3.damaged", "kept 1");
  // The name .damaged.1 is free, but its journal's name is not, and SQLite would take that file
  // for part of a database moved there. The first number with nothing in the way is therefore 2.
  tree.write("cache/scan.sqlite3.damaged.1-wal", "kept 2");
  {
    // Page 1 past its header: the schema can no longer be read.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite keeps application_id and user_version in the first 100 bytes. Leaving those intact
    // lets the file still be known as ours, so it counts as damaged and not as foreign.
    damage.seekp(100);
    damage << std::string(3000, '\x55');
  }
  ScanCache cache(namedVolumes(), dbPath(tree));
  cache.beginScan();
  EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/f"}).size(), 0u);
  EXPECT_EQ(cache.finishScan(), ScanCacheProblem::replaced);
  EXPECT_EQ(cache.movedAsideTo(), pathFromNative(file + ".damaged.2"));
  EXPECT_EQ(readText(file + ".damaged"), "kept 1");
  EXPECT_EQ(readText(file + ".damaged.1-wal"), "kept 2");
  EXPECT_FALSE(pathExists(file + ".damaged.1"));
  // The overwritten bytes are still at offset 100, so the file was set aside as it was, not
  // repaired on the way.
  EXPECT_EQ(readText(file + ".damaged.2").substr(100, 3000), std::string(3000, '\x55'));
  // The fresh database works at once.
  cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
  cache.finishScan();
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 1);
}

TEST(ScanCache, AValueLargerThanAnyWeWriteIsRefused) {
  TempTree tree;
  const std::string file = tree.path("cache/scan.sqlite3");
  const FileStatus st = statusOf(1, 1, 1, 1);
  {
    ScanCache cache(namedVolumes(), dbPath(tree));
    cache.store(CacheKind::exact, 1, "/big", st, "x");
    cache.store(CacheKind::exact, 1, "/small", st, "y");
    cache.finishScan();
  }
  // The value grows to 209,715,200 bytes through zeroblob, without being spelled out in the SQL.
  // Names are stored as blobs, and SQLite never finds a text equal to a blob, so without the cast
  // the update would match no row.
  execSql(file, "PRAGMA journal_mode=DELETE;"
                "UPDATE entries SET value = zeroblob(200 * 1024 * 1024) WHERE name = CAST('big' AS BLOB);");
  ScanCache cache(namedVolumes(), dbPath(tree));
  const CacheSnapshot snapshot = cache.load(CacheKind::exact, 1, {"/big", "/small"});
  EXPECT_FALSE(snapshot.find("/big", st));
  // The oversized row costs only its own entry; its neighbour in the same folder is still found.
  EXPECT_TRUE(snapshot.find("/small", st));
}

// An entry names its folder and volume by number; a number that names
// nothing, or a folder or volume row that is not ours in shape, is a miss for
// the entries behind it and nothing else.
TEST(ScanCache, AnEntryWhoseFolderOrVolumeRowIsNotOursIsAMiss) {
  const struct {
    const char* name;
    const char* spoil;
  } cases[] = {
      {"a volume number that names no volume", "UPDATE entries SET volume = 99 WHERE name = CAST('f' AS BLOB)"},
      {"a folder number that names no folder", "UPDATE entries SET folder = 99 WHERE name = CAST('f' AS BLOB)"},
      {"a folder path of another type", "UPDATE folders SET path = 5 WHERE path = CAST('/a' AS BLOB)"},
      {"a volume name too long to be one", "UPDATE volumes SET name = zeroblob(5000) WHERE name = CAST('card B' AS BLOB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    const FileStatus onA = statusOf(1, 1, 1, 1, 7);
    const FileStatus onB = statusOf(1, 1, 1, 1, 8);
    {
      ScanCache cache(namedVolumes(), dbPath(tree));
      // Each spoiled row lies behind this entry, the only one on card B. /b/h shares neither
      // folder nor volume with it and has to survive each case. /a/g is not checked, because a
      // spoiled row for folder /a takes it along.
      cache.store(CacheKind::exact, 1, "/a/f", onB, "x");
      cache.store(CacheKind::exact, 1, "/a/g", onA, "y");
      cache.store(CacheKind::exact, 1, "/b/h", onA, "z");
      cache.finishScan();
    }
    execSql(tree.path("cache/scan.sqlite3"), std::string("PRAGMA journal_mode=DELETE;") + c.spoil);
    ScanCache cache(namedVolumes(), dbPath(tree));
    const CacheSnapshot snapshot = cache.load(CacheKind::exact, 1, {"/a/f", "/a/g", "/b/h"});
    EXPECT_FALSE(snapshot.find("/a/f", onB));
    EXPECT_TRUE(snapshot.find("/b/h", onA));
    // A bad row is not treated as damage to the whole file, which would have cost the good entries
    // too.
    EXPECT_EQ(cache.finishScan(), ScanCacheProblem::none);
  }
}

TEST(ScanCache, ACancelledScanStopsReadingTheDatabase) {
  TempTree tree;
  std::vector<QString> paths;
  {
    ScanCache cache(namedVolumes(), dbPath(tree));
    for (int i = 0; i < 5000; ++i) {
      paths.push_back(QStringLiteral("/many/%1").arg(i));
      cache.store(CacheKind::exact, 1, paths.back(), statusOf(1, 1, 1, 1), "x");
    }
    cache.finishScan();
  }
  ScanCache cache(namedVolumes(), dbPath(tree));
  CancelToken cancel;
  // Cancelled before the scan begins, so the expected count is exactly 0 and does not depend on
  // how far a read had got.
  cancel.cancel();
  cache.beginScan(cancel);
  EXPECT_EQ(cache.load(CacheKind::exact, 1, queryOf(paths)).size(), 0u);
  cache.finishScan();
  // Begun without a token, so the cancelled one must not linger, or the load below would come back
  // empty again.
  cache.beginScan();  // the next scan reads it again
  EXPECT_EQ(cache.load(CacheKind::exact, 1, queryOf(paths)).size(), paths.size());
}

TEST(CacheRecords, ValuesComeBackAsTheyWere) {
  ExactCacheValue exact;
  // The two hashes are filled with different bytes, so a mix-up between them would show.
  exact.partial.fill(3);
  exact.full.emplace().fill(9);
  const auto exactBack = decodeExactValue(encodeExactValue(exact));
  ASSERT_TRUE(exactBack);
  EXPECT_EQ(exactBack->partial, exact.partial);
  EXPECT_EQ(exactBack->full, exact.full);

  // The camera name goes beyond ASCII and the date is in local time, so a loss in the text's
  // encoding or a shift by the time zone would show.
  ImageCacheValue image{ImageCacheValue::Outcome::accepted, ImageFingerprint{0x7123456789abcdefull, 640, 480, "jpg"},
                        ImageExifInfo{QStringLiteral("Cam \xe2\x80\x94 1"),
                                      QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::LocalTime), 400}};
  const auto imageBack = decodeImageValue(encodeImageValue(image));
  ASSERT_TRUE(imageBack);
  EXPECT_EQ(imageBack->fingerprint.hash, image.fingerprint.hash);
  EXPECT_EQ(imageBack->fingerprint.width, 640);
  EXPECT_EQ(imageBack->fingerprint.format, "jpg");
  ASSERT_TRUE(imageBack->exif);
  EXPECT_EQ(imageBack->exif->camera, image.exif->camera);
  EXPECT_EQ(imageBack->exif->taken, image.exif->taken);
  EXPECT_EQ(imageBack->exif->iso, 400);

  AudioFileInfo song;
  song.title = QString(QChar(0xd800)) + "lone surrogate";  // kept as it was, not as UTF-8 would
  song.artist = "Band";
  song.duration = Milliseconds(123456);
  song.year = 1999;
  song.titleFromFileName = true;
  const auto songBack = decodeTagsValue(encodeTagsValue(song));
  // The optional has two levels: the outer is empty when the bytes cannot be decoded, the inner
  // when the stored result was that there are no tags. One level alone could not tell a known
  // "nothing" from a miss.
  ASSERT_TRUE(songBack && *songBack);
  EXPECT_EQ((*songBack)->title, song.title);
  EXPECT_EQ((*songBack)->artist, song.artist);
  // The album was not set and has to come back absent, not as an empty text.
  EXPECT_EQ((*songBack)->album, std::nullopt);
  EXPECT_EQ((*songBack)->duration, song.duration);
  EXPECT_EQ((*songBack)->year, 1999);
  EXPECT_TRUE((*songBack)->titleFromFileName);
  const auto noTitle = decodeTagsValue(encodeTagsValue(std::nullopt));
  ASSERT_TRUE(noTitle);
  EXPECT_FALSE(*noTitle);

  // 1e-300 is too small for a float and would become 0, so the exact comparison below shows that
  // full doubles are kept.
  SoundFingerprint print{{0.5, -0.25, 1e-300}, 22050, 1234567};
  const auto printBack = decodeSoundValue(encodeSoundValue(print));
  ASSERT_TRUE(printBack && *printBack);
  EXPECT_EQ((*printBack)->vector, print.vector);
  EXPECT_EQ((*printBack)->sampleRate, 22050);
  EXPECT_EQ((*printBack)->sampleCount, 1234567);
}

TEST(CacheRecords, BytesThatWereNotWrittenSoAreMisses) {
  AudioFileInfo song;
  song.title = "Song";
  // The damaged samples are made from values that decode, so that the change made to each is the
  // only thing wrong with it.
  const QByteArray goodTags = encodeTagsValue(song);
  const QByteArray goodSound = encodeSoundValue(SoundFingerprint{{0.5}, 8000, 10});
  const QByteArray goodImage =
      encodeImageValue({ImageCacheValue::Outcome::accepted, ImageFingerprint{1, 10, 10, "png"}, std::nullopt});
  const QByteArray nan = [&] {
    QByteArray b = goodSound;
    // The vector holds a single double in the last 8 bytes, which are overwritten here. The length
    // is given because the new bytes begin with zeros, where a plain C string would end.
    b.replace(b.size() - 8, 8, QByteArray("\0\0\0\0\0\0\xf8\x7f", 8));
    return b;
  }();
  struct Case {
    const char* name;
    bool decodes;
  };
  // Decoding happens while the table is built, and the loop only reads the outcome. Besides values
  // cut short or too long, it tries a title length far greater than the bytes present, which must
  // not be believed.
  const Case cases[] = {
      {"exact: 31 bytes", decodeExactValue(QByteArray(31, 'x')).has_value()},
      {"exact: 48 bytes", decodeExactValue(QByteArray(48, 'x')).has_value()},
      {"exact: 65 bytes", decodeExactValue(QByteArray(65, 'x')).has_value()},
      {"tags: cut short", decodeTagsValue(goodTags.left(goodTags.size() - 1)).has_value()},
      {"tags: a byte too many", decodeTagsValue(goodTags + 'x').has_value()},
      {"tags: flag 2", decodeTagsValue(QByteArray(1, '\2')).has_value()},
      {"tags: huge title length", decodeTagsValue(QByteArray("\1\0\xff\xff\xff\xff\xff\xff\xff\x7f", 10)).has_value()},
      {"sound: cut short", decodeSoundValue(goodSound.left(goodSound.size() - 3)).has_value()},
      {"sound: not a number", decodeSoundValue(nan).has_value()},
      {"image: unknown outcome", decodeImageValue(QByteArray(1, '\4')).has_value()},
      {"image: cut short", decodeImageValue(goodImage.left(goodImage.size() - 1)).has_value()},
      {"empty", decodeImageValue(QByteArray()).has_value() || decodeTagsValue(QByteArray()).has_value() ||
                    decodeSoundValue(QByteArray()).has_value()},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.decodes) << c.name;
}

}  // namespace
