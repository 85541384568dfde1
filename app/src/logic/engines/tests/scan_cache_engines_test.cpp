// The engines with a scan cache: the same results as without one in every
// mode, whatever state the database is in, and rescans that read only files
// that changed.
#include "app/src/logic/engines/engine_factory.h"
#include "app/src/logic/engines/tests/audio_fixtures.h"
#include "app/src/logic/engines/tests/hostile_folder.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "app/src/logic/media/image_hash.h"
#include "app/src/logic/cache/scan_cache.h"
#include "core/src/platform/native_path.h"
#include "testing/scoped_mount.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// Everything a scan tells its listener except what a cache may change (bytes
// read, files from the cache, the cache's problem), one line per event.
QStringList transcript(const ScanRecorder& rec) {
  QStringList lines;
  for (const ScanEvent& e : rec.events) {
    if (const auto* h = std::get_if<HashingEvent>(&e)) {
      lines << QStringLiteral("hashing %1/%2 %3").arg(h->processed).arg(h->total.value_or(-1)).arg(h->path);
    } else if (const auto* c = std::get_if<ComparingEvent>(&e)) {
      lines << QStringLiteral("comparing %1/%2").arg(c->processed).arg(c->total);
    } else if (const auto* g = std::get_if<GroupFoundEvent>(&e)) {
      lines << QStringLiteral("group %1 removes [%2]").arg(g->group.key, g->removedKeys.join(u','));
      for (const DuplicateFile& f : g->group.files) {
        QString info;
        if (const auto* image = f.info.getIf<ImageFileInfo>()) {
          info = QStringLiteral("%1x%2 %3 %4").arg(image->width).arg(image->height).arg(image->format).arg(image->fileSize);
          if (image->exif) info += QStringLiteral(" exif %1 %2 %3").arg(image->exif->camera.value_or("-"), image->exif->taken ? image->exif->taken->toString(Qt::ISODateWithMs) : "-").arg(image->exif->iso.value_or(-1));
        } else if (const auto* song = f.info.getIf<AudioFileInfo>()) {
          info = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(song->title, song->artist.value_or("-"), song->album.value_or("-"), song->genre.value_or("-"))
                     .arg(song->year.value_or(-1))
                     .arg(song->duration ? song->duration->count() : -1)
                     .arg(song->bitrateKbps.value_or(-1))
                     .arg(song->titleFromFileName);
        }
        lines << QStringLiteral("  %1 %2 %3 %4 %5").arg(f.path).arg(f.size).arg(f.modified.toMSecsSinceEpoch()).arg(f.isOriginal).arg(info);
      }
    } else if (const auto* done = std::get_if<CompletedEvent>(&e)) {
      lines << QStringLiteral("completed %1 %2 %3 %4")
                   .arg(done->stats.directoriesScanned)
                   .arg(done->stats.filesChecked)
                   .arg(done->stats.filesProcessed)
                   .arg(done->stats.filesSkipped);
    } else if (std::holds_alternative<CancelledEvent>(e)) {
      lines << QStringLiteral("cancelled");
    } else if (const auto* failed = std::get_if<FailedEvent>(&e)) {
      lines << QStringLiteral("failed ") + failed->message;
    }
  }
  return lines;
}

// A clock an hour ahead: the files a test has just written count as settled
// (scan_cache.h), so their entries are kept.
std::int64_t anHourFromNow() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch() + hours(1)).count();
}

ScanRecorder scan(const ScanOptions& options, ScanCache* cache, int workers = 2, CancelToken cancel = {},
                  std::function<void(const ScanEvent&)> onEvent = {}) {
  ScanRecorder rec;
  rec.onEvent = std::move(onEvent);
  runEngineFor(localFileSystem(), options, cancel, rec.emitter(), workers, cache);
  return rec;
}

ScanStats statsOf(const ScanRecorder& rec) {
  const auto* done = std::get_if<CompletedEvent>(&rec.events.back());
  EXPECT_NE(done, nullptr);
  return done ? done->stats : ScanStats{};
}

QString q(const std::string& native) { return pathFromNative(native); }

std::string cacheFile(const TempTree& tree) { return tree.path("cache/scan.sqlite3"); }

// Files for exact mode: pairs within and past 64 KiB, files alike only in
// their first 64 KiB, a unique size.
void writeExactFiles(const TempTree& tree) {
  const std::string big(70000, 'b');
  tree.write("exact/small-1", "same small content");
  tree.write("exact/sub/small-2", "same small content");
  tree.write("exact/small-other", "othr small content");
  tree.write("exact/big-1", big);
  tree.write("exact/sub/big-2", big);
  tree.write("exact/big-tail", big.substr(0, 69999) + "x");
  tree.write("exact/unique", "a size of its own, never read");
}

