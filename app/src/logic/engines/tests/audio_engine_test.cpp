/*
 * Checks how songs are grouped by tags, file names and durations, first through whole scans and
 * then on the grouping steps alone. The scan tests write small audio files into a temporary tree,
 * run the engine over it and read the recorded events back as groups, progress values or one text
 * per run. The later tests skip the disk: Pool builds records in memory for runFuzzy, which calls
 * fuzzyGroups directly, and the last test calls filterByDuration. Many tests loop over a table of
 * cases and print the case's label or value when a check fails.
 */
#include "app/src/logic/engines/audio_engine.h"

#include "app/src/logic/grouping/audio_match.h"
#include "app/src/logic/engines/tests/audio_fixtures.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

using std::chrono::seconds;

// The recorder with the views these tests read.
struct ScanRun : ScanRecorder {
  // Holds one entry per report, not per group: a group that grows from two to three members
  // appears twice under the same key, so tests that want final groups must keep the last report of
  // each key.
  std::vector<DuplicateGroup> groups() const {
    std::vector<DuplicateGroup> out;
    for (const GroupFoundEvent& e : reportsAsListed()) out.push_back(e.group);
    return out;
  }
  std::vector<std::int64_t> comparingProgress() const {
    std::vector<std::int64_t> out;
    for (const ComparingEvent& e : all<ComparingEvent>()) out.push_back(e.processed);
    return out;
  }
  // Needs at least one recorded event, since back() on an empty list is undefined.
  const ScanEvent& last() const { return events.back(); }
};

// One worker is the default, so a test sees one-at-a-time reading unless it asks for more. The
// observer is set before the scan starts, which lets a test react while events are still arriving,
// for instance by cancelling.
ScanRun scan(const AudioScanOptions& options, int workers = 1, const CancelToken& cancel = {},
         const std::function<void(const ScanEvent&)>& observe = {}) {
  ScanRun run;
  run.onEvent = observe;
  AudioEngine(localFileSystem(), cancel, workers).scan(options, run.emitter());
  return run;
}

// A strict baseline: exact matching on title and artist with the fuzzy pass off. The percent has
// no effect until a test turns fuzzy on, and the tolerance keeps its default unless a test sets
// it.
AudioScanOptions optionsFor(const TempTree& tree) {
  AudioScanOptions options;
  options.roots = {pathFromNative(tree.root())};
  options.fields = AudioMatchFields::titleArtist;
  options.fuzzy = false;
  options.fuzzyPercent = 85;
  return options;
}

// Keeps the order of the report, because some tests check that order; those that don't care sort
// the result themselves.
QStringList memberPaths(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& f : group.files) paths << f.path;
  return paths;
}

QString pathIn(const TempTree& tree, const std::string& relative) { return pathFromNative(tree.path(relative)); }

// One line per event, enough to tell two event sequences apart.
std::string describe(const ScanRun& run) {
  std::ostringstream out;
  // Events are written in the order they arrived, so two runs give equal text only when both
  // content and sequence agree. A missing total is written as -1, which no real count can equal.
  for (const ScanEvent& e : run.events) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, HashingEvent>) {
            out << "hash " << v.processed << "/" << v.total.value_or(-1) << " " << v.path.text().toStdString();
          } else if constexpr (std::is_same_v<T, GroupFoundEvent>) {
            out << "group " << v.group.key.toStdString();
            for (const DuplicateFile& f : v.group.files) {
              // Both value() and std::get throw when a member carries no audio info, so such a
              // group fails the test instead of being described without its title.
              const auto& info = std::get<AudioFileInfo>(f.info.value());
              out << " [" << f.path.toStdString() << " " << info.title.toStdString() << "]";
            }
          } else if constexpr (std::is_same_v<T, ComparingEvent>) {
            out << "compare " << v.processed << "/" << v.total;
          } else if constexpr (std::is_same_v<T, CompletedEvent>) {
            out << "done " << v.stats.directoriesScanned << " " << v.stats.filesChecked << " "
                << v.stats.filesProcessed << " " << v.stats.bytesProcessed;
          } else if constexpr (std::is_same_v<T, EnumeratingEvent>) {
            out << "folder " << v.folder.toStdString();
          } else {
            // Remaining event types keep their place in the sequence but not their content.
            out << "other";
          }
        },
        e);
    out << "\n";
  }
  return out.str();
}

