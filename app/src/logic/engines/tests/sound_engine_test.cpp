/*
 * Checks scanning for recordings that sound alike, first through the whole engine and then through
 * clustering alone. The engine tests encode short synthetic audio into a temporary tree, run a
 * scan and assert on the recorded events and their order; some call the fingerprint step directly,
 * to measure similarities or to see which files get none. Nested folders fix the order of the
 * files, which decides the group key and the order of reports. The clustering tests feed hand-made
 * unit vectors to SoundClusters, so that the expected cosines can be worked out on paper. Reports
 * carry only newly joined members, so tests that look at whole groups fold them first.
 */
#include "app/src/logic/engines/sound_engine.h"

#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A steady chord at 11025 Hz mono: quick to encode, clear in its pitch classes.
std::string chord(std::initializer_list<double> hz, double duration) {
  std::string expression;
  // The tones share a peak of 0.6, so the sum cannot clip however many there are: three tones get
  // 0.2 each, five get 0.12.
  for (double f : hz) {
    if (!expression.empty()) expression += "+";
    expression += std::to_string(0.6 / static_cast<double>(hz.size())) + "*sin(2*PI*" + std::to_string(f) + "*t)";
  }
  return "aevalsrc=" + expression + ":s=11025:d=" + std::to_string(duration);
}

// The two chords have 659.26 Hz in common, so their similarity is not zero, and kBoth names that
// tone once. At namespace scope the arrays behind these lists live as long as the constants, so
// passing them to chord() later is valid.
const std::initializer_list<double> kAMajor{440.0, 554.37, 659.26};
const std::initializer_list<double> kCMajor{523.25, 659.26, 783.99};
const std::initializer_list<double> kBoth{440.0, 554.37, 659.26, 523.25, 783.99};

// The threshold is a whole percentage, on the same scale as similarityPercent().
SoundScanOptions optionsFor(const TempTree& tree, int threshold) {
  SoundScanOptions options;
  options.roots = {scanPath(tree.root())};
  options.threshold = threshold;
  return options;
}

ScanRecorder runScan(const SoundScanOptions& options, int workers = 1, CancelToken cancel = {},
                     std::function<void(const ScanEvent&)> onEvent = {}) {
  // The emitter keeps a pointer to this local recorder, so it may be used only until scan()
  // returns. Handing it over as a temporary keeps it from being stored here.
  ScanRecorder recorder;
  recorder.onEvent = std::move(onEvent);
  SoundEngine(localFileSystem(), cancel, workers).scan(options, recorder.emitter());
  return recorder;
}

// Sorted, so that comparisons depend on who is in the group and not on the order in which the
// members are listed.
QStringList memberPaths(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& f : group.files) paths.append(f.path);
  paths.sort();
  return paths;
}

// Measures two files the way the engine would, with default options and no duration from tags. A
// file without a fingerprint throws, which fails the test at once instead of yielding a number
// that a threshold would then be built on.
double similarityPercent(const std::string& a, const std::string& b) {
  const SoundScanOptions options;
  const auto fa = SoundEngine(localFileSystem(), CancelToken{}).fingerprint(scanPath(a), std::nullopt, options);
  const auto fb = SoundEngine(localFileSystem(), CancelToken{}).fingerprint(scanPath(b), std::nullopt, options);
  if (!fa || !fb) throw std::runtime_error("no fingerprint");
  return soundCosineSimilarity(fa->vector, fb->vector) * 100.0;
}

// Files nested one folder deeper each, so the breadth-first walk meets them
// in this order whatever the directory listing order is.
std::vector<std::string> nestedFiles(const TempTree& tree,
                                     const std::vector<std::pair<std::string, std::string>>& nameAndSource) {
  // The folder grows by one level per entry: d/, d/d/, d/d/d/ and so on. The returned paths are in
  // scan order, so tests can use paths[0] as the file met first.
  std::vector<std::string> paths;
  std::string folder;
  for (const auto& [name, source] : nameAndSource) {
    folder += "d/";
    paths.push_back(encodeAudio(tree, folder + name, source));
  }
  return paths;
}