TEST(ScanCacheEngines, EveryModeGivesTheSameResultsWithTheCacheAsWithout) {
  TempTree tree;
  const HostileFolder folder(tree);
  folder.restoreSwapped();
  writeExactFiles(tree);
  writeSong(tree, "songs/one.mp3", 3, {{"title", "Song"}, {"artist", "Band"}, {"album", "LP"}, {"date", "2001"}});
  writeSong(tree, "songs/two.ogg", 3, {{"title", "Song"}, {"artist", "Band"}});
  writeSong(tree, "songs/01.mp3", 4);
  const std::string tone = "aevalsrc=0.3*sin(2*PI*440*t)+0.3*sin(2*PI*659.26*t):s=11025:d=12";
  encodeAudio(tree, "clips/a.flac", tone);
  encodeAudio(tree, "clips/b.mp3", tone);
  const QString root = q(tree.root());
  const ScanOptions modes[] = {
      ExactScanOptions{{root}, 1},
      ImageScanOptions{{root}, hammingForSimilarityPercent(95), 0, 64},
      AudioScanOptions{{root}},
      SoundScanOptions{{root}},
  };
  const TempTree place;  // the database is not in the scanned tree
  ScanCache cache(localFileSystem(), q(cacheFile(place)), anHourFromNow);
  for (const ScanOptions& options : modes) {
    SCOPED_TRACE(scanModeName(modeOf(options)).toStdString());
    const ScanRecorder without = scan(options, nullptr);
    const ScanRecorder first = scan(options, &cache);
    const ScanRecorder again = scan(options, &cache);
    ASSERT_TRUE(std::holds_alternative<CompletedEvent>(without.events.back()));
    const QStringList expected = transcript(without);
    for (const ScanRecorder* run : {&first, &again}) {
      const QStringList got = transcript(*run);
      EXPECT_EQ(got.size(), expected.size());
      for (qsizetype i = 0; i < std::min(got.size(), expected.size()); ++i) {
        if (got[i] != expected[i]) {
          ADD_FAILURE() << "event " << i << ": " << got[i].toStdString() << "\n  expected: " << expected[i].toStdString();
          break;
        }
      }
    }
    EXPECT_EQ(statsOf(first).filesFromCache, 0);
    EXPECT_EQ(statsOf(first).bytesProcessed, statsOf(without).bytesProcessed);
    EXPECT_GT(statsOf(again).filesFromCache, 0);
    EXPECT_LT(statsOf(again).bytesProcessed, statsOf(first).bytesProcessed);
    // Every file read, the one that parted from its look-alikes too, left its
    // digests for the rescan, which reads nothing.
    if (modeOf(options) == ScanMode::exact) {
      EXPECT_EQ(statsOf(again).filesFromCache, statsOf(again).filesProcessed);
    }
    EXPECT_EQ(statsOf(again).cacheProblem, ScanCacheProblem::none);
  }
}