TEST(AudioEngine, DurationTolerance) {
  TempTree tree;
  writeSong(tree, "a.wav", 20.0, {{"title", "Song"}, {"artist", "Band"}});
  writeSong(tree, "b.wav", 23.0, {{"title", "Song"}, {"artist", "Band"}});
  struct Case {
    std::optional<Milliseconds> tolerance;
    bool grouped;
  };
  // The songs are 3 s apart, so a tolerance of exactly 3 s still groups them and 2 s does not.
  // Without a tolerance, tagged songs group whatever their lengths.
  const Case cases[] = {
      {seconds(5), true}, {seconds(3), true}, {seconds(2), false}, {std::nullopt, true}};
  for (const Case& c : cases) {
    AudioScanOptions options = optionsFor(tree);
    options.tolerance = c.tolerance;
    const ScanRun run = scan(options);
    const auto tolerance = c.tolerance ? c.tolerance->count() : -1;
    ASSERT_EQ(run.groups().size(), c.grouped ? 1u : 0u) << tolerance;
    if (c.grouped) {
      EXPECT_EQ(run.groups()[0].key, QStringLiteral("a:band|song"));
    }
    EXPECT_TRUE(std::holds_alternative<CompletedEvent>(run.last())) << tolerance;
  }
}

// Three equal songs give two reports, first the pair and then the whole group under the same key.
// The modification times run against the names, so the expected order 2, 3, 1 can only come from
// sorting by age, and the oldest file is the one marked original.
TEST(AudioEngine, AThirdMemberJoinsTheGroupRightAfterItsPredecessor) {
  TempTree tree;
  const SongTags tags = {{"title", "Song (Official Video)"}, {"artist", "Band"}, {"album", "Best Of"}};
  writeSong(tree, "1.wav", 2.0, tags);
  writeSong(tree, "2.wav", 2.0, tags);
  writeSong(tree, "3.wav", 2.0, tags);
  tree.write("notes.txt", "not a candidate");
  tree.touch("1.wav", 3000);
  tree.touch("2.wav", 1000);
  tree.touch("3.wav", 2000);
  AudioScanOptions options = optionsFor(tree);
  // All three songs last 2 s, so the duration rule is switched on here without dropping anything.
  options.tolerance = seconds(1);

  const ScanRun run = scan(options);
  std::int64_t bytes = 0;
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) bytes += std::filesystem::file_size(tree.path(name));
  const auto hashing = run.all<HashingEvent>();
  ASSERT_EQ(hashing.size(), 3u);
  for (std::size_t i = 0; i < hashing.size(); ++i) {
    // Progress counts finished files, so the values run 1, 2, 3 and not 0, 1, 2. The total of 3
    // also shows that notes.txt is no candidate.
    EXPECT_EQ(hashing[i].processed, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ(hashing[i].total, 3);
  }

  const std::vector<DuplicateGroup> groups = run.groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].key, QStringLiteral("a:band|song"));
  EXPECT_EQ(groups[1].key, groups[0].key);
  EXPECT_EQ(groups[0].files.size(), 2u);
  ASSERT_EQ(groups[1].files.size(), 3u);
  EXPECT_EQ(memberPaths(groups[1]),
            QStringList({pathIn(tree, "2.wav"), pathIn(tree, "3.wav"), pathIn(tree, "1.wav")}));  // oldest first
  EXPECT_TRUE(groups[1].files[0].isOriginal);
  EXPECT_FALSE(groups[1].files[1].isOriginal);
  // Which two files make up the first report depends on the order of the walk, so the check is
  // only that both are still there in the second.
  for (const QString& path : memberPaths(groups[0])) EXPECT_TRUE(memberPaths(groups[1]).contains(path));
  const auto& info = std::get<AudioFileInfo>(groups[1].files[0].info.value());
  EXPECT_EQ(info.title, QStringLiteral("Song (Official Video)"));
  EXPECT_EQ(info.album, QStringLiteral("Best Of"));

  // Each group event comes right before the hashing event of the file that completed it.
  std::vector<std::size_t> groupAt, hashAt;
  for (std::size_t i = 0; i < run.events.size(); ++i) {
    if (std::holds_alternative<GroupFoundEvent>(run.events[i])) groupAt.push_back(i);
    if (std::holds_alternative<HashingEvent>(run.events[i])) hashAt.push_back(i);
  }
  // The first file completes no group. The second and third each do, so a group event sits one
  // place before the second and the third hashing event.
  EXPECT_EQ(groupAt, (std::vector<std::size_t>{hashAt[1] - 1, hashAt[2] - 1}));

  ASSERT_TRUE(std::holds_alternative<CompletedEvent>(run.last()));
  const ScanStats stats = std::get<CompletedEvent>(run.last()).stats;
  EXPECT_EQ(stats.directoriesScanned, 1);
  EXPECT_EQ(stats.filesChecked, 3);
  EXPECT_EQ(stats.filesProcessed, 3);
  EXPECT_EQ(stats.bytesProcessed, bytes);
  EXPECT_TRUE(run.comparingProgress().empty());
}