TEST(SoundEngineTest, TwoEncodingsOfOneRecordingFormAGroupKeyedByTheFirst) {
  TempTree tree;
  const auto paths = nestedFiles(tree, {{"Band - Song.flac", chord(kAMajor, 40)},
                                        {"Song copy.mp3", chord(kAMajor, 40)},
                                        {"Other.ogg", chord(kCMajor, 40)}});
  // The extension makes this a candidate although it cannot be decoded, so it counts in the totals
  // below. The text file beside the recordings does not.
  tree.write("d/d/d/d/fake.mp3", "not audio at all");
  tree.write("d/readme.txt", "not a candidate");

  const ScanRecorder run = runScan(optionsFor(tree, 90));
  ASSERT_EQ(run.terminalCount(), 1);
  const auto groups = run.all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].group.key, scanPath(paths[0]));
  EXPECT_TRUE(groups[0].removedKeys.isEmpty());
  EXPECT_EQ(memberPaths(groups[0].group), (QStringList{scanPath(paths[0]), scanPath(paths[1])}));
  const auto* info = groups[0].group.files[0].info.getIf<AudioFileInfo>();
  ASSERT_NE(info, nullptr);
  // Either member may be listed first, so both titles are accepted; only the group key is tied to
  // the scan order.
  EXPECT_TRUE(info->title == "Song" || info->title == "Song copy");
  ASSERT_TRUE(info->duration);
  EXPECT_NEAR(static_cast<double>(info->duration->count()), 40000, 100);

  // Each file is announced before it is worked on; the group follows the
  // file that completed it.
  std::vector<std::int64_t> processed;
  int groupAfter = -1;
  for (const ScanEvent& e : run.events) {
    if (const auto* h = std::get_if<HashingEvent>(&e)) {
      processed.push_back(h->processed);
      EXPECT_EQ(h->total, 4);
    }
    if (std::holds_alternative<GroupFoundEvent>(e)) groupAfter = static_cast<int>(processed.size());
  }
  // The number is the count of files finished before the announced one, hence 0 to 3 for four
  // candidates. The group comes after two announcements: the second file completed it, and the
  // third had not been announced yet.
  EXPECT_EQ(processed, (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(groupAfter, 2);

  const auto* done = std::get_if<CompletedEvent>(&run.events.back());
  ASSERT_NE(done, nullptr);
  // The root and four nested levels: three hold the recordings and the fourth the fake.
  EXPECT_EQ(done->stats.directoriesScanned, 5);
  EXPECT_EQ(done->stats.filesChecked, 4);
  EXPECT_EQ(done->stats.filesProcessed, 3);  // the fake gets no fingerprint
  std::int64_t bytes = 0;
  for (const auto& p : paths) bytes += static_cast<std::int64_t>(std::filesystem::file_size(p));
  // The 16 bytes are the text of the fake file: it counts as read even though it gave no
  // fingerprint.
  EXPECT_EQ(done->stats.bytesProcessed, bytes + 16);

  // One point above their similarity, nothing groups.
  const int above = static_cast<int>(std::floor(similarityPercent(paths[0], paths[1]))) + 1;
  // Rounding down and adding one gives the smallest whole threshold above the measured value: 97.4
  // would give 98.
  EXPECT_TRUE(runScan(optionsFor(tree, above)).all<GroupFoundEvent>().empty());
}

TEST(SoundEngineTest, FileLikeTwoClustersMergesThemUnderTheOlderKey) {
  TempTree tree;
  const auto paths = nestedFiles(tree, {{"a1.flac", chord(kAMajor, 40)},
                                        {"a2.mp3", chord(kAMajor, 40)},
                                        {"c1.flac", chord(kCMajor, 40)},
                                        {"c2.ogg", chord(kCMajor, 40)},
                                        {"both.flac", chord(kBoth, 40)}});
  // A threshold that the mix reaches with both chords, which stay apart.
  const double mixToA = similarityPercent(paths[4], paths[0]);
  const double mixToC = similarityPercent(paths[4], paths[2]);
  const double aToC = similarityPercent(paths[0], paths[2]);
  // Rounding down keeps the threshold within reach of both links: 81.6 and 78.3 would give 78. The
  // assertion after it makes sure that the two chords alone stay below, otherwise they would join
  // before the mix arrives and there would be nothing to merge.
  const int threshold = static_cast<int>(std::floor(std::min(mixToA, mixToC)));
  ASSERT_GT(threshold, aToC) << mixToA << " " << mixToC;

  const ScanRecorder sequential = runScan(optionsFor(tree, threshold), 1);
  const auto groups = sequential.reportsAsListed();
  // One report when a2 joins a1, one when c2 joins c1, and one when the mix links the two. The
  // last keeps the key of the cluster met first and names the other as removed.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].group.key, scanPath(paths[0]));
  EXPECT_EQ(groups[1].group.key, scanPath(paths[2]));
  EXPECT_EQ(groups[2].group.key, scanPath(paths[0]));
  EXPECT_EQ(groups[2].removedKeys, QStringList{scanPath(paths[2])});
  QStringList all;
  for (const auto& p : paths) all.append(scanPath(p));
  all.sort();
  EXPECT_EQ(memberPaths(groups[2].group), all);

  // Parallel fingerprinting changes nothing in what is reported.
  const ScanRecorder parallel = runScan(optionsFor(tree, threshold), 3);
  // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
  ASSERT_EQ(parallel.events.size(), sequential.events.size());
  for (std::size_t i = 0; i < parallel.events.size(); ++i) {
    // index() compares the kind of event. Hashing events are compared by kind and position only,
    // groups by their content as well.
    EXPECT_EQ(parallel.events[i].index(), sequential.events[i].index()) << i;
    if (const auto* g = std::get_if<GroupFoundEvent>(&parallel.events[i])) {
      const auto& s = std::get<GroupFoundEvent>(sequential.events[i]);
      EXPECT_EQ(g->group.key, s.group.key);
      EXPECT_EQ(memberPaths(g->group), memberPaths(s.group));
      EXPECT_EQ(g->removedKeys, s.removedKeys);
    }
  }
}

TEST(SoundEngineTest, DurationRuleDecidesForLongRecordingsThatStartAlike) {
  TempTree tree;
  nestedFiles(tree, {{"three minutes.flac", chord(kAMajor, 180)}, {"six minutes.flac", chord(kAMajor, 360)}});
  struct Case {
    SoundDurationMode mode;
    std::size_t groups;
  };
  // The recordings are 180 s apart, far beyond the 5 s given for the custom mode, and sound the
  // same otherwise, so the mode alone decides.
  for (const Case& c : {Case{SoundDurationMode::ignore, 1}, Case{SoundDurationMode::autoMode, 0},
                        Case{SoundDurationMode::custom, 0}}) {
    SoundScanOptions options = optionsFor(tree, 90);
    options.durationMode = c.mode;
    options.duration = seconds(5);
    const ScanRecorder run = runScan(options, 2);
    EXPECT_EQ(run.all<GroupFoundEvent>().size(), c.groups) << static_cast<int>(c.mode);
    // Both files get a fingerprint in every mode: the duration rule keeps them apart when
    // grouping, not by skipping a file.
    EXPECT_EQ(std::get<CompletedEvent>(run.events.back()).stats.filesProcessed, 2);
  }
}

TEST(SoundEngineTest, FingerprintSkipsShortAudioAndUndecodableFiles) {
  TempTree tree;
  const std::string tenSeconds = encodeAudio(tree, "ten.wav", chord(kAMajor, 10));
  const std::string twoAndAHalf = encodeAudio(tree, "short.flac", chord(kAMajor, 2.5));
  // A picture source without sound, so the file is valid media with no audio stream to decode.
  const std::string video = encodeAudio(tree, "video.mp4", "testsrc=d=1:s=64x64:r=5");
  const SoundScanOptions options;
  struct Case {
    std::string name;
    std::string path;
    std::optional<milliseconds> tagDuration;
    bool fingerprinted;
  };
  // Two separate limits are at work. A duration from the tags is believed before decoding: 1.5 s
  // rejects a file that really holds 10 s, while 2 s lets it through. Without one, the decoded
  // length counts, and 2.5 s is too short.
  const Case cases[] = {
      {"tags say 1.5 s: not even decoded", tenSeconds, milliseconds(1500), false},
      {"tags say 2 s", tenSeconds, milliseconds(2000), true},
      {"no duration in the tags", tenSeconds, std::nullopt, true},
      {"under 3 s of audio", twoAndAHalf, std::nullopt, false},
      {"video only", video, std::nullopt, false},
      {"missing", tree.path("gone.mp3"), std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto fp = SoundEngine(localFileSystem(), CancelToken{}).fingerprint(scanPath(c.path), c.tagDuration, options);
    EXPECT_EQ(fp.has_value(), c.fingerprinted) << c.name;
  }
  const auto fp = SoundEngine(localFileSystem(), CancelToken{}).fingerprint(scanPath(tenSeconds), std::nullopt, options);
  ASSERT_TRUE(fp);
  EXPECT_EQ(fp->sampleRate, 11025);
  // The samples are counted at the file's own rate, 110250 for ten seconds. WAV keeps the length
  // exact, which a lossy format might pad.
  EXPECT_EQ(fp->sampleCount, 10 * 11025);
}

// The engine stops decoding after the third excerpt; the result must be what
// reading the whole file gives.
TEST(SoundEngineTest, EarlyStopGivesTheWholeFileFingerprint) {
  TempTree tree;
  // The lower tone climbs 110 Hz every 7 s, from 440 to 550 to 660 and on, so an excerpt taken
  // from the wrong place would give a different vector. A steady tone would hide that.
  const std::string path = encodeAudio(
      tree, "long.mp3", "aevalsrc=0.3*sin(2*PI*(440+110*floor(t/7))*t)+0.2*sin(2*PI*659*t):s=22050:d=150");
  MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), scanPath(path));
  SoundFingerprintBuilder builder(decoder.format().sampleRate, decoder.format().channels);
  // An empty chunk marks the end of the audio, so this feeds the builder all 150 s.
  for (std::vector<std::int16_t> chunk; !(chunk = decoder.read()).empty();) builder.addInterleaved(chunk);
  decoder.close();
  const auto whole = builder.finish();
  ASSERT_TRUE(whole);

  const auto early = SoundEngine(localFileSystem(), CancelToken{}).fingerprint(scanPath(path), std::nullopt, SoundScanOptions{});
  ASSERT_TRUE(early);
  EXPECT_EQ(early->vector, whole->vector);
  EXPECT_EQ(early->sampleCount, whole->sampleCount);
  // Only 102 of the 150 s count, for the builder that was given everything too. That is why
  // stopping early can match it exactly, down to equal doubles.
  EXPECT_EQ(early->sampleCount, 102 * 22050);
}

