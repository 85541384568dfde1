/*
 * Checks that a duplicate group, or one member of it, stays out of later listings once hidden, and
 * that the stored list of hidden entries outlives changes to the scan cache in the same database
 * file. The table test gives one entry straight to HiddenGroups, while the StoredList tests go
 * through HiddenGroupStore and load with a new store, so that they judge what reached the disk.
 * The tests that scan run over files in memory. There a stored entry takes effect when the next
 * scan loads the list, while results already made have to be told through hide().
 */
#include "app/src/logic/cache/hidden_group_store.h"
#include "app/src/logic/cache/hidden_groups.h"
#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/pipeline/scan_results.h"

#include "core/src/platform/native_path.h"
#include "testing/local_file_system_view.h"
#include "testing/memory_file_system.h"
#include "testing/scoped_env.h"
#include "testing/temp_tree.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The similar-mode rows hide a group with an empty key and find one with key "k", so a match there
// can only come from the paths.
DuplicateGroup groupOf(const QString& key, const QStringList& paths) {
  DuplicateGroup group;
  group.key = key;
  group.size = 10;
  for (const QString& path : paths) group.files.append(DuplicateFile{path, 10, QDateTime(), false, {}, {}});
  return group;
}

QStringList pathsOf(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& file : group.files) paths << file.path;
  return paths;
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

