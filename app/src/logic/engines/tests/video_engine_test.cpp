/*
 * Runs the video engine over real clips in temporary folders and checks the events it emits.
 * runScan plays a whole scan into a recorder; statsOf and listedGroups then reduce the record to
 * the final counts and to sorted path lists that can be compared directly. Shell scripts in place
 * of the frames helper provoke crashes, hangs and garbage, and prove that a cached scan does
 * without the helper. The clip collection is shared between tests, so a test that adds files of
 * its own copies what it needs into a separate tree.
 */
#include "app/src/logic/engines/video_engine.h"

#include "app/src/logic/cache/scan_cache.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "app/src/logic/engines/tests/video_test_clips.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace stdfs = std::filesystem;

// Similarity and duration tolerance keep their defaults here; a test changes only the setting it
// is about.
VideoScanOptions optionsFor(const std::string& root) {
  VideoScanOptions options;
  options.roots = {scanPath(root)};
  options.minSize = 0;  // the clips are tiny
  return options;
}

// Returns once the scan has ended, with its events in the recorder. The callback is set before the
// scan starts because events arrive while it runs.
ScanRecorder runScan(const VideoScanOptions& options, std::string helper = defaultFramesHelperPath(),
                     FrameHelper::Limits limits = {}, CancelToken cancel = {}, ScanCache* cache = nullptr,
                     std::function<void(const ScanEvent&)> onEvent = {}) {
  ScanRecorder recorder;
  recorder.onEvent = std::move(onEvent);
  VideoEngine engine(localFileSystem(), cancel, 2, std::move(helper), limits);
  engine.useCache(cache);
  engine.scan(options, recorder.emitter());
  return recorder;
}

// Insists on exactly one completion event, so a cancelled or failed scan throws here instead of
// giving empty counts that could pass for a result.
ScanStats statsOf(const ScanRecorder& recorder) {
  const auto done = recorder.all<CompletedEvent>();
  if (done.size() != 1) throw std::runtime_error("the scan did not complete");
  return done.front().stats;
}

// Sorted the same way as the paths in listedGroups, so the order in which files were found plays
// no part in a comparison.
QStringList sortedPaths(const std::vector<std::string>& natives) {
  QStringList paths;
  for (const std::string& n : natives) paths << scanPath(n);
  paths.sort();
  return paths;
}

// The engine emits an event whenever a new file links to earlier ones, so one final group may be
// spread over several events. Folding them in the order of emission gives the groups as they stand
// at the end.
std::vector<QStringList> listedGroups(const ScanRecorder& recorder) {
  GroupFold fold;
  for (const GroupFoundEvent& e : recorder.all<GroupFoundEvent>()) fold.add(e);
  std::vector<QStringList> groups;
  for (const DuplicateGroup& g : fold.groups()) {
    QStringList paths;
    for (const DuplicateFile& f : g.files) paths << f.path;
    paths.sort();
    groups.push_back(paths);
  }
  return groups;
}

// An executable script standing in for the helper.
std::string fakeHelper(const TempTree& tree, const std::string& name, const std::string& body) {
  const std::string path = tree.write(name, "#!/bin/sh\n" + body + "\n");
  // The engine is given the helper as a path to run, so the script needs its execute bits.
  chmod(path.c_str(), 0755);
  return path;
}

TEST(VideoEngine, FindsEveryCopyAndNoLookAlikeAtTheDefaultSimilarity) {
  const VideoTestClips& clips = videoTestClips();
  const ScanRecorder recorder = runScan(optionsFor(clips.folder));
  const std::vector<QStringList> groups = listedGroups(recorder);
  // A single group rules out look-alikes grouped among themselves; its equality with the copies
  // rules out both a missing copy and a look-alike drawn in.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front(), sortedPaths(clips.copies));
  const ScanStats stats = statsOf(recorder);
  EXPECT_TRUE(stats.unreadable.isEmpty()) << stats.unreadable.join(", ").toStdString();
  EXPECT_TRUE(stats.tooUniform.isEmpty()) << stats.tooUniform.join(", ").toStdString();
  // The engine counts a file here only after accepting its fingerprint, so this shows that the
  // look-alikes stayed out by comparison and not because they were skipped.
  EXPECT_EQ(stats.filesProcessed, static_cast<std::int64_t>(clips.copies.size() + clips.lookAlikes.size()));
}