TEST(SoundEngineTest, CancelStopsBeforeTheNextFile) {
  TempTree tree;
  nestedFiles(tree, {{"a.flac", chord(kAMajor, 5)}, {"b.flac", chord(kAMajor, 5)}, {"c.flac", chord(kAMajor, 5)}});
  CancelToken cancel;
  const ScanRecorder run = runScan(optionsFor(tree, 90), 2, cancel, [&](const ScanEvent& e) {
    // The recorder calls this before it stores the event, so the announcement that triggers the
    // cancel is still recorded. It is the one counted below; a second would mean that the engine
    // went on to another file.
    if (std::holds_alternative<HashingEvent>(e)) cancel.cancel();
  });
  EXPECT_EQ(run.all<HashingEvent>().size(), 1u);
  EXPECT_EQ(run.terminalCount(), 1);
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(run.events.back()));
}

// Clustering alone, on made-up fingerprints: unit vectors at chosen angles.
class SoundClustersTest : public ::testing::Test {
 protected:
  // A unit vector with cosine `c` to axis 0 (in the plane of axes 0 and `axis`).
  static SoundFingerprint at(double c, int axis = 1) {
    // The second component makes the length 1: a cosine of 0.8 gets 0.6. Vectors on different
    // second axes have the product of their first components as cosine, so at(0.99, 2) and at(0.0,
    // 1) give 0.
    std::vector<double> v(360, 0.0);
    v[0] = c;
    v[axis] = std::sqrt(1.0 - c * c);
    return SoundFingerprint{v, 44100, 44100 * 60};
  }