// What each kind of entry leaves out of a later scan's groups.
TEST(HiddenGroups, LeaveOutWhatWasMarkedAndNothingElse) {
  const DuplicateGroup licence = groupOf("d1", {"/a/LICENSE", "/b/LICENSE", "/c/LICENSE"});
  const DuplicateGroup photos = groupOf("", {"/p/1.jpg", "/p/2.jpg"});
  // Each row sets one entry against one found group. In exact mode the key decides: d1 stays
  // hidden under new paths, d2 is shown under the old ones. In the similar modes the paths decide:
  // hidden {1, 2, 3} covers the found {3, 1}, but hidden {1, 2} does not cover {1, 2, 3}, because
  // a file that was never judged has joined.
  const struct {
    const char* name;
    HiddenEntry entry;
    ScanMode mode;
    DuplicateGroup found;
    QStringList shown;  // empty: the group is left out
  } cases[] = {
      {"exact group, its copies renamed and moved", hiddenGroupOf(ScanMode::exact, licence, kNow), ScanMode::exact,
       groupOf("d1", {"/x/COPYING", "/y/z/licence.txt"}), {}},
      {"exact group, other bytes", hiddenGroupOf(ScanMode::exact, licence, kNow), ScanMode::exact,
       groupOf("d2", {"/a/LICENSE", "/b/LICENSE"}), {"/a/LICENSE", "/b/LICENSE"}},
      {"exact group, hidden in another mode", hiddenGroupOf(ScanMode::music, licence, kNow), ScanMode::exact,
       groupOf("d1", {"/a/LICENSE", "/b/LICENSE"}), {"/a/LICENSE", "/b/LICENSE"}},
      {"exact member: the others stay", hiddenMemberOf(ScanMode::exact, licence, "/c/LICENSE", kNow),
       ScanMode::exact, licence, {"/a/LICENSE", "/b/LICENSE"}},
      {"exact member: one left is no group", hiddenMemberOf(ScanMode::exact, licence, "/c/LICENSE", kNow),
       ScanMode::exact, groupOf("d1", {"/a/LICENSE", "/c/LICENSE"}), {}},
      {"exact member of other bytes", hiddenMemberOf(ScanMode::exact, licence, "/c/LICENSE", kNow),
       ScanMode::exact, groupOf("d9", {"/a/LICENSE", "/c/LICENSE"}), {"/a/LICENSE", "/c/LICENSE"}},
      {"similar group, same members in another order", hiddenGroupOf(ScanMode::images, photos, kNow),
       ScanMode::images, groupOf("k", {"/p/2.jpg", "/p/1.jpg"}), {}},
      {"similar group, fewer members", hiddenGroupOf(ScanMode::images, groupOf("", {"/p/1", "/p/2", "/p/3"}), kNow),
       ScanMode::images, groupOf("k", {"/p/3", "/p/1"}), {}},
      {"similar group, a new member joined", hiddenGroupOf(ScanMode::images, photos, kNow), ScanMode::images,
       groupOf("k", {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"}), {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"}},
      {"similar group, a member renamed", hiddenGroupOf(ScanMode::images, photos, kNow), ScanMode::images,
       groupOf("k", {"/p/1.jpg", "/p/two.jpg"}), {"/p/1.jpg", "/p/two.jpg"}},
      {"similar member, in any group of its mode", hiddenMemberOf(ScanMode::sound, photos, "/p/1.jpg", kNow),
       ScanMode::sound, groupOf("k", {"/p/1.jpg", "/q", "/r"}), {"/q", "/r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HiddenGroups hidden({c.entry});
    const QList<DuplicateGroup> shown = hidden.shown(c.mode, {c.found});
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(shown.isEmpty());
    } else {
      // Has to stop the test on failure, since shown[0] is out of range for an empty list.
      ASSERT_EQ(shown.size(), 1);
      EXPECT_EQ(pathsOf(shown[0]), c.shown);
    }
  }
}

// Closes its connection before returning, so no lock is left when a store or cache opens the file
// next. The message from sqlite3_exec belongs to the caller and goes back through sqlite3_free,
// which accepts null.
void execSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The machine's file system, with one volume for the made-up files the
// cache is given here.
class OneVolume final : public LocalFileSystemView {
 public:
  // Entries are tied to a volume, and files such as /f do not exist, so the machine could not name
  // one for them.
  std::optional<QByteArray> volumeIdentity(const QString&, std::uint64_t) const override { return "volume"; }
  // Making and renaming go to the machine, because the database itself is a real file in the
  // TempTree.
  FsResult<Done> makePrivateFolders(const QString& folder) const override { return local().makePrivateFolders(folder); }
  FsResult<bool> createPrivateFile(const QString& path) const override { return local().createPrivateFile(path); }
  FsResult<Done> renameWithoutReplacing(const QString& from, const QString& to) const override {
    return local().renameWithoutReplacing(from, to);
  }
};

const OneVolume& oneVolume() {
  static const OneVolume fs;
  return fs;
}

// Times of 1 ns after the epoch lie far before each clock used here, so the cache does not refuse
// the entry as changed too recently.
FileStatus settledStatus(std::uint64_t inode) {
  FileStatus s;
  s.id = FileId{1, inode};
  s.type = FileType::regular;
  s.size = 1;
  s.modifiedNs = 1;
  s.changedNs = 1;
  return s;
}

// Members are initialised in the order declared: file needs tree and path needs file, so the order
// must stay.
struct StoredList : ::testing::Test {
  TempTree tree;
  std::string file = tree.path("cache/scan.sqlite3");
  QString path = pathFromNative(file);
  const DuplicateGroup licence = groupOf("d1", {"/a/LICENSE", "/b/LICENSE"});

  // A load without a value is reported as a failure, and the empty list then returned keeps
  // callers from reading an empty optional.
  QList<HiddenEntry> stored() const {
    const std::optional<HiddenGroups> list = HiddenGroupStore(localFileSystem(), path).load();
    EXPECT_TRUE(list);
    return list ? list->entries() : QList<HiddenEntry>{};
  }
};

TEST_F(StoredList, OutlivesTheProgramAndTheCachesClearingAndPruning) {
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(std::ifstream(file).good()) << "nothing hidden is no reason to make the file";
  {
    const HiddenGroupStore store(localFileSystem(), path);
    ASSERT_TRUE(store.add(hiddenGroupOf(ScanMode::exact, licence, kNow)));
    // Differs from the first entry in mode and scope, so it must stay separate, while the third
    // add repeats the first. Three adds leave two entries, timed 10 s and 5 s after kNow, and they
    // are expected back in that order.
    ASSERT_TRUE(store.add(hiddenMemberOf(ScanMode::images, licence, "/b/LICENSE", kNow.addSecs(5))));
    // Hidden again: one entry, with its new time.
    ASSERT_TRUE(store.add(hiddenGroupOf(ScanMode::exact, licence, kNow.addSecs(10))));
  }
  {
    // Entries never seen for a year, and a clear.
    ScanCache cache(oneVolume(), path, [] { return std::int64_t{400} * 86'400'000'000'000; });
    cache.store(CacheKind::exact, 1, "/f", settledStatus(1), "x");
    cache.finishScan();
    ASSERT_EQ(cache.countEntries(CacheKind::exact), 1);
    // The clock moves from day 400 to day 800, and asking for /g leaves /f unseen, so /f is far
    // past the 90 days an entry is kept.
    ScanCache later(oneVolume(), path, [] { return std::int64_t{800} * 86'400'000'000'000; });
    later.beginScan();
    later.load(CacheKind::exact, 1, {"/g"});
    later.finishScan();
    later.clear(true);
    EXPECT_EQ(later.countEntries(CacheKind::exact), 0);
  }
  const QList<HiddenEntry> entries = stored();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].scope, HiddenScope::group);  // most recent first
  EXPECT_EQ(entries[0].key, "d1");
  EXPECT_EQ(entries[0].paths, pathsOf(licence));
  EXPECT_EQ(entries[0].hiddenAt, kNow.addSecs(10));
  EXPECT_EQ(entries[1].mode, ScanMode::images);
  EXPECT_EQ(entries[1].member, "/b/LICENSE");

  ASSERT_TRUE(HiddenGroupStore(localFileSystem(), path).remove(entries[0]));
  EXPECT_EQ(stored().size(), 1);
}

