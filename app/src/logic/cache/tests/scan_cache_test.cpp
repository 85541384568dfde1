#include "app/src/logic/cache/scan_cache.h"

#include "app/src/logic/cache/cache_records.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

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

QString dbPath(const TempTree& tree) { return pathFromNative(tree.path("cache/scan.sqlite3")); }

// A file's value stored by one cache object, then looked up by a fresh one.
TEST(ScanCache, AnEntryIsUsedOnlyForTheSameVersionOfTheSameFile) {
  TempTree tree;
  const FileStatus stored = statusOf(100, 1'000'000'123, 2'000'000'456, 42);
  const QString file = QStringLiteral("/photos/a.jpg");
  {
    ScanCache cache(dbPath(tree));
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
  const Case cases[] = {
      {"unchanged", stored, CacheKind::exact, 1, true},
      {"other device (re-plugged)", statusOf(100, 1'000'000'123, 2'000'000'456, 42, 99), CacheKind::exact, 1, true},
      {"other size", statusOf(101, 1'000'000'123, 2'000'000'456, 42), CacheKind::exact, 1, false},
      {"other modification ns", statusOf(100, 1'000'000'124, 2'000'000'456, 42), CacheKind::exact, 1, false},
      {"other change time (rewritten, mtime restored)", statusOf(100, 1'000'000'123, 2'000'000'457, 42),
       CacheKind::exact, 1, false},
      {"other inode", statusOf(100, 1'000'000'123, 2'000'000'456, 43), CacheKind::exact, 1, false},
      {"other algorithm tag", stored, CacheKind::exact, 2, false},
      {"other kind", stored, CacheKind::image, 1, false},
  };
  ScanCache cache(dbPath(tree));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CacheSnapshot snapshot = cache.load(c.kind, c.tag, {file});
    const QByteArray* value = snapshot.find(file, c.now);
    ASSERT_EQ(value != nullptr, c.hit);
    if (value) {
      EXPECT_EQ(*value, QByteArray("value"));
    }
  }
}

// Loading reads ranges of the table by folder: neighbours whose names share a
// prefix must neither leak in nor be missed, whatever the roots.
TEST(ScanCache, LoadFindsExactlyTheAskedFilesAcrossFolders) {
  TempTree tree;
  ScanCache cache(dbPath(tree));
  const QStringList stored = {"/a/b/1", "/a/b/c/2", "/a/b-x/3", "/a/bc/4", "/a/5", "/z/6", "/a/b\xc3\xa9/7"};
  for (int i = 0; i < stored.size(); ++i) {
    cache.store(CacheKind::tags, 1, stored[i], statusOf(i + 1, 1, 1, 1), QByteArray(1, char('0' + i)));
  }
  cache.finishScan();
  const std::vector<QString> asked = {"/a/b/1", "/a/b/c/2", "/a/bc/4", "/z/6", "/a/b\xc3\xa9/7", "/a/b/missing"};
  const CacheSnapshot snapshot = cache.load(CacheKind::tags, 1, asked);
  EXPECT_EQ(snapshot.size(), 5u);
  for (int i : {0, 1, 3, 5, 6}) {
    const QByteArray* value = snapshot.find(stored[i], statusOf(i + 1, 1, 1, 1));
    ASSERT_NE(value, nullptr) << stored[i].toStdString();
    EXPECT_EQ(*value, QByteArray(1, char('0' + i)));
  }
  EXPECT_EQ(snapshot.find("/a/b-x/3", statusOf(3, 1, 1, 1)), nullptr);
}

TEST(ScanCache, TheDatabaseAndTheFolderItMadeArePrivate) {
  TempTree tree;
  ScanCache cache(dbPath(tree));
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 0);
  struct stat st {};
  ASSERT_EQ(::stat(tree.path("cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(tree.path("cache/scan.sqlite3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ScanCache, EntriesNotSeenFor90DaysArePrunedAndLoadingCountsAsSeen) {
  TempTree tree;
  const FileStatus st = statusOf(1, 1, 1, 1);
  {
    ScanCache cache(dbPath(tree), [] { return std::int64_t{1000}; });
    cache.store(CacheKind::exact, 1, "/old", st, "x");
    cache.store(CacheKind::exact, 1, "/seen-again", st, "x");
    cache.finishScan();
  }
  {
    // Day 1080: the second file is listed by a scan, the first is not.
    ScanCache cache(dbPath(tree), [] { return std::int64_t{1080}; });
    cache.load(CacheKind::exact, 1, {"/seen-again"});
    cache.finishScan();
  }
  {
    ScanCache cache(dbPath(tree), [] { return std::int64_t{1091}; });
    cache.beginScan();
    cache.load(CacheKind::exact, 1, {"/nothing"});  // opens the database; the pruning follows
    cache.finishScan();
    EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/old"}).size(), 0u);
    EXPECT_EQ(cache.load(CacheKind::exact, 1, {"/seen-again"}).size(), 1u);
  }
}

TEST(ScanCache, ClearRemovesEveryEntry) {
  TempTree tree;
  ScanCache cache(dbPath(tree));
  cache.store(CacheKind::exact, 1, "/f", statusOf(1, 1, 1, 1), "x");
  cache.finishScan();
  ASSERT_EQ(cache.countEntries(CacheKind::exact), 1);
  cache.clear(true);
  EXPECT_EQ(cache.countEntries(CacheKind::exact), 0);
}

TEST(CacheRecords, ValuesComeBackAsTheyWere) {
  ExactCacheValue exact;
  exact.partial.fill(3);
  exact.full.emplace().fill(9);
  const auto exactBack = decodeExactValue(encodeExactValue(exact));
  ASSERT_TRUE(exactBack);
  EXPECT_EQ(exactBack->partial, exact.partial);
  EXPECT_EQ(exactBack->full, exact.full);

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
  ASSERT_TRUE(songBack && *songBack);
  EXPECT_EQ((*songBack)->title, song.title);
  EXPECT_EQ((*songBack)->artist, song.artist);
  EXPECT_EQ((*songBack)->album, std::nullopt);
  EXPECT_EQ((*songBack)->duration, song.duration);
  EXPECT_EQ((*songBack)->year, 1999);
  EXPECT_TRUE((*songBack)->titleFromFileName);
  const auto noTitle = decodeTagsValue(encodeTagsValue(std::nullopt));
  ASSERT_TRUE(noTitle);
  EXPECT_FALSE(*noTitle);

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
  const QByteArray goodTags = encodeTagsValue(song);
  const QByteArray goodSound = encodeSoundValue(SoundFingerprint{{0.5}, 8000, 10});
  const QByteArray goodImage =
      encodeImageValue({ImageCacheValue::Outcome::accepted, ImageFingerprint{1, 10, 10, "png"}, std::nullopt});
  const QByteArray nan = [&] {
    QByteArray b = goodSound;
    b.replace(b.size() - 8, 8, QByteArray("\0\0\0\0\0\0\xf8\x7f", 8));
    return b;
  }();
  struct Case {
    const char* name;
    bool decodes;
  };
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
