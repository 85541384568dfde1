/*
 * Checks the values a scan passes around and the helpers that make them: mode names, groups of
 * duplicates, buckets by key, path text and closing events. The group tests hand buildGroup files
 * out of order, because the file that sorts first becomes the original. The runEngine tests pass a
 * tiny engine body and a collecting callback, then look at which events arrived.
 */
#include "app/src/logic/scan/models.h"

#include "app/src/logic/engines/scan_engine.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }

TEST(ScanModeText, NamesRoundTripAndAnythingElseIsExact) {
  for (ScanMode mode : {ScanMode::exact, ScanMode::images, ScanMode::music, ScanMode::sound}) {
    EXPECT_EQ(parseScanMode(scanModeName(mode)), mode);
  }
  EXPECT_EQ(scanModeName(ScanMode::images), "images");
  // Names match by exact case and without trimming, so "Images" and " sound" fall back to exact
  // just as an unknown word does.
  for (const char* text : {"Images", "MUSIC", " sound", "", "photos"}) {
    EXPECT_EQ(parseScanMode(QString::fromLatin1(text)), ScanMode::exact) << text;
  }
}

TEST(DuplicateGroup, WastedBytesCountTheCopiesOwnSizes) {
  // The older file is the larger one and leads; what removing the copies
  // frees is their own size, not the original's.
  const DuplicateGroup group = buildGroup(
      {FoundFile{"/b/new", 10, at(200)}, FoundFile{"/a/old", 20, at(100)}, FoundFile{"/c/mid", 15, at(150)}}, "k");
  // By time the order is old (100), mid (150), new (200). The group's size is the leader's 20,
  // while the waste is 15 + 10 = 25; counting two copies at the leader's size would give 40.
  EXPECT_EQ(group.size, 20);
  EXPECT_EQ(group.wastedBytes(), 25);
  EXPECT_EQ(group.files.front().path, "/a/old");
  EXPECT_EQ(group.sizeRange(), (std::pair<std::int64_t, std::int64_t>{10, 20}));
}

TEST(BuildGroup, EqualTimesOrderByCodeUnitsAndMarkOnlyTheFirstOriginal) {
  const std::vector<FoundFile> files = {{"/x/b", 5, at(7)}, {"/x/a", 5, at(7)}, {"/x/B", 5, at(7)}};
  const DuplicateGroup group = buildGroup(files, "key", [](const FoundFile& f) -> FileInformation {
    return AudioFileInfo{std::nullopt, f.path};
  });
  ASSERT_EQ(group.files.size(), 3);
  // With equal times the path decides by code unit: 'B' is 0x42, 'a' 0x61 and 'b' 0x62. An order
  // that ignored case would put "/x/a" first.
  EXPECT_EQ(group.files[0].path, "/x/B");
  EXPECT_EQ(group.files[1].path, "/x/a");
  EXPECT_EQ(group.files[2].path, "/x/b");
  EXPECT_TRUE(group.files[0].isOriginal);
  EXPECT_FALSE(group.files[1].isOriginal);
  EXPECT_FALSE(group.files[2].isOriginal);
  // The title was made from the file's own path, so this shows that the information stays with its
  // file through the sort.
  EXPECT_EQ(std::get<AudioFileInfo>(group.files[1].info.value()).title, "/x/a");
}

TEST(Buckets, KeepFirstAppearanceOrderAndDropSingles) {
  const std::vector<int> items = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5};
  const auto lists = buckets(items, [](int v) { return QString::number(v); });
  ASSERT_EQ(lists.size(), 3u);
  // The second 3 comes after both 1s and two of the 5s, yet its list leads because the first 3
  // opens the input.
  EXPECT_EQ(lists[0], (std::vector<int>{3, 3}));
  EXPECT_EQ(lists[1], (std::vector<int>{1, 1}));
  EXPECT_EQ(lists[2], (std::vector<int>{5, 5, 5}));
  EXPECT_TRUE(buckets(std::vector<int>{}, [](int v) { return QString::number(v); }).empty());
}

TEST(ExtensionOf, SearchesTheWholePath) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {
      {"/music/Song.MP3", ".mp3"},
      {"/music/archive.tar.gz", ".gz"},
      {"/my.folder/README", ".folder/readme"},
      {"/plain/file", ""},
      {"/x/.hidden", ".hidden"},
  };
  // The last dot of the whole path counts, even one in a folder name: "/my.folder/README" gives
  // ".folder/readme".
  for (const auto& c : cases) EXPECT_EQ(extensionOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
}

TEST(NormalizePath, LowerCasesBeyondAscii) {
  EXPECT_EQ(normalizePath(QString::fromUtf8("/Фото/ÄRGER/Ω.JPG")), QString::fromUtf8("/фото/ärger/ω.jpg"));
}

TEST(RunEngine, EndsEveryScanWithExactlyOneTerminalEvent) {
  std::vector<ScanEvent> events;
  const EmitFn collect = [&](const ScanEvent& e) { events.push_back(e); };

  runEngine([](const EmitFn& emit) { emit(CompletedEvent{}); }, collect);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(events[0]));

  events.clear();
  // Events sent before the throw are kept, and the exception becomes a closing event instead of
  // leaving runEngine.
  runEngine([](const EmitFn& emit) {
    emit(HashingEvent{1, std::nullopt, "/a"});
    throw ScanCancelledException{};
  }, collect);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(events[1]));

  events.clear();
  runEngine([](const EmitFn&) { throw std::runtime_error("disk on fire"); }, collect);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<FailedEvent>(events[0]).message, "disk on fire");
}

}  // namespace
