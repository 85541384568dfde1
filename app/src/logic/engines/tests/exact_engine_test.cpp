#include "app/src/logic/engines/exact_engine.h"

#include "app/src/logic/engines/tests/scan_recorder.h"
#include "app/src/logic/scan/hashing.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"
#include "testing/test_disk.h"

#include <unistd.h>

#include <atomic>
#include <map>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

QString q(const std::string& native) { return pathFromNative(native); }

ScanRecorder runExact(const FileSystem& fs, const QString& root, std::int64_t minSize = 1, int workers = 1,
                      std::function<void(const ScanEvent&)> onEvent = {}, CancelToken cancel = {}) {
  ScanRecorder rec;
  rec.onEvent = std::move(onEvent);
  ExactEngine(fs, cancel, workers).scan(ExactScanOptions{{root}, minSize}, rec.emitter());
  return rec;
}

ScanRecorder runExact(const TempTree& tree, std::int64_t minSize = 1, int workers = 1,
                      std::function<void(const ScanEvent&)> onEvent = {}, CancelToken cancel = {}) {
  return runExact(localFileSystem(), q(tree.root()), minSize, workers, std::move(onEvent), std::move(cancel));
}

ScanRecorder runExact(const TestDisk& disk, std::int64_t minSize = 1, int workers = 1,
                      std::function<void(const ScanEvent&)> onEvent = {}, CancelToken cancel = {}) {
  return runExact(disk.fileSystem(), disk.root(), minSize, workers, std::move(onEvent), std::move(cancel));
}

ScanStats statsOf(const ScanRecorder& rec) {
  const auto done = rec.all<CompletedEvent>();
  EXPECT_EQ(done.size(), 1u);
  return done.empty() ? ScanStats{} : done.front().stats;
}

// The engine's behaviour does not depend on the disk: every test here runs
// over real files and over the in-memory file system.
class ExactEngineOn : public ::testing::TestWithParam<DiskKind> {
 protected:
  std::unique_ptr<TestDisk> disk_ = TestDisk::make(GetParam());
  TestDisk& tree = *disk_;
};

INSTANTIATE_TEST_SUITE_P(Disks, ExactEngineOn, ::testing::Values(DiskKind::real, DiskKind::memory), diskName);

TEST_P(ExactEngineOn, TwoEqualFilesMakeOneGroupKeyedByTheirDigest) {
  tree.write("a/one.txt", "0123456789");
  tree.write("b/two.txt", "0123456789");
  tree.touch("a/one.txt", 1000);
  tree.touch("b/two.txt", 2000);
  tree.write("c/unique-size.txt", "different length");
  const ScanRecorder rec = runExact(tree);

  const auto groups = rec.all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].group.key, *hashFileContent(tree.fileSystem(), tree.path("a/one.txt")));
  ASSERT_EQ(groups[0].group.files.size(), 2);
  EXPECT_EQ(groups[0].group.files[0].path, tree.path("a/one.txt"));
  EXPECT_TRUE(groups[0].group.files[0].isOriginal);
  EXPECT_TRUE(groups[0].removedKeys.isEmpty());

  const ScanStats stats = statsOf(rec);
  EXPECT_EQ(stats.filesChecked, 3);
  EXPECT_EQ(stats.filesProcessed, 2);  // each file once; the unique size is never read
  EXPECT_EQ(stats.bytesProcessed, 20);  // bytes read: each file once
  EXPECT_EQ(stats.directoriesScanned, 4);
  for (const HashingEvent& h : rec.all<HashingEvent>()) EXPECT_FALSE(h.total.has_value());
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(rec.events.back()));
}

TEST_P(ExactEngineOn, FilesEqualInTheirFirst64KiBAreReadWholeButNotGrouped) {
  const std::string head(65536, 'h');
  tree.write("x", head + "tail-1");
  tree.write("y", head + "tail-2");
  const ScanRecorder rec = runExact(tree);
  EXPECT_TRUE(rec.all<GroupFoundEvent>().empty());
  EXPECT_EQ(statsOf(rec).filesProcessed, 2);  // read in two steps, counted once
  // The second read carries the first digest on: only the tails are read again.
  EXPECT_EQ(statsOf(rec).bytesProcessed, 2 * (65536 + 6));
}