TEST(AudioEngine, NameFallbackJoinsATaggedSongButABlankTitleIsSkipped) {
  TempTree tree;
  writeSong(tree, "tagged.wav", 2.0, {{"title", "Bohemian Rhapsody"}, {"artist", "Queen"}});
  // With no tags, artist and title are taken from the name around the dash, which gives the same
  // key as the tagged song.
  writeSong(tree, "Queen - Bohemian Rhapsody.wav", 2.0);
  // Its name alone would match too ("2" is dropped as a number).
  writeSong(tree, "Queen - Bohemian Rhapsody (2).wav", 2.0, {{"title", "   "}});
  const ScanRun run = scan(optionsFor(tree));

  const std::vector<DuplicateGroup> groups = run.groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].key, QStringLiteral("a:queen|bohemian rhapsody"));
  EXPECT_EQ(groups[0].files.size(), 2u);
  // A title tag of blanks is not replaced by the file name: the file joins no group, although its
  // name would have matched.
  EXPECT_FALSE(memberPaths(groups[0]).contains(pathIn(tree, "Queen - Bohemian Rhapsody (2).wav")));
  EXPECT_EQ(run.all<HashingEvent>().size(), 3u);  // the skipped file still counts
}

// Untagged files named alike ("01.wav" of different albums) are one song only
// when their durations agree: by the tolerance when one is set, else by
// kNameTitleTolerance. Agreeing ones share a bucket of their own.
TEST(AudioEngine, TitlesFromFileNamesAlsoNeedAgreeingDurations) {
  TempTree tree;
  writeSong(tree, "a/01.wav", 20.0);
  writeSong(tree, "b/01.wav", 95.0);
  writeSong(tree, "c/01.wav", 240.0);
  writeSong(tree, "d/01.wav", 96.5);
  struct Case {
    const char* label;
    std::optional<Milliseconds> tolerance;
    bool fuzzy;
    std::vector<QStringList> groups;  // members, sorted
  };
  const QString b = pathIn(tree, "b/01.wav");
  const QString d = pathIn(tree, "d/01.wav");
  // The files last 20, 95, 240 and 96.5 s. Files b and d differ by 1.5 s, which the default
  // accepts and a tolerance of 1 s refuses. At 80 s, a joins them, being 75 and 76.5 s away, while
  // c is at least 143.5 s from every other file and stays out.
  const Case cases[] = {
      {"default agreement", std::nullopt, false, {{b, d}}},
      {"the tolerance, where set", seconds(1), false, {}},
      {"a wide tolerance", seconds(80), false, {{pathIn(tree, "a/01.wav"), b, d}}},
      {"the fuzzy pass keeps them apart too", seconds(1), true, {}},
  };
  for (const Case& c : cases) {
    AudioScanOptions options = optionsFor(tree);
    options.tolerance = c.tolerance;
    options.fuzzy = c.fuzzy;
    options.fuzzyPercent = 50;
    const ScanRun run = scan(options);
    ASSERT_TRUE(std::holds_alternative<CompletedEvent>(run.last())) << c.label;
    // The last report of each key is the group.
    std::map<QString, QStringList> byKey;
    for (const DuplicateGroup& g : run.groups()) {
      QStringList members = memberPaths(g);
      members.sort();
      // Later reports overwrite earlier ones, so a group that grew is compared once, in its final
      // form. The members are sorted because the expected lists are.
      byKey[g.key] = members;
    }
    std::vector<QStringList> groups;
    for (const auto& [key, members] : byKey) groups.push_back(members);
    EXPECT_EQ(groups, c.groups) << c.label;
  }
}

