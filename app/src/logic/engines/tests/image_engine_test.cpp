/*
 * Runs the image duplicate scan over temporary folders and checks the events it sends. Most tests
 * write short text files that spell out a hash and a size, and hand the engine a function that
 * parses them back, so the bit distance between two files is chosen by hand. The later tests draw
 * and encode pictures and let the engine fingerprint them itself. One helper runs each scan and
 * records its events, and the tests read groups, hashing progress and final stats from that
 * record.
 */
#include "app/src/logic/engines/image_engine.h"

#include "app/src/logic/engines/tests/scan_recorder.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

// Files whose content is "fp HASH WIDTH HEIGHT" stand for images with that
// fingerprint; anything else is not an image.
std::string fakeImage(std::uint64_t hash, int width = 100, int height = 100) {
  // The hash is written in decimal: 0b000111 becomes "fp 7 100 100".
  return "fp " + std::to_string(hash) + " " + std::to_string(width) + " " + std::to_string(height);
}

// Inverse of fakeImage, given to the engine in place of real decoding. Extraction fails at the
// first field that is absent or not a number, so "not an image" stops at "an" and gives no
// fingerprint. The format is "png" whatever the file is called.
std::optional<ImageFingerprint> fakeFingerprint(const QByteArray& bytes) {
  std::istringstream in(bytes.toStdString());
  std::string tag;
  ImageFingerprint fp;
  if (!(in >> tag >> fp.hash >> fp.width >> fp.height) || tag != "fp") return std::nullopt;
  fp.format = QStringLiteral("png");
  return fp;
}

// Settings of one scan. Tests name only the fields they change, and C++ wants those designators in
// the order declared here.
struct Run {
  int maxDistance = 3;
  int workers = 1;
  std::int64_t minSize = 1;
  bool realImages = false;
  std::function<void(const ScanEvent&)> onEvent;
  // Copies share one state: a test cancels its own token after copying it in here, and the scan
  // still stops.
  CancelToken cancel;
};

ScanRecorder scanTree(const TempTree& tree, const Run& run) {
  ScanRecorder rec;
  // Set before the scan starts, because the callback acts during it: tests delete a file or cancel
  // from inside.
  rec.onEvent = run.onEvent;
  const ImageScanOptions options{{q(tree.root())}, run.maxDistance, run.minSize, 64};
  if (run.realImages) {
    ImageEngine(localFileSystem(), run.cancel, run.workers).scan(options, rec.emitter());
  } else {
    ImageEngine(localFileSystem(), run.cancel, run.workers, fakeFingerprint).scan(options, rec.emitter());
  }
  return rec;
}

// Sorted, as sortedPaths is, so two lists compare equal whatever order the group holds its files
// in.
QStringList pathsOf(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& f : group.files) paths << f.path;
  paths.sort();
  return paths;
}

QStringList sortedPaths(const TempTree& tree, std::initializer_list<const char*> relative) {
  QStringList paths;
  for (const char* r : relative) paths << q(tree.path(r));
  paths.sort();
  return paths;
}

// Besides returning the stats, this checks that the scan completed once and ended with no other
// terminal event. With no completed event it returns default stats, so front() is not called on an
// empty list.
ScanStats statsOf(const ScanRecorder& rec) {
  const auto done = rec.all<CompletedEvent>();
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(rec.terminalCount(), 1);
  return done.empty() ? ScanStats{} : done.front().stats;
}

// Breadth-first listing makes a, 1/b, 1/2/c the candidate order.
void writeInOrder(const TempTree& tree, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  tree.write("a.png", fakeImage(a));
  tree.write("1/b.png", fakeImage(b));
  tree.write("1/2/c.png", fakeImage(c));
}

// The default limit is 3 bits, so C cannot match A directly and gets in only through B.
TEST(ImageEngineTest, ChainJoinsOneGroupThoughItsEndsAreFarApart) {
  TempTree tree;
  writeInOrder(tree, 0b000000, 0b000111, 0b111111);  // A-B 3, B-C 3, A-C 6 bits
  const ScanRecorder rec = scanTree(tree, {});
  const auto groups = rec.reportsAsListed();
  // One report when the first pair forms and another when C extends it.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].group.key, q(tree.path("a.png")));
  EXPECT_EQ(pathsOf(groups[1].group), sortedPaths(tree, {"a.png", "1/b.png", "1/2/c.png"}));
  // The group grew under the key it already had, so no key is withdrawn.
  EXPECT_TRUE(groups[1].removedKeys.isEmpty());
  const auto info = std::get<ImageFileInfo>(groups[1].group.files[0].info.value());
  EXPECT_EQ(info.format, "png");
  EXPECT_EQ(info.width, 100);
}