TEST(VideoEngine, MembersCarryTheStreamsDetails) {
  const VideoTestClips& clips = videoTestClips();
  GroupFold fold;
  for (const GroupFoundEvent& e : runScan(optionsFor(clips.folder)).all<GroupFoundEvent>()) fold.add(e);
  ASSERT_EQ(fold.groups().size(), 1);
  std::map<QString, VideoFileInfo> infos;
  for (const DuplicateFile& f : fold.groups().front().files) {
    const auto* info = f.info.getIf<VideoFileInfo>();
    ASSERT_NE(info, nullptr);
    infos[stdfs::path(toNativePath(f.path)).filename().c_str()] = *info;
  }
  EXPECT_EQ(infos["larger.mp4"].width, 320);
  EXPECT_EQ(infos["larger.mp4"].height, 180);
  EXPECT_EQ(infos["vp9.webm"].codec, "vp9");
  EXPECT_EQ(infos["hevc.mkv"].codec, "hevc");
  EXPECT_NEAR(infos["15fps.mp4"].frameRate, 15.0, 0.01);
  // Six scenes of two seconds make 12,000 ms, and the trimmed copy was cut to 10.8 s. The 100 ms
  // of slack leaves room for rounding to frames and by the containers.
  EXPECT_NEAR(infos["h264.mp4"].duration.count(), 12000, 100);
  EXPECT_NEAR(infos["trimmed.mkv"].duration.count(), 10800, 100);
  EXPECT_TRUE(infos["h264.mp4"].bitrateKbps.has_value());
  // 15 rows of black above and below the 90-row picture, found to a block
  // row (of 128) or so: the encoder blurs the bars' inner edge.
  const VideoCrop boxed = infos["letterboxed.mp4"].crop;
  EXPECT_NEAR(boxed.top, 15, 2);
  EXPECT_NEAR(boxed.bottom, 15, 2);
  EXPECT_EQ(boxed.left, 0);
  EXPECT_EQ(boxed.right, 0);
  EXPECT_EQ(infos["h264.mp4"].crop, VideoCrop{});
}

TEST(VideoEngine, DurationToleranceKeepsTheTrimAndIgnoreKeepsTheHalfApart) {
  const VideoTestClips& clips = videoTestClips();
  // Tighter than the trim (10 % shorter): the trimmed copy drops out.
  VideoScanOptions tight = optionsFor(clips.folder);
  // At 5 % a partner of a 12,000 ms video must last at least 11,400 ms, which the trimmed copy's
  // 10,800 ms does not reach.
  tight.durationTolerance = 5;
  const std::vector<QStringList> groups = listedGroups(runScan(tight));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_FALSE(groups.front().contains(scanPath(clips.folder + "/trimmed.mkv")));
  // Durations left out: the first half still differs picture by picture.
  VideoScanOptions ignore = optionsFor(clips.folder);
  // Without a tolerance the engine compares each video with all earlier ones whatever their
  // length, so the pictures alone have to keep the 6 s clip out.
  ignore.durationTolerance.reset();
  const std::vector<QStringList> all = listedGroups(runScan(ignore));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front(), sortedPaths(clips.copies));
}