// Both titles consist only of words that normalisation drops, leaving the bare key "t:". The
// artists differ and the match fields include the artist, yet the files still meet, so an empty
// title leaves the artist out of the key.
TEST(AudioEngine, TitlesThatNormaliseToNothingShareOneBucket) {
  TempTree tree;
  writeSong(tree, "x.wav", 2.0, {{"title", "Official Video"}, {"artist", "One"}});
  writeSong(tree, "y.wav", 2.0, {{"title", "2020 HD"}, {"artist", "Two"}});
  const ScanRun run = scan(optionsFor(tree));
  ASSERT_EQ(run.groups().size(), 1u);
  EXPECT_EQ(run.groups()[0].key, QStringLiteral("t:"));
  EXPECT_EQ(run.groups()[0].files.size(), 2u);
}

TEST(AudioEngine, CandidatesByExtension) {
  TempTree tree;
  tree.write("song.MP3", "junk");
  tree.write("song.mp3.bak", "junk");
  tree.write("folder.mp3/noext", "junk");
  tree.write("folder.mp3/tune.ogg", "junk");
  const ScanRun run = scan(optionsFor(tree));
  ASSERT_TRUE(std::holds_alternative<CompletedEvent>(run.last()));
  // The two candidates are song.MP3 and tune.ogg: case is ignored, only the last extension counts,
  // and a folder called folder.mp3 does not turn noext into audio. Each holds the four bytes of
  // "junk", hence 8 bytes, and unreadable content does not stop the scan.
  EXPECT_EQ(std::get<CompletedEvent>(run.last()).stats.filesChecked, 2);
  EXPECT_EQ(std::get<CompletedEvent>(run.last()).stats.bytesProcessed, 8);
}

// Five songs without artists, so their keys begin with "t:". The two named "Other" form an exact
// group and leave the pool, so three leftovers remain for the fuzzy pass: the two "Hello World"
// titles and "Other Song".
class AudioEngineFuzzy : public ::testing::Test {
 protected:
  void SetUp() override {
    writeSong(tree, "a/hello.wav", 2.0, {{"title", "Hello World"}});
    writeSong(tree, "b/remix.wav", 2.0, {{"title", "Hello World (Remix)"}});
    writeSong(tree, "c/other1.wav", 2.0, {{"title", "Other"}});
    writeSong(tree, "c/other2.wav", 2.0, {{"title", "Other"}});
    // Half alike to an exact member, which the fuzzy pass never sees.
    writeSong(tree, "d/other_song.wav", 2.0, {{"title", "Other Song"}});
  }
  TempTree tree;
};

TEST_F(AudioEngineFuzzy, JoinsLeftoversAboveThePercent) {
  struct Case {
    bool fuzzy;
    int percent;
    bool joined;
  };
  // "t:hello world" against "t:hello world remix" is 2/3.
  const Case cases[] = {{true, 60, true}, {true, 66, true}, {true, 67, false}, {false, 10, false}};
  for (const Case& c : cases) {
    AudioScanOptions options = optionsFor(tree);
    options.fuzzy = c.fuzzy;
    options.fuzzyPercent = c.percent;
    const ScanRun run = scan(options);
    ASSERT_TRUE(std::holds_alternative<CompletedEvent>(run.last())) << c.percent;

    std::vector<DuplicateGroup> fuzzyGroups;
    for (const DuplicateGroup& g : run.groups()) {
      if (g.key.startsWith(QStringLiteral("fuzzy:"))) fuzzyGroups.push_back(g);
    }
    EXPECT_EQ(run.groups().size() - fuzzyGroups.size(), 1u) << c.percent;  // the exact "t:other" pair
    ASSERT_EQ(fuzzyGroups.size(), c.joined ? 1u : 0u) << c.percent;
    if (c.joined) {
      // The key is the one of whichever song the walk met first.
      const QString hello = pathIn(tree, "a/hello.wav");
      const QString remix = pathIn(tree, "b/remix.wav");
      QStringList order;
      for (const HashingEvent& h : run.all<HashingEvent>()) order << h.path;
      // A fuzzy key is the prefix, the match key of the first member and that member's path. The
      // order of the walk is not fixed, so it is read from the hashing events before the expected
      // key is built.
      const QString expected = order.indexOf(hello) < order.indexOf(remix)
                                   ? QStringLiteral("fuzzy:t:hello world:") + hello
                                   : QStringLiteral("fuzzy:t:hello world remix:") + remix;
      EXPECT_EQ(fuzzyGroups[0].key, expected);
      EXPECT_EQ(fuzzyGroups[0].files.size(), 2u);
    }
    // Pool of three leftovers: three pairs, one final progress event.
    EXPECT_EQ(run.comparingProgress(), c.fuzzy ? std::vector<std::int64_t>{3} : std::vector<std::int64_t>{})
        << c.percent;
  }
}