TEST(ImageEngineTest, ImageCloseToTwoClustersFusesThemUnderTheOlderKey) {
  for (bool secondClusterReported : {false, true}) {
    TempTree tree;
    // By path, a.png has 0, 1/b.png has 63 and 1/2/c.png has 7. The first two stay apart until the
    // file listed last, 3 bits from each, links them.
    writeInOrder(tree, 0b000000, 0b111111, 0b000111);  // A, C far apart; B close to both
    // Same hash as 1/b.png and one folder above 1/2/c.png, so the second cluster already has two
    // files when the link arrives.
    if (secondClusterReported) tree.write("1/c-copy.png", fakeImage(0b111111));
    const ScanRecorder rec = scanTree(tree, {});
    const auto groups = rec.all<GroupFoundEvent>();
    ASSERT_FALSE(groups.empty());
    const GroupFoundEvent& last = groups.back();
    EXPECT_EQ(last.group.key, q(tree.path("a.png")));
    // A key is withdrawn even if its cluster was still a single image, so whoever applies these
    // events must accept the removal of a key it does not hold.
    ASSERT_EQ(last.removedKeys.size(), 1);
    // The order inside folder 1 is not fixed, so either file there may have given the cluster its
    // key.
    EXPECT_TRUE(last.removedKeys[0] == q(tree.path("1/b.png")) || last.removedKeys[0] == q(tree.path("1/c-copy.png")));
    EXPECT_EQ(last.group.files.size(), secondClusterReported ? 4 : 3);
  }
}

TEST(ImageEngineTest, DistanceZeroGroupsOnlyIdenticalHashesKeyedByPath) {
  TempTree tree;
  // 5 and 4 differ in one bit, enough to keep 1/b.png out at distance 0.
  writeInOrder(tree, 5, 4, 5);
  const auto groups = scanTree(tree, {.maxDistance = 0}).all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].group.key, q(tree.path("a.png")));
  EXPECT_EQ(pathsOf(groups[0].group), sortedPaths(tree, {"a.png", "1/2/c.png"}));
}

// Clustering once switched to identical hashes only above 15,000 candidates;
// it now stays single-link at any count.
TEST(ImageEngineTest, SingleLinkGroupingGoesOnAboveFifteenThousandCandidates) {
  for (const std::size_t candidates : {15000, 15001}) {
    TempTree tree;
    tree.write("a.png", fakeImage(9));
    tree.write("b.png", fakeImage(9));
    // 9 and 8 differ in one bit. The next file has 32 bits set, 30 away from 9, and stays out even
    // at distance 10.
    tree.write("c/one-bit-off.png", fakeImage(8));
    tree.write("c/another.png", fakeImage(0xFFFFFFFFull));
    // Counting starts at 4 because four files exist already, which makes the total exactly
    // `candidates`. These do not decode but are still checked.
    for (std::size_t i = 4; i < candidates; ++i) tree.write("n/" + std::to_string(i % 50) + "/" + std::to_string(i) + ".gif", "not an image");
    const ScanRecorder rec = scanTree(tree, {.maxDistance = 10, .workers = 2});
    const auto groups = rec.reportsAsListed();
    EXPECT_EQ(statsOf(rec).filesChecked, std::int64_t(candidates));
    ASSERT_EQ(groups.size(), 2u) << candidates;
    EXPECT_EQ(pathsOf(groups.back().group), sortedPaths(tree, {"a.png", "b.png", "c/one-bit-off.png"}));
    EXPECT_EQ(groups.back().group.key, groups.front().group.key);
    EXPECT_TRUE(groups.back().removedKeys.isEmpty());
  }
}