  // Adds one made-up file and returns the report with the full group in place of the newly joined
  // members, or nothing if the file joined no cluster.
  std::optional<GroupFoundEvent> add(SoundClusters& clusters, const QString& name, SoundFingerprint fp,
                                     std::optional<milliseconds> duration = std::nullopt) {
    AudioFileInfo info;
    info.title = name;
    info.duration = duration;
    // Later files are newer, so group members come out in arrival order.
    std::optional<GroupFoundEvent> report =
        clusters.add(FoundFile{"/m/" + name, 100, QDateTime::fromSecsSinceEpoch(1000 + ++clock_)}, std::move(fp), info);
    if (!report) return report;
    // The group as listed after the report, which carries only what joined.
    GroupFold& fold = folds_[&clusters];
    fold.add(*report);
    for (const DuplicateGroup& listed : fold.groups()) {
      if (listed.key == report->group.key) return GroupFoundEvent{listed, report->removedKeys};
    }
    return report;
  }

  static QStringList names(const GroupFoundEvent& e) {
    QStringList out;
    // Cuts the "/m/" that add() puts before each name.
    for (const DuplicateFile& f : e.group.files) out.append(f.path.mid(3));
    return out;
  }

  SoundScanOptions options(int threshold, SoundDurationMode mode = SoundDurationMode::autoMode) {
    SoundScanOptions o;
    o.threshold = threshold;
    o.durationMode = mode;
    return o;
  }