// "Other Song" shares one of two words with "Other", exactly the 50 percent set here, so it would
// join if exact members were still in the pool.
TEST_F(AudioEngineFuzzy, HalfAlikeLeftoverNeverJoinsAnExactGroup) {
  AudioScanOptions options = optionsFor(tree);
  options.fuzzy = true;
  options.fuzzyPercent = 50;
  const ScanRun run = scan(options);
  for (const DuplicateGroup& g : run.groups()) {
    if (!g.key.startsWith(QStringLiteral("fuzzy:"))) continue;
    EXPECT_FALSE(memberPaths(g).contains(pathIn(tree, "c/other1.wav")));
    EXPECT_FALSE(memberPaths(g).contains(pathIn(tree, "c/other2.wav")));
    EXPECT_FALSE(memberPaths(g).contains(pathIn(tree, "d/other_song.wav")));
  }
}

TEST(AudioEngine, FuzzyPoolOfOneComparesNothing) {
  TempTree tree;
  writeSong(tree, "one.wav", 2.0, {{"title", "Same"}});
  writeSong(tree, "two.wav", 2.0, {{"title", "Same"}});
  writeSong(tree, "three.wav", 2.0, {{"title", "Same Song"}});
  AudioScanOptions options = optionsFor(tree);
  options.fuzzy = true;
  // At 1 percent, "Same Song" would match "Same" if the two were compared. The exact pair leaves a
  // single leftover, though, so there is no pair to compare and no comparing event.
  options.fuzzyPercent = 1;
  const ScanRun run = scan(options);
  EXPECT_EQ(run.groups().size(), 1u);
  EXPECT_TRUE(run.comparingProgress().empty());
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(run.last()));
}

TEST(AudioEngine, CancelDuringTheFuzzyPassEndsWithCancelled) {
  TempTree tree;
  // Tagged: a title from the name alone would need a known duration.
  for (int i = 0; i < 40; ++i) {
    // The number makes each title distinct even after the letters wrap round at 26, so no exact
    // group takes songs out of the pool. Forty songs make 40 * 39 / 2 = 780 pairs, enough for a
    // progress event well before the end.
    const std::string title = "Song " + std::string(1, char('A' + i % 26)) + std::to_string(i);
    writeMp3WithRawId3(tree, "Band - " + title + ".mp3", {{"TIT2", id3Utf8Text(title)}, {"TPE1", id3Utf8Text("Band")}});
  }
  AudioScanOptions options = optionsFor(tree);
  options.fuzzy = true;
  CancelToken cancel;
  const ScanRun run = scan(options, 1, cancel, [&](const ScanEvent& e) {
    if (std::holds_alternative<ComparingEvent>(e)) cancel.cancel();
  });
  // The first progress event comes after 256 pairs and the observer cancels on it. A second value,
  // or a completed event, would mean the pass had run on after the cancel.
  EXPECT_EQ(run.comparingProgress(), std::vector<std::int64_t>{256});
  EXPECT_TRUE(std::holds_alternative<CancelledEvent>(run.last()));
  EXPECT_TRUE(run.all<CompletedEvent>().empty());
}

