#include "app/src/logic/pipeline/scan_results.h"

#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList memberPaths(const DuplicateGroup& group) {
  QStringList paths;
  for (const DuplicateFile& file : group.files) paths << file.path;
  return paths;
}

// The after-scan step both front ends use: the engine's reports folded, the
// originals chosen by the request (a reference member first), the groups
// found only in reference folders dropped, the largest waste first; every
// event reaches the front end after it is folded.
TEST(ScanResults, FinishesAScanByItsRequest) {
  MemoryFileSystem fs;
  fs.write("/data/a", "small");
  fs.write("/ref/sub/a", "small");
  fs.write("/data/big1", QByteArray(100, 'b'));
  fs.write("/data/x/big2", QByteArray(100, 'b'));
  fs.write("/ref/only1", "reference only");
  fs.write("/ref/only2", "reference only");
  const ScanRequest request{ExactScanOptions{{"/data", "/ref"}, 1}, {"/ref"}, KeepRule::shortestPath};

  ScanResults results(keepPolicyOf(fs, request));
  std::vector<ScanEvent> shown;
  runScan(fs, request, results, CancelToken(), [&](const ScanEvent& event) {
    shown.push_back(event);
    // The front end hears an event after the fold has it.
    if (std::holds_alternative<CompletedEvent>(event)) EXPECT_TRUE(results.stats());
  });

  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::holds_alternative<CompletedEvent>(shown.back()));
  EXPECT_FALSE(results.failure());
  EXPECT_FALSE(results.cancelled());
  const QList<DuplicateGroup>& groups = results.groups();
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(memberPaths(groups[0]), (QStringList{"/data/big1", "/data/x/big2"}));  // 100 bytes of waste
  EXPECT_EQ(memberPaths(groups[1]).first(), "/ref/sub/a");  // the reference copy, though its path is longer
  EXPECT_TRUE(groups[1].files[0].isOriginal);

  // A deletion leaves the policy to choose again.
  results.applyDeleted({pathIdentity("/data/big1")});
  EXPECT_EQ(results.groups().size(), 1);
  EXPECT_EQ(results.policy().rule, KeepRule::shortestPath);
}

TEST(ScanResults, KeepsHowTheScanEnded) {
  MemoryFileSystem fs;
  fs.write("/data/a", "same");
  fs.write("/data/b", "same");
  CancelToken cancel;
  cancel.cancel();
  ScanResults cancelled;
  runScan(fs, {ExactScanOptions{{"/data"}, 1}}, cancelled, cancel, [](const ScanEvent&) {});
  EXPECT_TRUE(cancelled.cancelled());
  EXPECT_FALSE(cancelled.stats());

  ScanResults failed;
  failed.add(FailedEvent{"boom"});
  EXPECT_EQ(failed.failure(), QString("boom"));
  EXPECT_FALSE(failed.cancelled());
}

}  // namespace