TEST(ImageEngineTest, CandidatesStatsAndHashingEvents) {
  TempTree tree;
  tree.write("a.png", fakeImage(1));
  tree.write("b.PNG", fakeImage(1));           // upper-case extension is a candidate
  tree.write("narrow.jpg", fakeImage(1, 50, 800));  // too narrow to take part, still a hashing event
  tree.write("d.tif", fakeImage(1));           // not an image extension
  tree.write("tiny.gif", "x");                 // under minSize
  const std::string garbage = "garbage that does not decode";
  tree.write("e.webp", garbage);
  // The one-byte file falls under this limit, while a fake image such as "fp 1 100 100" has 12
  // bytes.
  const ScanRecorder rec = scanTree(tree, {.minSize = 5});

  const auto groups = rec.all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(pathsOf(groups[0].group), sortedPaths(tree, {"a.png", "b.PNG"}));
  const auto hashing = rec.all<HashingEvent>();
  // Two matching images, the narrow one and the undecodable one: a candidate that cannot be
  // grouped still reports progress.
  ASSERT_EQ(hashing.size(), 4u);
  for (std::size_t i = 0; i < hashing.size(); ++i) {
    EXPECT_EQ(hashing[i].processed, std::int64_t(i + 1));
    EXPECT_EQ(hashing[i].total, 4);
  }
  const ScanStats stats = statsOf(rec);
  EXPECT_EQ(stats.directoriesScanned, 1);
  EXPECT_EQ(stats.filesChecked, 4);
  EXPECT_EQ(stats.filesProcessed, 4);
  // Bytes count for unusable files too: 2 * 12 + 11 + 28 = 63.
  EXPECT_EQ(stats.bytesProcessed, std::int64_t(2 * fakeImage(1).size() + fakeImage(1, 50, 800).size() + garbage.size()));
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(rec.events.back()));
}

TEST(ImageEngineTest, FileGoneBeforeReadingCountsButSendsNoEvent) {
  TempTree tree;
  tree.write("gone.png", fakeImage(1));
  tree.write("here.png", fakeImage(1));
  const std::string gone = tree.path("gone.png");
  const ScanRecorder rec = scanTree(tree, {.onEvent = [&](const ScanEvent& e) {
                                             // Deletes the file after the engine has begun listing
                                             // but before it reads. Later enumerating events find
                                             // nothing left to remove, which does no harm.
                                             if (std::holds_alternative<EnumeratingEvent>(e)) std::remove(gone.c_str());
                                           }});
  const auto hashing = rec.all<HashingEvent>();
  ASSERT_EQ(hashing.size(), 1u);
  EXPECT_EQ(hashing[0].path, q(tree.path("here.png")));
  EXPECT_EQ(hashing[0].processed, 2);  // whatever the listing order, both reads count
  EXPECT_EQ(statsOf(rec).filesProcessed, 2);
  // Both files had the same hash, but one of them could not be read, so no pair forms.
  EXPECT_TRUE(rec.all<GroupFoundEvent>().empty());
}

TEST(ImageEngineTest, CancelStopsBeforeTheNextCandidate) {
  TempTree tree;
  for (int i = 0; i < 40; ++i) tree.write(std::to_string(i) + ".png", fakeImage(std::uint64_t(i) * 1000003));
  for (int workers : {1, 3}) {
    CancelToken cancel;
    int hashed = 0;
    const ScanRecorder rec = scanTree(tree, {.workers = workers, .onEvent = [&](const ScanEvent& e) {
                                               // The type test comes first, so only hashing events
                                               // are counted, and the token is cancelled at the
                                               // fifth.
                                               if (std::holds_alternative<HashingEvent>(e) && ++hashed == 5) cancel.cancel();
                                             },
                                             .cancel = cancel});
    // Exactly five with three workers as well: results that other workers have under way must not
    // be sent after the cancel.
    EXPECT_EQ(rec.all<HashingEvent>().size(), 5u);
    EXPECT_TRUE(std::holds_alternative<CancelledEvent>(rec.events.back()));
    EXPECT_EQ(rec.terminalCount(), 1);
  }
}

// --- real pictures -----------------------------------------------------------

QImage scene(int width, int height, int seed) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Positions are fractions of the size, so one seed draws the same picture at any scale. With
      // seed 1 at 320x240 the blocks below are 80 pixels wide and 120 high, and at 640x480 exactly
      // double.
      const double fx = double(x) / width, fy = double(y) / height;
      // Blocks give the low frequencies clear amplitudes, so hashes are stable.
      const int block = ((x * (3 + seed) / width + y * 2 / height) % 2) ? 50 : -50;
      // Each channel stays within 127 - 50 - 60 = 17 and 127 + 50 + 60 = 237, so no value wraps
      // round in qRgb.
      image.setPixel(x, y, qRgb(int(127 + block + 60 * std::sin((3 + seed) * fx + seed)),
                                int(127 + block + 60 * std::cos((2 + seed) * fy)),
                                int(127 - block + 60 * std::sin(6 * fx * fy + seed))));
    }
  }
  return image;
}

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format is given explicitly, so the content does not depend on the name the bytes are later
  // stored under.
  QImageWriter(&buffer, format).write(image);
  return bytes.toStdString();
}