// Tags are read on several threads; what the engine reports must not change.
TEST(AudioEngine, ParallelReadingGivesTheSameEventsAsOneAtATime) {
  TempTree tree;
  const char* titles[] = {"Alpha", "Beta", "Alpha", "Gamma Ray", "Beta", "Gamma", "Alpha", "Delta"};
  const char* extensions[] = {".wav", ".flac", ".mp3", ".ogg"};
  // Folders, formats and lengths are mixed so that files take different times to read, while the
  // lengths of 1 and 2 s stay within the tolerance of 3 s. The three extra files add a name that
  // is not valid UTF-8, an MP3 that is not audio and an empty file.
  for (int i = 0; i < 8; ++i) {
    writeSong(tree, "dir" + std::to_string(i % 3) + "/song" + std::to_string(i) + extensions[i % 4], 1.0 + (i % 2),
              {{"title", titles[i]}, {"artist", "Band"}});
  }
  writeSong(tree, "dir1/Band - Alpha \xff.wav", 1.0);
  tree.write("dir2/Band - Beta.mp3", "not audio");
  tree.write("dir0/empty title.ogg", "");
  AudioScanOptions options = optionsFor(tree);
  options.fuzzy = true;
  options.fuzzyPercent = 50;
  options.tolerance = seconds(3);

  const ScanRun sequential = scan(options, 1);
  const ScanRun parallel = scan(options, 4);
  EXPECT_EQ(describe(parallel), describe(sequential));
  // Guards against two runs that agree because they found nothing: the three "Alpha" songs give
  // two reports and the two "Beta" songs one.
  EXPECT_GE(sequential.groups().size(), 3u);
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(sequential.last()));
}

// fuzzyGroups on records alone, for the rules no small library shows.

struct Pool {
  AudioInfos infos;
  std::vector<AudioKeyBucket> buckets;

  // Each call adds a bucket of its own, even for a repeated title, so equal titles meet in the
  // fuzzy comparison and not in an exact group. The path is the position padded to five digits, so
  // the third file is /m/00002 and tests can name members by the order they were added.
  void add(const QString& title, std::optional<Milliseconds> duration = std::nullopt, bool titleFromName = false) {
    const QString path = QStringLiteral("/m/%1").arg(buckets.size(), 5, 10, QChar(u'0'));
    AudioFileInfo info;
    info.title = title;
    info.duration = duration;
    info.titleFromFileName = titleFromName;
    infos.insert(path, info);
    // The same date for every file leaves age out of the member order.
    FoundFile file{path, 1, QDateTime::fromSecsSinceEpoch(1000)};
    buckets.push_back({audioMatchKey(std::nullopt, AudioMatchFields::title, title), {file}});
  }
};

struct FuzzyRun {
  std::vector<std::int64_t> progress;
  std::vector<DuplicateGroup> groups;
};

FuzzyRun runFuzzy(const Pool& pool, int percent, std::optional<Milliseconds> tolerance = std::nullopt,
                  const QSet<QString>& grouped = {}) {
  AudioScanOptions options;
  options.fields = AudioMatchFields::title;
  options.fuzzy = true;
  options.fuzzyPercent = percent;
  options.tolerance = tolerance;
  FuzzyRun run;
  std::int64_t count = 0;
  // Counts the files that stay in the pool, looking at the front file only because Pool puts
  // exactly one in each bucket. The total expected below is the number of pairs, so 6 files give
  // 15.
  for (const AudioKeyBucket& bucket : pool.buckets) count += grouped.contains(bucket.files.front().path) ? 0 : 1;
  AudioEngine(localFileSystem(), CancelToken{}, 1)
      .fuzzyGroups(
          options, pool.infos, pool.buckets, grouped,
          [&](const ScanEvent& e) {
            // std::get throws on any other event type, so the pass may emit nothing but comparing
            // events here.
            const auto& c = std::get<ComparingEvent>(e);
            EXPECT_EQ(c.total, count * (count - 1) / 2);
            run.progress.push_back(c.processed);
          },
          [&](const DuplicateGroup& g) { run.groups.push_back(g); });
  return run;
}