TEST_P(ExactEngineOn, AGrowingGroupIsReportedByTheMemberThatJoined) {
  for (int i = 0; i < 3; ++i) {
    tree.write("f" + std::to_string(i), "same content");
    tree.touch("f" + std::to_string(i), 100 - i);  // later files are older
  }
  const ScanRecorder rec = runExact(tree);
  const auto reports = rec.all<GroupFoundEvent>();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].group.files.size(), 2);
  ASSERT_EQ(reports[1].group.files.size(), 1);
  EXPECT_EQ(reports[1].group.files[0].path, tree.path("f2"));
  const auto groups = rec.reportsAsListed();
  EXPECT_EQ(groups[1].group.files.size(), 3);
  EXPECT_EQ(groups[0].group.key, groups[1].group.key);
  EXPECT_EQ(groups[1].group.files[0].path, tree.path("f2"));  // the oldest leads
  // 3 partial + 3 full hashing events; the group is announced before the hashing event of its new member.
  EXPECT_EQ(rec.all<HashingEvent>().size(), 6u);
}

TEST_P(ExactEngineOn, MinSizeFiltersCandidates) {
  tree.write("small1", "abc");
  tree.write("small2", "abc");
  tree.write("big1", "abcdefgh");
  tree.write("big2", "abcdefgh");
  const ScanRecorder rec = runExact(tree, 5);
  const auto groups = rec.all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].group.size, 8);
  EXPECT_EQ(statsOf(rec).filesChecked, 2);
}

TEST_P(ExactEngineOn, AFileThatVanishesBeforeHashingNeverJoinsAGroup) {
  tree.write("keep", "twin content");
  tree.write("gone", "twin content");
  const ScanRecorder rec = runExact(tree, 1, 1, [&](const ScanEvent& e) {
    if (std::holds_alternative<EnumeratingEvent>(e)) tree.remove("gone");
  });
  EXPECT_TRUE(rec.all<GroupFoundEvent>().empty());
  EXPECT_EQ(rec.all<HashingEvent>().size(), 2u);  // both partial attempts are reported
  EXPECT_EQ(statsOf(rec).filesProcessed, 2);
}

TEST_P(ExactEngineOn, NamesThatAreNotUtf8AreGroupedAndStayAddressable) {
  tree.write(std::string("\xff-copy"), "payload");
  tree.write(std::string("\xfe-copy"), "payload");
  const auto groups = runExact(tree).all<GroupFoundEvent>();
  ASSERT_EQ(groups.size(), 1u);
  for (const DuplicateFile& f : groups[0].group.files) {
    EXPECT_TRUE(tree.fileSystem().status(f.path).has_value()) << displayPath(f.path).toStdString();
  }
}

// One read per file when one is enough: a partial digest that covered a whole
// file is its full digest, and a bucket the partial stage split is not read
// again. Each case changes a file's content (same size) right after the
// partial stage, so only a second read would notice.
TEST_P(ExactEngineOn, ReadsAFileAgainOnlyWhenItsPartialDigestDidNotCoverIt) {
  const struct {
    const char* name;
    std::size_t size;
    bool groupedAfterChange;
    std::int64_t filesProcessed;
  } cases[] = {
      {"up to 64 KiB: read once, the group stands", 65536, true, 2},
      {"larger: read again, the change splits the pair", 65537, false, 2},
  };
  for (const auto& c : cases) {
    for (int workers : {1, 3}) {
          const std::string content(c.size, 'z');
      tree.write("a", content);
      tree.write("b", content);
      int partials = 0;
      const ScanRecorder rec = runExact(tree, 1, workers, [&](const ScanEvent& e) {
        if (std::holds_alternative<HashingEvent>(e) && ++partials == 2) {
          std::string changed = content;
          changed.back() = 'y';
          tree.write("b", changed);
        }
      });
      EXPECT_EQ(rec.all<GroupFoundEvent>().size(), c.groupedAfterChange ? 1u : 0u) << c.name << " " << workers;
      EXPECT_EQ(statsOf(rec).filesProcessed, c.filesProcessed) << c.name;
      // Bytes read: every byte once, whether in one read or two.
      EXPECT_EQ(statsOf(rec).bytesProcessed, 2 * static_cast<std::int64_t>(c.size)) << c.name;
    }
  }
}

TEST_P(ExactEngineOn, ABucketThePartialStageSplitIsNotReadInFull) {
  tree.write("x", std::string(100000, 'x'));
  tree.write("y", std::string(100000, 'y'));
  const ScanRecorder rec = runExact(tree, 1, 2);
  EXPECT_TRUE(rec.all<GroupFoundEvent>().empty());
  EXPECT_EQ(statsOf(rec).filesProcessed, 2);
  EXPECT_EQ(statsOf(rec).bytesProcessed, 2 * 65536);
}

