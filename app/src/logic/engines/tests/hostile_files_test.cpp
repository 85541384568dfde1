// Every mode over one folder of hostile files: each scan completes (no hang
// on a FIFO, no endless read of /dev/zero, no failure) and finds exactly the
// groups it should. The files aimed at the parsers are also scanned one by
// one: skipped without a crash, and a cancel ends the scan at once.
#include "app/src/logic/engines/engine_factory.h"
#include "app/src/logic/engines/tests/audio_fixtures.h"  // prints QString
#include "app/src/logic/engines/tests/hostile_folder.h"
#include "app/src/logic/engines/tests/scan_recorder.h"
#include "app/src/logic/media/image_hash.h"
#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace {

// The final groups of a scan, as sorted member lists: later reports of a key
// replace earlier ones, absorbed keys go.
std::vector<QStringList> finalGroups(const ScanRecorder& rec) {
  std::map<QString, QStringList> byKey;
  for (const GroupFoundEvent& e : rec.all<GroupFoundEvent>()) {
    for (const QString& key : e.removedKeys) byKey.erase(key);
    QStringList members;
    for (const DuplicateFile& f : e.group.files) members << f.path;
    members.sort();
    byKey[e.group.key] = members;
  }
  std::vector<QStringList> groups;
  for (const auto& [key, members] : byKey) groups.push_back(members);
  std::sort(groups.begin(), groups.end());
  return groups;
}

TEST(HostileFiles, EveryModeCompletesWithTheExpectedGroups) {
  TempTree tree;
  const HostileFolder folder(tree);
  const QString root = pathFromNative(tree.root());
  const QStringList bigPng{folder.bigPngA, folder.bigPngB};
  const QStringList tiff{folder.tiffA, folder.tiffB};
  const QStringList svg{folder.svgA, folder.svgB};
  const QStringList deepPng{folder.deepPngA, folder.deepPngB};
  const QStringList deepSong{folder.deepSongA, folder.deepSongB};

  struct Case {
    const char* mode;
    ScanOptions options;
    std::vector<QStringList> groups;
    std::int64_t skipped;  // over a decoding budget: the pixel bomb and three parser traps
  };
  const Case cases[] = {
      {"exact", ExactScanOptions{{root}, 1}, {bigPng, tiff, svg, deepPng, deepSong}, 0},
      {"images", ImageScanOptions{{root}, hammingForSimilarityPercent(95), 0, 64}, {bigPng, deepPng}, 4},
      {"music", AudioScanOptions{{root}}, {deepSong}, 0},
      {"sound", SoundScanOptions{{root}}, {deepSong}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    folder.restoreSwapped();
    ScanRecorder rec;
    bool swapped = false;
    // The root is listed first and nothing is read before the listing ends.
    rec.onEvent = [&](const ScanEvent& e) {
      if (!swapped && std::holds_alternative<EnumeratingEvent>(e)) {
        folder.swapInFifos();
        swapped = true;
      }
    };
    runEngineFor(localFileSystem(), c.options, CancelToken(), rec.emitter(), 2);

    ASSERT_EQ(rec.terminalCount(), 1);
    ASSERT_TRUE(std::holds_alternative<CompletedEvent>(rec.events.back()))
        << (std::holds_alternative<FailedEvent>(rec.events.back())
                ? std::get<FailedEvent>(rec.events.back()).message.toStdString()
                : "cancelled");
    std::vector<QStringList> expected = c.groups;
    for (QStringList& g : expected) g.sort();
    std::sort(expected.begin(), expected.end());
    // Failures name files under the root, the deep folder shortened.
    auto readable = [&](std::vector<QStringList> groups) {
      for (QStringList& g : groups) {
        g.replaceInStrings(pathFromNative(folder.deepFolder), QStringLiteral("<deep>"));
        g.replaceInStrings(root + QLatin1Char('/'), QString());
      }
      return groups;
    };
    EXPECT_EQ(readable(finalGroups(rec)), readable(expected));
    EXPECT_EQ(std::get<CompletedEvent>(rec.events.back()).stats.filesSkipped, c.skipped);
  }
}

ScanOptions optionsFor(const QString& mode, const QString& root) {
  if (mode == QLatin1String("images")) return ImageScanOptions{{root}, hammingForSimilarityPercent(95), 0, 64};
  if (mode == QLatin1String("music")) return AudioScanOptions{{root}};
  return SoundScanOptions{{root}};
}

using Clock = std::chrono::steady_clock;

TEST(HostileFiles, ParserTrapsAreSkippedAndACancelEndsTheScanAtOnce) {
  TempTree tree;
  const HostileFolder folder(tree);
  for (const ParserTrap& trap : folder.traps) {
    for (const QString& mode : trap.modes) {
      SCOPED_TRACE(std::string(trap.name) + " in " + mode.toStdString());
      const ScanOptions options = optionsFor(mode, trap.folder);

      ScanRecorder whole;
      runEngineFor(localFileSystem(), options, CancelToken(), whole.emitter(), 2);
      ASSERT_EQ(whole.terminalCount(), 1);
      ASSERT_TRUE(std::holds_alternative<CompletedEvent>(whole.events.back()));
      EXPECT_TRUE(whole.all<GroupFoundEvent>().empty());

      // Cancelled once the engine has listed the folder and is at the file.
      CancelToken cancel;
      std::atomic<bool> listed = false;
      std::atomic<Clock::rep> terminalAt = 0;
      ScanRecorder rec;
      rec.onEvent = [&](const ScanEvent& e) {
        if (std::holds_alternative<EnumeratingEvent>(e)) listed = true;
        if (isTerminal(e)) terminalAt = Clock::now().time_since_epoch().count();
      };
      std::thread scan([&] { runEngineFor(localFileSystem(), options, cancel, rec.emitter(), 2); });
      while (!listed && terminalAt == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const Clock::time_point cancelledAt = Clock::now();
      cancel.cancel();
      scan.join();
      ASSERT_EQ(rec.terminalCount(), 1);
      const auto latency = Clock::time_point(Clock::duration(terminalAt.load())) - cancelledAt;
      EXPECT_LT(latency, std::chrono::milliseconds(500));
    }
  }
}

}  // namespace