TEST(AudioFuzzyGroups, ComponentsAreTransitiveAndOrderedByFirstMember) {
  Pool pool;
  pool.add("x y");          // 0
  pool.add("a b");          // 1
  pool.add("x y z");        // 2 ~ 0
  pool.add("a b c");        // 3 ~ 1
  pool.add("lonely");       // 4
  // Against "a b" this title shares 2 of 4 words, 50 percent and below the 60 asked for; against
  // "a b c" it shares 3 of 4, so it enters through file 3. The groups come in order of their first
  // member, which puts "x y" ahead of "a b".
  pool.add("a b c d");      // 5 ~ 3 only: joins 1 through 3
  const FuzzyRun run = runFuzzy(pool, 60);
  ASSERT_EQ(run.groups.size(), 2u);
  EXPECT_EQ(run.groups[0].key, QStringLiteral("fuzzy:t:x y:/m/00000"));
  EXPECT_EQ(memberPaths(run.groups[0]), QStringList({"/m/00000", "/m/00002"}));
  EXPECT_EQ(run.groups[1].key, QStringLiteral("fuzzy:t:a b:/m/00001"));
  EXPECT_EQ(memberPaths(run.groups[1]), QStringList({"/m/00001", "/m/00003", "/m/00005"}));
  EXPECT_EQ(run.progress, std::vector<std::int64_t>{15});
}

TEST(AudioFuzzyGroups, GroupedFilesLeaveThePool) {
  Pool pool;
  pool.add("same");
  pool.add("same");
  pool.add("same");
  // File 0 is marked as already grouped, which leaves files 1 and 2 and a single pair.
  const FuzzyRun run = runFuzzy(pool, 100, std::nullopt, {QStringLiteral("/m/00000")});
  ASSERT_EQ(run.groups.size(), 1u);
  EXPECT_EQ(memberPaths(run.groups[0]), QStringList({"/m/00001", "/m/00002"}));
  EXPECT_EQ(run.progress, std::vector<std::int64_t>{1});
}

TEST(AudioFuzzyGroups, PoolSizeLimits) {
  // Every title is the same and the percent is low, so any comparison would produce a group. An
  // empty pool, a pool of one and a pool one above the limit must all end without groups or
  // progress.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, AudioEngine::kMaxFuzzyPool + 1}) {
    Pool pool;
    for (std::size_t i = 0; i < size; ++i) pool.add(QStringLiteral("same"));
    const FuzzyRun run = runFuzzy(pool, 10);
    EXPECT_TRUE(run.progress.empty()) << size;
    EXPECT_TRUE(run.groups.empty()) << size;
  }
}

// Progress is reported only after a pair that passed the duration gate.
TEST(AudioFuzzyGroups, ProgressThrottleCountsEveryPairButReportsAfterGatedOnes) {
  struct Case {
    const char* label;
    bool lastUnknown;  // the last file has no duration, every other pair is too far apart
    std::optional<Milliseconds> tolerance;
    std::vector<std::int64_t> progress;
  };
  // Thirty files make 435 pairs, and a closing report always gives that count. Pairs are walked
  // row by row, 29 for file 0, 28 for file 1 and so on, so rows 0 to 10 end at 264. Pair (9, 29)
  // is number 245, too early to report, and (10, 29) is the first passing pair at or beyond 256.
  const Case cases[] = {
      {"no gate", false, std::nullopt, {256, 435}},
      {"every pair gated", false, seconds(1), {435}},
      // Only pairs (j, 29) pass; the first passes with 264 pairs counted since the start.
      {"only pairs with the last file pass", true, seconds(1), {264, 435}},
  };
  for (const Case& c : cases) {
    Pool pool;
    for (int i = 0; i < 30; ++i) {
      const bool unknown = c.lastUnknown && i == 29;
      pool.add(QStringLiteral("song %1").arg(QChar(u'a' + i % 26)),
               unknown ? std::nullopt : std::optional<Milliseconds>(seconds(10 * i)));
    }
    const FuzzyRun run = runFuzzy(pool, 100, c.tolerance);
    EXPECT_EQ(run.progress, c.progress) << c.label;
  }
}

TEST(AudioFuzzyGroups, DurationGateKeepsDistantSongsApart) {
  Pool pool;
  pool.add("same", seconds(100));
  pool.add("same", seconds(200));
  pool.add("same");  // unknown duration passes the gate with both
  const FuzzyRun run = runFuzzy(pool, 100, seconds(5));
  ASSERT_EQ(run.groups.size(), 1u);
  // Files 0 and 1 are 100 s apart and don't link directly, but both link to file 2, and linking is
  // transitive, so all three share a group.
  EXPECT_EQ(memberPaths(run.groups[0]), QStringList({"/m/00000", "/m/00001", "/m/00002"}));
}