TEST(ScanCacheEngines, ContentRewrittenBehindARestoredModificationTimeIsReadAgain) {
  TempTree tree;
  tree.write("a", "first version");
  tree.write("b", "first version");
  tree.touch("a", 1'600'000'000);
  tree.touch("b", 1'600'000'000);
  const ExactScanOptions options{{q(tree.root())}, 1};
  const TempTree place;  // the database is not in the scanned tree
  ScanCache cache(localFileSystem(), q(cacheFile(place)), anHourFromNow);
  ASSERT_EQ(scan(options, &cache).all<GroupFoundEvent>().size(), 1u);

  // Same size, same modification time: only the change time moved.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  tree.write("b", "other version");
  tree.touch("b", 1'600'000'000);
  const ScanRecorder again = scan(options, &cache);
  EXPECT_TRUE(again.all<GroupFoundEvent>().empty());
  EXPECT_EQ(statsOf(again).filesFromCache, 1);
  EXPECT_EQ(statsOf(again).bytesProcessed, 13);
}

TEST(ScanCacheEngines, ACancelledScanKeepsWhatItComputedAndTheRescanReadsTheRest) {
  TempTree tree;
  constexpr int kFiles = 2000;
  constexpr int kSize = 512;
  for (int i = 0; i < kFiles; ++i) {
    std::string content(kSize, 'f');
    content.replace(0, std::to_string(i).size(), std::to_string(i));
    tree.write("d" + std::to_string(i % 10) + "/" + std::to_string(i), content);
  }
  const ExactScanOptions options{{q(tree.root())}, 1};
  const TempTree place;  // the database is not in the scanned tree
  ScanCache cache(localFileSystem(), q(cacheFile(place)), anHourFromNow);
  CancelToken cancel;
  const ScanRecorder cancelled = scan(options, &cache, 1, cancel, [&](const ScanEvent& e) {
    if (const auto* h = std::get_if<HashingEvent>(&e); h && h->processed == kFiles / 2) cancel.cancel();
  });
  ASSERT_TRUE(std::holds_alternative<CancelledEvent>(cancelled.events.back()));

  const ScanStats again = statsOf(scan(options, &cache, 1));
  EXPECT_GE(again.filesFromCache, kFiles / 2);
  EXPECT_LT(again.filesFromCache, kFiles);
  // Every file is either from the cache or read, never both.
  EXPECT_EQ(again.bytesProcessed, (kFiles - again.filesFromCache) * kSize);
  EXPECT_EQ(statsOf(scan(options, &cache, 1)).filesFromCache, kFiles);
}

// Runs SQL on the database from a connection of the test's own.
void execSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A scan over a small tree with the database in a bad state: the results are
// those of a scan without it, and the problem is said.
TEST(ScanCacheEngines, ABadDatabaseNeverChangesTheResults) {
  TempTree tree;
  writeExactFiles(tree);
  const ExactScanOptions options{{q(tree.path("exact"))}, 1};
  const QStringList expected = transcript(scan(options, nullptr));

  struct Case {
    const char* name;
    // Puts the database at `file` in its bad state; returns false to skip.
    std::function<bool(const std::string& file)> spoil;
    ScanCacheProblem problem;
  };
  const auto filled = [&](const std::string& file) {
    ScanCache cache(localFileSystem(), q(file), anHourFromNow);
    scan(options, &cache);
  };
  const Case cases[] = {
      {"damaged file", [&](const std::string& file) {
         filled(file);
         // Page 1 past its header: the schema can no longer be read.
         std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
         damage.seekp(100);
         damage << std::string(3000, 'x');
         return true;
       }, ScanCacheProblem::replaced},
      {"a trigger that runs on every write", [&](const std::string& file) {
         filled(file);
         execSql(file, "CREATE TABLE log(n); CREATE TRIGGER spy AFTER INSERT ON entries BEGIN "
                       "INSERT INTO log SELECT count(*) FROM entries a, entries b; END;");
         return true;
       }, ScanCacheProblem::none},  // ours in another shape: made afresh in place
      {"a view and an index", [&](const std::string& file) {
         filled(file);
         execSql(file, "CREATE VIEW everything AS SELECT * FROM entries; CREATE INDEX bySize ON entries(size);");
         return true;
       }, ScanCacheProblem::none},
      {"not a database at all", [](const std::string& file) {
         ::mkdir(file.substr(0, file.rfind('/')).c_str(), 0700);
         std::ofstream(file) << std::string(8192, 'x');
         return true;
       }, ScanCacheProblem::unavailable},
      {"made by a newer version", [&](const std::string& file) {
         filled(file);
         execSql(file, "PRAGMA user_version=99");
         return true;
       }, ScanCacheProblem::unavailable},
      {"folder is a file", [](const std::string& file) {
         std::ofstream(file.substr(0, file.rfind('/'))) << "not a folder";
         return true;
       }, ScanCacheProblem::unavailable},
      {"read-only folder", [](const std::string& file) {
         if (::geteuid() == 0) return false;  // root writes there all the same
         ::mkdir(file.substr(0, file.rfind('/')).c_str(), 0500);
         return true;
       }, ScanCacheProblem::unavailable},
      {"values of the wrong length", [&](const std::string& file) {
         filled(file);
         execSql(file, "UPDATE entries SET value = x'00112233'");
         return true;
       }, ScanCacheProblem::none},
      {"columns of the wrong type", [&](const std::string& file) {
         filled(file);
         execSql(file, "UPDATE entries SET value = 'text', size = 'big'");
         return true;
       }, ScanCacheProblem::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree place;
    const std::string file = cacheFile(place);
    if (!c.spoil(file)) {
      std::cout << "skipped: " << c.name << " (running as root)\n";
      continue;
    }
    ScanCache cache(localFileSystem(), q(file), anHourFromNow);
    const ScanRecorder rec = scan(options, &cache);
    EXPECT_EQ(transcript(rec), expected);
    EXPECT_EQ(statsOf(rec).cacheProblem, c.problem);
    EXPECT_EQ(statsOf(rec).filesFromCache, 0);
    if (c.problem == ScanCacheProblem::replaced) {
      EXPECT_EQ(::access((file + ".damaged").c_str(), F_OK), 0);
      // The fresh database works from the next scan on.
      const ScanRecorder again = scan(options, &cache);
      EXPECT_EQ(transcript(again), expected);
      EXPECT_EQ(statsOf(again).cacheProblem, ScanCacheProblem::none);
      EXPECT_GT(statsOf(again).filesFromCache, 0);
    }
    if (c.problem == ScanCacheProblem::none) {
      // Made afresh in place without running anything: what was added is gone.
      sqlite3* made = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &made), SQLITE_OK);
      sqlite3_stmt* count = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(made, "SELECT count(*) FROM sqlite_master WHERE name IN ('spy', 'log', 'everything', 'bySize')", -1,
                                   &count, nullptr),
                SQLITE_OK);
      ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(count, 0), 0);
      sqlite3_finalize(count);
      sqlite3_close(made);
    }
    ::chmod(file.substr(0, file.rfind('/')).c_str(), 0700);
  }
}