// The cache's tables in another shape are rebuilt where they are; the list
// stays, and the cache works again at once.
TEST_F(StoredList, OutlivesARebuildOfTheCachesTables) {
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"a column added to the entries", "ALTER TABLE entries ADD COLUMN extra INTEGER"},
      {"an index and a view of someone else's", "CREATE INDEX bySize ON entries(size); CREATE VIEW v AS SELECT 1"},
      {"an older version of the tables", "PRAGMA user_version=2"},
      {"the entries gone", "DROP TABLE entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(file.c_str());
    // The SQL of each case works on the cache's own tables before any cache has opened the file,
    // so this add must have made those too.
    ASSERT_TRUE(HiddenGroupStore(localFileSystem(), path).add(hiddenGroupOf(ScanMode::exact, licence, kNow)));
    execSql(file, c.sql);
    ScanCache cache(oneVolume(), path);
    EXPECT_FALSE(cache.holdsForeignFile());
    cache.beginScan();
    cache.store(CacheKind::exact, 1, "/f", settledStatus(1), "x");
    EXPECT_EQ(cache.finishScan(), ScanCacheProblem::none);
    EXPECT_EQ(cache.countEntries(CacheKind::exact), 1);
    // Moving the file aside would have taken the hidden list with it, so the rebuild has to happen
    // inside the same file.
    EXPECT_EQ(cache.movedAsideTo(), QString());
    ASSERT_EQ(stored().size(), 1);
  }
}

TEST_F(StoredList, AFileNotOursIsNeitherReadNorWritten) {
  tree.mkdir("cache");
  // The planted database is valid and readable, so the refusal cannot be put down to damage.
  execSql(file, "CREATE TABLE hidden(x); INSERT INTO hidden VALUES(1)");
  const std::string before = readText(file);
  const HiddenGroupStore store(localFileSystem(), path);
  EXPECT_FALSE(store.load());
  EXPECT_FALSE(store.add(hiddenGroupOf(ScanMode::exact, licence, kNow)));
  EXPECT_EQ(readText(file), before);
}