// The parallel engine must be indistinguishable from one-at-a-time hashing.
TEST_P(ExactEngineOn, ParallelHashingReproducesTheSequentialEventStream) {
  for (int i = 0; i < 60; ++i) {
    const int size = 100 + (i % 7);
    std::string content(static_cast<std::size_t>(size), static_cast<char>('a' + i % 3));
    tree.write("d" + std::to_string(i % 4) + "/f" + std::to_string(i), content);
    tree.touch("d" + std::to_string(i % 4) + "/f" + std::to_string(i), 1000 + i);
  }
  auto describe = [](const ScanRecorder& rec) {
    QStringList out;
    for (const ScanEvent& e : rec.events) {
      if (auto* h = std::get_if<HashingEvent>(&e)) out << QString("H %1 %2").arg(h->processed).arg(h->path);
      if (auto* g = std::get_if<GroupFoundEvent>(&e)) out << QString("G %1 %2").arg(g->group.key).arg(g->group.files.size());
      if (auto* c = std::get_if<CompletedEvent>(&e)) out << QString("C %1 %2").arg(c->stats.filesProcessed).arg(c->stats.bytesProcessed);
    }
    return out;
  };
  const QStringList sequential = describe(runExact(tree, 1, 1));
  EXPECT_EQ(describe(runExact(tree, 1, 4)), sequential);
  EXPECT_GT(sequential.size(), 100);
}

// Files past 64 KiB whose first digests agree are read side by side and
// compared: the groups, the events and the counts are those of hashing every
// file in full, whether the files of a list all agree, part into sets, part
// late from one another, or are too many to read side by side at once.
TEST_P(ExactEngineOn, FilesComparedSideBySideGroupAsTheirDigestsWould) {
  const auto bytes = [](std::size_t size, char fill, std::size_t mark = std::string::npos) {
    std::string b(size, fill);
    for (std::size_t i = 0; i < size; i += 977) b[i] = static_cast<char>(i * 31);
    if (mark != std::string::npos) b[mark] = '!';
    return b;
  };
  const std::size_t big = 3 * 1048576 + 100;
  std::map<std::string, std::string> files = {
      {"big/a", bytes(big, 'a')}, {"big/b", bytes(big, 'a')}, {"big/c", bytes(big, 'a')},
      {"big/late", bytes(big, 'a', 3 * 1048576 + 5)},  // parts from the others 3 MiB in
      {"pairs/p1", bytes(200000, 'p', 150000)}, {"pairs/p2", bytes(200000, 'p', 150000)},
      {"pairs/q1", bytes(200000, 'p', 150001)}, {"pairs/q2", bytes(200000, 'p', 150001)},
      {"near/x", bytes(90000, 'n', 80000)}, {"near/y", bytes(90000, 'n', 80001)},
  };
  for (int i = 0; i < 40; ++i) files["many/m" + std::to_string(i)] = bytes(100000, 'm', i % 9 == 4 ? 70000 : 0);
  std::int64_t expectedBytes = 0;
  for (const auto& [name, content] : files) {
    tree.write(name, content);
    tree.touch(name, 1000 + static_cast<std::int64_t>(content.size() % 1000) + name.size());
    // Every file shares its size and first 64 KiB with another: partial, then the rest.
    expectedBytes += static_cast<std::int64_t>(content.size());
  }
  // The groups as whole-file digests make them.
  std::map<QString, QStringList> expected;
  for (const auto& [name, content] : files) {
    expected[*hashFileContent(tree.fileSystem(), tree.path(name))] << tree.path(name);
  }
  std::erase_if(expected, [](const auto& entry) { return entry.second.size() < 2; });
  qsizetype groupReports = 0;  // the pair, then each file that joins
  for (auto& [key, members] : expected) {
    members.sort();
    groupReports += members.size() - 1;
  }

  QStringList sequential;
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    const ScanRecorder rec = runExact(tree, 1, workers);
    std::map<QString, QStringList> got;
    for (const auto& report : rec.reportsAsListed()) {
      QStringList members;
      for (const DuplicateFile& f : report.group.files) members << f.path;
      members.sort();
      got[report.group.key] = members;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(statsOf(rec).filesProcessed, static_cast<std::int64_t>(files.size()));  // each file once
    EXPECT_EQ(statsOf(rec).bytesProcessed, expectedBytes);
    QStringList stream;
    for (const ScanEvent& e : rec.events) {
      if (auto* h = std::get_if<HashingEvent>(&e)) stream << QString("H %1 %2").arg(h->processed).arg(h->path);
      if (auto* g = std::get_if<GroupFoundEvent>(&e)) stream << QString("G %1 %2").arg(g->group.key).arg(g->group.files.size());
    }
    EXPECT_EQ(stream.size(), 2 * static_cast<qsizetype>(files.size()) + groupReports);
    if (workers == 1) sequential = stream;
    EXPECT_EQ(stream, sequential);
  }
}