// Eight candidates: three sizes or formats of scene 1, two copies of scene 4, and three files that
// must stay out of every group.
void writePictures(const TempTree& tree) {
  tree.write("same.png", encoded(scene(320, 240, 1), "png"));
  tree.write("x/same.jpg", encoded(scene(320, 240, 1), "jpg"));
  tree.write("x/bigger.bmp", encoded(scene(640, 480, 1), "bmp"));
  tree.write("other.png", encoded(scene(320, 240, 4), "png"));
  // Shows scene 1 like the first three, but at 60 pixels a side it is expected to take no part.
  tree.write("small.png", encoded(scene(60, 60, 1), "png"));
  tree.write("x/y/broken.jpg", encoded(scene(320, 240, 1), "jpg").substr(0, 300));
  tree.write("liar.gif", encoded(scene(320, 240, 4), "png"));  // PNG content, GIF name
  tree.write("empty-ish.png", std::string(10, '\0'));
}

TEST(ImageEngineTest, RealPicturesGroupWithTheirDetails) {
  TempTree tree;
  writePictures(tree);
  const ScanRecorder rec = scanTree(tree, {.maxDistance = 3, .workers = 2, .realImages = true});
  std::map<QString, QStringList> finalGroups;
  for (const GroupFoundEvent& g : rec.reportsAsListed()) {
    // Withdrawn keys go first, then the new state replaces any earlier one under its key. Without
    // the erase, a cluster that was fused into another would be left over as an extra group.
    for (const QString& removed : g.removedKeys) finalGroups.erase(removed);
    finalGroups[g.group.key] = pathsOf(g.group);
  }
  ASSERT_EQ(finalGroups.size(), 2u);
  QList<QStringList> groups;
  for (const auto& [key, paths] : finalGroups) groups << paths;
  // The map is ordered by key, so sorting by size puts the pair before the group of three.
  std::sort(groups.begin(), groups.end(), [](const QStringList& a, const QStringList& b) { return a.size() < b.size(); });
  EXPECT_EQ(groups[0], sortedPaths(tree, {"other.png", "liar.gif"}));
  EXPECT_EQ(groups[1], sortedPaths(tree, {"same.png", "x/same.jpg", "x/bigger.bmp"}));

  for (const GroupFoundEvent& g : rec.all<GroupFoundEvent>()) {
    for (const DuplicateFile& f : g.group.files) {
      const auto& info = std::get<ImageFileInfo>(f.info.value());
      // Checked in every report, the early partial ones included, not just in the final groups.
      EXPECT_EQ(info.fileSize, f.size);
      if (f.path.endsWith("bigger.bmp")) {
        EXPECT_EQ(info.format, "bmp");
        EXPECT_EQ(info.width, 640);
        EXPECT_EQ(info.height, 480);
      }
      if (f.path.endsWith("liar.gif")) {
        // The format comes from the content, not from the .gif name.
        EXPECT_EQ(info.format, "png");
      }
    }
  }
  // The small, broken and zero-filled files count as processed too.
  EXPECT_EQ(statsOf(rec).filesProcessed, 8);
  EXPECT_EQ(rec.all<HashingEvent>().size(), 8u);
}

// Event sequences without the order-free enumeration details.
std::vector<QString> transcript(const ScanRecorder& rec) {
  std::vector<QString> lines;
  for (const ScanEvent& e : rec.events) {
    if (const auto* h = std::get_if<HashingEvent>(&e)) lines.push_back("hash " + QString::number(h->processed) + " " + h->path);
    if (const auto* g = std::get_if<GroupFoundEvent>(&e)) {
      // Paths are sorted within a line, so only the order of files inside a group is ignored. The
      // order of the events themselves must match.
      lines.push_back("group " + g->group.key + " " + pathsOf(g->group).join(",") + " - " + g->removedKeys.join(","));
    }
    if (const auto* c = std::get_if<CompletedEvent>(&e)) lines.push_back("done " + QString::number(c->stats.filesProcessed));
  }
  return lines;
}

TEST(ImageEngineTest, ManyWorkersGiveTheEventsOfOne) {
  TempTree tree;
  writePictures(tree);
  // Seeds 0, 1 and 2 repeat four times each, so groups keep growing while several workers run.
  for (int i = 0; i < 12; ++i) tree.write("more/" + std::to_string(i) + ".png", encoded(scene(200, 150, i % 3), "png"));
  const auto one = transcript(scanTree(tree, {.maxDistance = 6, .workers = 1, .realImages = true}));
  const auto many = transcript(scanTree(tree, {.maxDistance = 6, .workers = 3, .realImages = true}));
  EXPECT_EQ(one, many);
  // Guards against two equal but nearly empty transcripts: 20 files give 20 hash lines, and the
  // closing line makes 21 before any group.
  EXPECT_GT(one.size(), 20u);
}

}  // namespace