// MPEG-4 Part 2 is a decoder that can decode at a fraction of the size. A
// busy, fine-grained picture letterboxed and encoded at that encoder's
// default bit rate still matches its master: decoded too small, its bars
// came out a row off and its detail too blurred to hash alike.
TEST(VideoEngine, ALetterboxedMpeg4CopyOfADetailedPictureMatches) {
  TempTree tree;
  const std::string master = tree.path("pattern.mp4");
  const std::string boxed = tree.path("pattern-letterboxed.avi");
  runFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=10", "-c:v", "libx264", "-preset", "ultrafast",
             QString::fromStdString(master)});
  // 270 rows of picture with 45 rows of black above and below make 360 again: the copy has the
  // master's frame size, but its picture is squashed to three quarters of the height.
  runFfmpeg({"-i", QString::fromStdString(master), "-vf", "scale=640:270,pad=640:360:0:45:black", "-c:v", "mpeg4",
             QString::fromStdString(boxed)});
  const ScanRecorder recorder = runScan(optionsFor(tree.root()));
  const std::vector<QStringList> groups = listedGroups(recorder);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front(), sortedPaths({master, boxed}));
}

TEST(VideoEngine, HostileFilesAreListedAsUnreadableAndTheScanGoesOn) {
  TempTree tree;
  const VideoTestClips& clips = videoTestClips();
  // Two copies in different codecs, H.264 and VP9 by their places in the collection, so that a
  // group can still form among the hostile files.
  stdfs::copy_file(clips.copies.front(), tree.path("good.mp4"));
  stdfs::copy_file(clips.copies[1], tree.path("good.webm"));

  std::ifstream in(clips.copies.front(), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> hostile;
  // By default ffmpeg writes an MP4's index after the media data, so the first quarter of the file
  // holds pictures but nothing to find them by.
  hostile.push_back(tree.write("truncated.mp4", whole.substr(0, whole.size() / 4)));
  hostile.push_back(tree.write("text.mp4", "this is not a video\n"));
  // The playlist names a clip that is perfectly readable. If it were followed, this file would
  // take on that clip's pictures and join the good group.
  hostile.push_back(tree.write("playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:12\n#EXTINF:12,\n" +
                                                   clips.copies.front() + "\n#EXT-X-ENDLIST\n"));
  const std::string audio = tree.path("audio-only.mp4");
  runFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=3", "-c:a", "aac", QString::fromStdString(audio)});
  hostile.push_back(audio);
  const std::string oneFrame = tree.path("one-frame.mp4");
  // A valid video of one picture is expected among the unreadable files, not among the too uniform
  // ones.
  encodeMaster(oneFrame, {"-frames:v", "1", "-c:v", "libx264"});
  hostile.push_back(oneFrame);
  // A picture of 16 x 16 whose AVI headers claim 100,000 x 100,000.
  const std::string huge = tree.path("huge.avi");
  encodeMaster(huge, {"-frames:v", "30", "-vf", "scale=16:16", "-c:v", "mjpeg"});
  {
    std::fstream f(huge, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // AVI numbers are little-endian: 100,000 is 0x000186A0 and is written as the bytes A0 86 01
    // 00.
    const auto put = [&](std::size_t at) {
      const std::uint32_t v = 100000;
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    // A chunk's data starts 8 bytes after its name, behind the four letters and the four-byte
    // size. The second number is the field's offset within that data.
    put(bytes.find("avih") + 8 + 32);  // dwWidth, dwHeight
    put(bytes.find("avih") + 8 + 36);
    put(bytes.find("strf") + 8 + 4);  // biWidth, biHeight
    put(bytes.find("strf") + 8 + 8);
    // The patched string has kept its length, so writing it from the start replaces the file
    // exactly. A file stream also needs a seek between reading and writing.
    f.seekp(0);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  hostile.push_back(huge);
  // Never opened: the listing takes regular files only.
  ASSERT_EQ(mkfifo(tree.path("stream.mp4").c_str(), 0600), 0);
  // Neither this file nor the pipe goes into the hostile list, so the exact comparison below also
  // asserts that they are not reported as unreadable.
  tree.write("empty.mp4", "");

  const ScanRecorder recorder = runScan(optionsFor(tree.root()));
  const ScanStats stats = statsOf(recorder);
  QStringList unreadable = stats.unreadable;
  unreadable.sort();
  EXPECT_EQ(unreadable, sortedPaths(hostile));
  const std::vector<QStringList> groups = listedGroups(recorder);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front(), sortedPaths({tree.path("good.mp4"), tree.path("good.webm")}));
}

TEST(VideoEngine, AHelperThatCrashesOrHangsMakesItsFileUnreadable) {
  TempTree tree;
  // The scripts get a tree of their own, outside the folder that is scanned.
  const TempTree helpers;
  const VideoTestClips& clips = videoTestClips();
  stdfs::copy_file(clips.copies.front(), tree.path("a.mp4"));
  stdfs::copy_file(clips.copies[1], tree.path("b.webm"));
  const struct {
    const char* name;
    const char* body;
  } cases[] = {
      {"crashes", "kill -SEGV $$"},
      {"hangs", "exec /bin/sleep 600"},
      {"babbles", "printf 'garbage that is no message at all'; exec /bin/sleep 600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string helper = fakeHelper(helpers, c.name, c.body);
    // The limit of 500 ms is what ends the two sleeping cases; the scripts themselves would go on
    // for ten minutes.
    const ScanRecorder recorder = runScan(optionsFor(tree.root()), helper, {std::chrono::milliseconds(500), 30});
    const ScanStats stats = statsOf(recorder);
    // Both files must be listed, so the helper's failure on one neither ends the scan nor spares
    // the other.
    EXPECT_EQ(stats.unreadable.size(), 2);
    EXPECT_TRUE(recorder.all<GroupFoundEvent>().empty());
  }
}

TEST(VideoEngine, CancelStopsAHelperAtWork) {
  TempTree tree;
  const TempTree helpers;
  stdfs::copy_file(videoTestClips().copies.front(), tree.path("a.mp4"));
  CancelToken cancel;
  const std::string helper = fakeHelper(helpers, "hangs", "exec /bin/sleep 600");
  // With a deadline of ten minutes, only the cancel can end this scan soon.
  const ScanRecorder recorder =
      runScan(optionsFor(tree.root()), helper, {std::chrono::minutes(10), 30}, cancel, nullptr, [&](const ScanEvent& e) {
        // The engine emits this event just before it waits for the file's outcome, so the cancel
        // falls into that wait; the 200 ms give a worker time to start the helper.
        if (std::holds_alternative<HashingEvent>(e)) {
          // Sleeping in the callback itself would hold up the scan that is emitting. The detached
          // thread takes its own copy of the token, which cancels the scan because copies share
          // their state.
          std::thread([cancel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancel.cancel();
          }).detach();
        }
      });
  EXPECT_EQ(recorder.all<CancelledEvent>().size(), 1u);
  // A cancelled scan must not report completion as well.
  EXPECT_EQ(recorder.terminalCount(), 1);
}

TEST(VideoEngine, ARescanTakesEveryVideoFromTheCache) {
  const VideoTestClips& clips = videoTestClips();
  TempTree cacheFolder;
  // A clock an hour ahead: the clips were just written, and only files whose
  // times have settled are kept in the cache.
  const auto anHourFromNow = [] {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch() + hours(1)).count();
  };
  ScanCache cache(localFileSystem(), scanPath(cacheFolder.path("cache.sqlite3")), anHourFromNow);
  cache.beginScan();
  const ScanRecorder first = runScan(optionsFor(clips.folder), defaultFramesHelperPath(), {}, {}, &cache);
  cache.finishScan();
  cache.beginScan();
  // A helper that could read nothing: every result must come from the cache.
  const TempTree helpers;
  const ScanRecorder second =
      runScan(optionsFor(clips.folder), fakeHelper(helpers, "crashes", "kill -SEGV $$"), {}, {}, &cache);
  cache.finishScan();
  // Every file the first scan checked has to be a hit, including the look-alikes: results are
  // stored whether or not a file ends up in a group.
  EXPECT_EQ(statsOf(second).filesFromCache, statsOf(first).filesChecked);
  EXPECT_EQ(listedGroups(second), listedGroups(first));
}

}  // namespace