TEST_P(ExactEngineOn, CancelDuringHashingEndsWithOneCancelledEvent) {
  for (int i = 0; i < 40; ++i) tree.write("f" + std::to_string(i), "same");
  for (int workers : {1, 3}) {
    CancelToken cancel;
    int hashed = 0;
    const ScanRecorder rec = runExact(tree, 1, workers, [&](const ScanEvent& e) {
      if (std::holds_alternative<HashingEvent>(e) && ++hashed == 5) cancel.cancel();
    }, cancel);
    EXPECT_EQ(rec.terminalCount(), 1);
    EXPECT_TRUE(std::holds_alternative<CancelledEvent>(rec.events.back()));
    EXPECT_EQ(rec.all<HashingEvent>().size(), 5u);
  }
}

// A disk that fails in the middle of a file: that file is left out of its
// group, the others still group, and the scan ends normally.
TEST(ExactEngineInMemory, AFileWhoseReadFailsHalfwayIsLeftOutOfItsGroup) {
  const struct {
    const char* name;
    std::int64_t failAt;
  } cases[] = {{"within the first 64 KiB", 100}, {"past them, in the full read", 150000}};
  for (const auto& c : cases) {
    for (int workers : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", workers " + std::to_string(workers));
      MemoryDisk disk;
      const std::string content(200000, 'm');
      for (const char* name : {"a", "b", "c"}) disk.write(name, content);
      disk.memory().failReadAt(disk.path("b"), c.failAt);
      const ScanRecorder rec = runExact(disk, 1, workers);
      ASSERT_TRUE(std::holds_alternative<CompletedEvent>(rec.events.back()));
      const auto groups = rec.reportsAsListed();
      ASSERT_EQ(groups.size(), 1u);
      QStringList members;
      for (const DuplicateFile& f : groups.back().group.files) members << f.path;
      EXPECT_EQ(members, QStringList({disk.path("a"), disk.path("c")}));
    }
  }
}

// A cancel lands inside the hashing of a huge file, not after it: two equal
// sparse files (no disk space used) of several GB are being read in full when
// another thread cancels, and the scan ends with its cancelled event at once.
TEST(ExactEngine, CancelStopsTheHashingOfAHugeFileWithinItsBuffers) {
  constexpr off_t kHuge = off_t{6} << 30;
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    TempTree tree;
    for (const char* name : {"huge-a", "huge-b"}) {
      tree.write(name, "");
      ASSERT_EQ(truncate(tree.path(name).c_str(), kHuge), 0);
    }
    CancelToken cancel;
    std::atomic<int> partials{0};
    std::chrono::steady_clock::time_point ended;
    std::thread canceller;
    std::chrono::steady_clock::time_point cancelledAt;
    const ScanRecorder rec = runExact(tree, 1, workers, [&](const ScanEvent& e) {
      if (std::holds_alternative<HashingEvent>(e) && ++partials == 2) {
        // Both partial digests are in: the full reads start now.
        canceller = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          cancelledAt = std::chrono::steady_clock::now();
          cancel.cancel();
        });
      }
      if (std::holds_alternative<CancelledEvent>(e)) ended = std::chrono::steady_clock::now();
    }, cancel);
    if (canceller.joinable()) canceller.join();
    ASSERT_TRUE(std::holds_alternative<CancelledEvent>(rec.events.back()));
    EXPECT_EQ(rec.terminalCount(), 1);
    EXPECT_TRUE(rec.all<GroupFoundEvent>().empty());
    // A correctness bound, far above the few milliseconds a buffer takes.
    EXPECT_LT(ended - cancelledAt, std::chrono::milliseconds(500));
  }
}

}  // namespace