TEST(ScanCacheEngines, ADatabaseLockedByAnotherConnectionIsScannedWithout) {
  TempTree tree;
  writeExactFiles(tree);
  const ExactScanOptions options{{q(tree.path("exact"))}, 1};
  const QStringList expected = transcript(scan(options, nullptr));
  const std::string file = cacheFile(tree);
  {
    ScanCache cache(localFileSystem(), q(file), anHourFromNow);
    scan(options, &cache);
  }
  // An exclusive lock held for the whole scan keeps out readers as well.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM meta;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    ScanCache cache(localFileSystem(), q(file), anHourFromNow);
    const ScanRecorder rec = scan(options, &cache);
    EXPECT_EQ(transcript(rec), expected);
    EXPECT_EQ(statsOf(rec).cacheProblem, ScanCacheProblem::unavailable);
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Untouched by the scan that could not use it.
  ScanCache cache(localFileSystem(), q(file), anHourFromNow);
  const ScanRecorder after = scan(options, &cache);
  EXPECT_EQ(transcript(after), expected);
  EXPECT_GT(statsOf(after).filesFromCache, 0);
}

// On a file system that keeps whole seconds (ext4 with 128-byte inodes), a
// file rewritten in the second of its scan keeps every time it had: the
// rescan must read it again, not take the old digest from the cache.
TEST(ScanCacheEngines, AFileRewrittenInTheSecondOfItsScanIsReadAgainOnAFileSystemOfWholeSeconds) {
  TempTree tree;
  const std::string top = tree.mkdir("volume");
  const ScopedImageMount volume(tree.path("ext4.img"), top, "ext4", "-I 128");
  if (!volume.ok()) GTEST_SKIP() << volume.why();
  const TempTree place;
  ScanCache cache(localFileSystem(), q(cacheFile(place)));  // this machine's own clock
  const ExactScanOptions options{{q(top)}, 1};
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Just after a second begins, so that all below fits into it.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::this_thread::sleep_for(std::chrono::seconds(1) - now % std::chrono::seconds(1) + std::chrono::milliseconds(20));
    tree.write("volume/a", "first version");
    tree.write("volume/b", "first version");
    const FileStatus before = *localFileSystem().status(q(top + "/b"));
    ASSERT_EQ(before.modifiedNs % 1'000'000'000, 0) << "the file system keeps finer times";
    const std::size_t firstGroups = scan(options, &cache).all<GroupFoundEvent>().size();
    tree.write("volume/b", "other version");
    if (!localFileSystem().status(q(top + "/b"))->sameContentStamp(before)) continue;  // the second ran out
    ASSERT_EQ(firstGroups, 1u);
    const ScanRecorder again = scan(options, &cache);
    EXPECT_TRUE(again.all<GroupFoundEvent>().empty());
    EXPECT_EQ(statsOf(again).filesFromCache, 0);
    return;
  }
  GTEST_SKIP() << "no second was long enough for the writes and the scan";
}