  // Goes up with each added file and is never reset within a test, so modification times strictly
  // increase, starting at 1001 s.
  int clock_ = 0;
  // Groups built up from earlier reports, looked up by the address of the clusters object that
  // made them.
  std::map<const SoundClusters*, GroupFold> folds_;
};

TEST_F(SoundClustersTest, MergesEveryClusterTheFileSoundsLike) {
  // Two clusters on perpendicular axes; "mix" lies halfway (cosine 0.707 to
  // a1 and b1), so a threshold of 60 links it to both, one of 90 to neither.
  for (int threshold : {60, 90}) {
    SCOPED_TRACE(threshold);
    SoundClusters clusters(options(threshold));
    EXPECT_FALSE(add(clusters, "a1", at(1.0)));
    // Cosine 0.99 to a1, with the rest on axis 2, so that this member stays perpendicular to the b
    // files on axis 1.
    const auto a = add(clusters, "a2", at(0.99, 2));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->group.key, "/m/a1");
    EXPECT_TRUE(a->removedKeys.isEmpty());
    EXPECT_FALSE(add(clusters, "b1", at(0.0, 1)));
    ASSERT_TRUE(add(clusters, "b2", at(0.0, 1)));

    const auto merged = add(clusters, "mix", at(std::sqrt(0.5)));
    if (threshold == 90) {
      EXPECT_FALSE(merged);
      continue;
    }
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->group.key, "/m/a1");
    EXPECT_EQ(merged->removedKeys, QStringList{"/m/b1"});
    EXPECT_EQ(names(*merged), (QStringList{"a1", "a2", "b1", "b2", "mix"}));

    // The merged cluster lives on under the older key only.
    const auto later = add(clusters, "b3", at(0.0, 1));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->group.key, "/m/a1");
    // b3 matches b1 and b2 exactly, yet the group comes back under a1. The key b1 was already
    // reported as removed at the merge and is not reported again.
    EXPECT_TRUE(later->removedKeys.isEmpty());
    EXPECT_EQ(later->group.files.size(), 6);
  }
}

TEST_F(SoundClustersTest, SingleLinkageJoinsThroughAnyOneMember) {
  SoundClusters clusters(options(90));
  EXPECT_FALSE(add(clusters, "x", at(1.0)));
  ASSERT_TRUE(add(clusters, "y", at(0.95)));
  // z is 0.95 from y but only about 0.81 from x: it still joins.
  std::vector<double> v(360, 0.0);
  // y lies acos(0.95), about 18.2 degrees, from x. Doubling the angle in the same plane puts z as
  // far beyond y: its cosine to x is 2 * 0.95 * 0.95 - 1 = 0.805, under the threshold of 90.
  const double angle = 2 * std::acos(0.95);
  v[0] = std::cos(angle);
  v[1] = std::sin(angle);
  const auto joined = add(clusters, "z", SoundFingerprint{v, 44100, 44100 * 60});
  ASSERT_TRUE(joined);
  EXPECT_EQ(names(*joined), (QStringList{"x", "y", "z"}));
}

TEST_F(SoundClustersTest, ThresholdAndDurationRule) {
  struct Case {
    int threshold;
    SoundDurationMode mode;
    std::optional<milliseconds> first, second;
    bool joins;
  };
  const auto none = std::optional<milliseconds>();
  // Thresholds of 79 and 81 stand on either side of the cosine, so rounding cannot decide a case.
  // In the automatic mode 8 s of difference on three minutes is accepted and 180 s is not. When
  // one duration is unknown the rule does not apply and the sound alone decides.
  const Case cases[] = {
      {79, SoundDurationMode::autoMode, none, none, true},  // cosine 0.8
      {81, SoundDurationMode::autoMode, none, none, false},
      {79, SoundDurationMode::autoMode, milliseconds(180000), milliseconds(188000), true},
      {79, SoundDurationMode::autoMode, milliseconds(180000), milliseconds(360000), false},
      {79, SoundDurationMode::ignore, milliseconds(180000), milliseconds(360000), true},
      {79, SoundDurationMode::autoMode, none, milliseconds(360000), true},
  };
  for (const Case& c : cases) {
    SoundClusters clusters(options(c.threshold, c.mode));
    // The first file has nothing to match, so it never makes a report; whether the second one does
    // is the outcome of the case.
    EXPECT_FALSE(add(clusters, "one", at(1.0), c.first));
    EXPECT_EQ(add(clusters, "two", at(0.8), c.second).has_value(), c.joins) << c.threshold;
  }
}

}  // namespace