// The after-scan step of both front ends: a hidden exact group stays hidden
// when a copy is renamed, and comes back at the next scan once forgotten.
TEST_F(StoredList, DecidesWhatTheNextScansList) {
  MemoryFileSystem fs;
  fs.write("/data/LICENSE", "same licence text");
  fs.write("/data/old/LICENSE", "same licence text");
  fs.write("/data/a.bin", "other bytes");
  fs.write("/data/b.bin", "other bytes");
  const ScanRequest request{ExactScanOptions{{"/data"}, 1}};
  const HiddenGroupStore store(localFileSystem(), path);
  // Loads the list anew for each scan and hands it over before runScan. Reading *store.load()
  // unchecked relies on the file being either missing or written by this store, both of which give
  // a list.
  const auto scan = [&] {
    ScanResults results(keepPolicyOf(fs, request));
    results.setHidden(ScanMode::exact, *store.load());
    runScan(fs, request, results, CancelToken(), [](const ScanEvent&) {});
    return results;
  };

  ScanResults first = scan();
  ASSERT_EQ(first.groups().size(), 2);
  const DuplicateGroup licences = first.groups()[0].files[0].path.endsWith("LICENSE") ? first.groups()[0]
                                                                                       : first.groups()[1];
  const HiddenEntry entry = hiddenGroupOf(ScanMode::exact, licences, kNow);
  ASSERT_TRUE(store.add(entry));
  // These results were given the list before the entry was added, so storing it does not change
  // them.
  first.hide(entry);
  ASSERT_EQ(first.groups().size(), 1);
  EXPECT_TRUE(first.groups()[0].files[0].path.endsWith(".bin"));

  // The paths are now a new set, which a similar mode would show again. The bytes are the same, so
  // in exact mode it is still the hidden group.
  fs.erase("/data/old/LICENSE");
  fs.write("/data/old/COPYING", "same licence text");
  const ScanResults renamed = scan();
  ASSERT_EQ(renamed.groups().size(), 1);
  EXPECT_TRUE(renamed.groups()[0].files[0].path.endsWith(".bin"));
  // Listed anyway when asked, marked.
  ASSERT_EQ(renamed.everyGroup().size(), 2);
  int marked = 0;
  for (const DuplicateGroup& group : renamed.everyGroup()) marked += renamed.hiddenOf(group).group ? 1 : 0;
  EXPECT_EQ(marked, 1);

  ASSERT_TRUE(store.remove(entry));
  EXPECT_EQ(scan().groups().size(), 2);
}

// A hidden original: a member shown becomes the original.
TEST(HiddenGroups, AHiddenOriginalLeavesTheChoiceToTheMembersShown) {
  MemoryFileSystem fs;
  fs.write("/d/a", "same");
  fs.write("/d/b", "same");
  fs.write("/d/c", "same");
  // The three paths are equally long, so the rule meets a tie, and the test takes whichever file
  // was marked instead of naming one.
  const ScanRequest request{ExactScanOptions{{"/d"}, 1}, {}, KeepRule::shortestPath};
  ScanResults results(keepPolicyOf(fs, request));
  runScan(fs, request, results, CancelToken(), [](const ScanEvent&) {});
  ASSERT_EQ(results.groups().size(), 1);
  // A copy, because hide() changes the results and the old original's path is still needed
  // afterwards.
  const DuplicateGroup group = results.groups()[0];
  ASSERT_TRUE(group.files[0].isOriginal);
  results.hide(hiddenMemberOf(ScanMode::exact, group, group.files[0].path, kNow));
  ASSERT_EQ(results.groups().size(), 1);
  // Three members less one still make a group; had there been two, the whole group would have
  // gone.
  ASSERT_EQ(results.groups()[0].files.size(), 2);
  EXPECT_FALSE(pathsOf(results.groups()[0]).contains(group.files[0].path));
  EXPECT_TRUE(results.groups()[0].files[0].isOriginal);
}

}  // namespace