// A title from a file name links only with both durations known and agreeing.
TEST(AudioFuzzyGroups, TitlesFromFileNamesNeedKnownAgreeingDurations) {
  struct Case {
    const char* label;
    std::optional<Milliseconds> tolerance;
    std::vector<QStringList> groups;
  };
  // At 30 s, file 1 (120 s) is 25 s from file 0 and 23.5 s from file 3, so it joins; file 2 is 120
  // s from its nearest neighbour and stays out.
  const Case cases[] = {
      // 0 and 3 agree within two seconds; 4, of unknown length, joins nothing.
      {"default agreement", std::nullopt, {{"/m/00000", "/m/00003"}}},
      {"the tolerance, where set", seconds(30), {{"/m/00000", "/m/00001", "/m/00003"}}},
  };
  for (const Case& c : cases) {
    Pool pool;
    pool.add("01", seconds(95), true);
    pool.add("01", seconds(120), true);
    pool.add("01", seconds(240), true);
    pool.add("01", Milliseconds(96500), false);  // tagged "01": the pair still has a name title
    pool.add("01", std::nullopt, true);
    const FuzzyRun run = runFuzzy(pool, 100, c.tolerance);
    std::vector<QStringList> groups;
    for (const DuplicateGroup& g : run.groups) groups.push_back(memberPaths(g));
    EXPECT_EQ(groups, c.groups) << c.label;
  }
}

TEST(AudioFilterByDuration, ReferenceIsTheShortestKeptDuration) {
  struct Case {
    const char* label;
    std::vector<std::optional<int>> tenths;  // durations in tenths of a second; nullopt = unknown
    std::optional<Milliseconds> tolerance;
    std::vector<int> kept;                   // positions kept
  };
  // Each file is measured against the shortest duration kept before it. In the third case 8.5 s is
  // kept and becomes the reference, so 11.0 s, now 2.5 s away, is dropped. In the first case 11.5
  // s was kept against 10.0 s and stays when 8.5 s arrives later, because kept files are not
  // judged again.
  const Case cases[] = {
      {"drifting within the tolerance", {100, 115, 85}, seconds(2), {0, 1, 2}},
      {"too long dropped, shorter kept", {100, 130, 90}, seconds(2), {0, 2}},
      {"shorter moves the reference", {100, 85, 110}, seconds(2), {0, 1}},
      {"difference equal to the tolerance passes", {100, 120}, seconds(2), {0, 1}},
      {"unknown kept and never a reference", {std::nullopt, 100, std::nullopt, 500}, seconds(2), {0, 1, 2}},
      {"no tolerance keeps all", {100, 900}, std::nullopt, {0, 1}},
  };
  for (const Case& c : cases) {
    AudioInfos infos;
    std::vector<FoundFile> files;
    for (std::size_t i = 0; i < c.tenths.size(); ++i) {
      const QString path = QStringLiteral("/m/%1").arg(i);
      AudioFileInfo info;
      info.title = QStringLiteral("t");
      if (c.tenths[i]) info.duration = Milliseconds(*c.tenths[i] * 100);
      infos.insert(path, info);
      files.push_back({path, 1, {}});
    }
    files.push_back({QStringLiteral("/m/without-info"), 1, {}});  // no info: unknown duration
    std::vector<int> expected = c.kept;
    // The extra file without info sits right after the listed ones and must be kept in every case,
    // so its position is added to each expectation.
    expected.push_back(static_cast<int>(c.tenths.size()));

    std::vector<int> kept;
    for (const FoundFile& f : AudioEngine::filterByDuration(files, infos, c.tolerance)) {
      // Turns each returned file back into its input position by path, so the comparison covers
      // the order of the result as well as its members.
      kept.push_back(static_cast<int>(std::find_if(files.begin(), files.end(),
                                                   [&](const FoundFile& g) { return g.path == f.path; }) -
                                      files.begin()));
    }
    EXPECT_EQ(kept, expected) << c.label;
  }
}

}  // namespace