// A loop mount of an existing image, undone when the object goes.
class LoopMount {
 public:
  LoopMount(const std::string& image, const std::string& target) : target_(target) {
    ok_ = std::system(("mount -o loop '" + image + "' '" + target + "' >/dev/null 2>&1").c_str()) == 0;
  }
  ~LoopMount() {
    if (ok_) ::umount2(target_.c_str(), 0);
  }
  LoopMount(const LoopMount&) = delete;
  LoopMount& operator=(const LoopMount&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string target_;
  bool ok_ = false;
};

// Two volumes mounted in turn at one place with the same paths, inode numbers
// and times (a card and a copy of it under a new UUID, as two cards in one
// reader): the second's files are read, not taken from the first's entries,
// while the first, mounted again, is still known.
TEST(ScanCacheEngines, AnotherVolumeAtTheSamePlaceIsReadAgain) {
  TempTree tree;
  const std::string top = tree.mkdir("card");
  const std::string first = tree.path("first.img");
  const std::string second = tree.path("second.img");
  {
    const ScopedImageMount card(first, top, "ext4", "");
    if (!card.ok()) GTEST_SKIP() << card.why();
    tree.write("card/a", "same bytes");
    tree.write("card/b", "same bytes");
  }
  if (std::system(("cp --sparse=always '" + first + "' '" + second + "' && tune2fs -U random '" + second +
                   "' >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "cannot give the copy a new UUID";
  }
  const TempTree place;
  ScanCache cache(localFileSystem(), q(cacheFile(place)), anHourFromNow);
  const ExactScanOptions options{{q(top)}, 1};
  const auto fromCache = [&](const std::string& image) {
    const LoopMount card(image, top);
    EXPECT_TRUE(card.ok()) << image;
    const ScanRecorder rec = scan(options, &cache);
    EXPECT_EQ(rec.all<GroupFoundEvent>().size(), 1u);
    return statsOf(rec).filesFromCache;
  };
  EXPECT_EQ(fromCache(first), 0);
  EXPECT_EQ(fromCache(first), 2);
  EXPECT_EQ(fromCache(second), 0);
}

}  // namespace

namespace {

// A value kept as its decimal text: one that does not parse is no value.
QByteArray encodeNumber(const int& n) { return QByteArray::number(n); }
std::optional<int> decodeNumber(const QByteArray& bytes) {
  bool ok = false;
  const int n = bytes.toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

// The read-through every engine uses: a stored value while the file is
// unchanged (no compute), else computed and stored; nothing learnt is not
// stored; a value the codec refuses is a miss; a cancelled scan keeps nothing.
TEST(CacheStage, ReadsThroughOnceAndKeepsOnlyWhatWasLearnt) {
  TempTree tree;
  const FoundFile a{q(tree.write("a", "1")), 1, {}, *localFileSystem().status(q(tree.path("a")))};
  const FoundFile b{q(tree.write("b", "2")), 1, {}, *localFileSystem().status(q(tree.path("b")))};
  const TempTree place;
  ScanCache cache(localFileSystem(), q(cacheFile(place)), anHourFromNow);
  const CacheStage<int>::Codec codec{encodeNumber, decodeNumber};
  constexpr std::uint32_t kTag = 7;
  const auto stageOver = [&](ScanCache* with, CancelToken cancel = {}) {
    return CacheStage<int>(CacheEntries(with, cancel, CacheKind::exact, kTag, {a.path, b.path}), codec);
  };

  cache.beginScan();
  int computed = 0;
  const auto compute = [&](std::optional<int> value) {
    return [&computed, value] {
      ++computed;
      return value;
    };
  };
  const CacheStage<int> first = stageOver(&cache);
  EXPECT_EQ(first.get(a, compute(41)).value, 41);
  EXPECT_FALSE(first.get(b, compute(std::nullopt)).value);  // unreadable: nothing to keep
  cache.finishScan();

  cache.beginScan();
  const CacheStage<int> second = stageOver(&cache);
  const Cached<int> hit = second.get(a, compute(0));
  EXPECT_TRUE(hit.fromCache);
  EXPECT_EQ(hit.value, 41);
  EXPECT_EQ(computed, 2);
  EXPECT_FALSE(second.get(b, compute(5)).fromCache);
  cache.finishScan();

  // Bytes the codec does not take, and a store after a cancel.
  cache.beginScan();
  cache.store(CacheKind::exact, kTag, a.path, a.disk, "not a number");
  cache.finishScan();
  CancelToken cancelled;
  cancelled.cancel();
  cache.beginScan();
  const Cached<int> refused = stageOver(&cache, cancelled).get(a, compute(9));
  EXPECT_FALSE(refused.fromCache);
  EXPECT_EQ(refused.value, 9);
  cache.finishScan();
  cache.beginScan();
  EXPECT_FALSE(stageOver(&cache).find(a));  // the cancelled scan kept nothing
  EXPECT_EQ(stageOver(&cache).find(b), 5);
  cache.finishScan();

  // Without a cache every lookup misses and nothing is kept.
  EXPECT_FALSE(stageOver(nullptr).get(a, compute(3)).fromCache);
  EXPECT_FALSE(CacheStage<int>().find(a));
}

}  // namespace
