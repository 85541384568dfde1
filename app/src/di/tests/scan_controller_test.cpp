/*
 * Tests ScanController by feeding it a scanner's events by hand and reading the state it
 * publishes. A start stays pending until scanner.ready() lets it through; after that each sent
 * event is folded into the state, and a completed, cancelled or failed event ends the run. The
 * fixture records the running and state signals to check how often they fire. Further tests cover
 * the merging of groups, deletion and restoring, and the policy that picks the original of each
 * group.
 */
#include "app/src/di/scan_controller.h"

#include "app/src/logic/pipeline/scanner.h"
#include "app/src/logic/grouping/tests/group_fold_cases.h"
#include "app/src/logic/pipeline/tests/hand_fed_scanner.h"
#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts from a fixed moment, so a smaller number simply means an older file and the results do
// not depend on the clock.
QDateTime at(int seconds) { return QDateTime::fromSecsSinceEpoch(1'700'000'000 + seconds, Qt::UTC); }

DuplicateFile member(const QString& path, std::int64_t size, int seconds, bool original = false) {
  return DuplicateFile{path, size, at(seconds), original, std::monostate{}};
}

// Marks the first file as the original and takes the group's size from it, so the list must not be
// empty and the order of the arguments matters.
DuplicateGroup group(const QString& key, QList<DuplicateFile> files) {
  for (qsizetype i = 0; i < files.size(); ++i) files[i].isOriginal = i == 0;
  return DuplicateGroup{key, files.first().size, files};
}

QStringList pathsOf(const DuplicateGroup& g) {
  QStringList paths;
  for (const DuplicateFile& f : g.files) paths << f.path;
  return paths;
}

// The list after one more report, as the controller's fold makes it.
QList<DuplicateGroup> mergeGroup(const QList<DuplicateGroup>& groups, const GroupFoundEvent& event) {
  // The fold starts from a copy of the given list, so the caller's groups can be checked for being
  // unchanged afterwards.
  GroupFold fold(groups);
  fold.add(event);
  return fold.groups();
}

QStringList keysOf(const QList<DuplicateGroup>& groups) {
  QStringList keys;
  for (const DuplicateGroup& g : groups) keys << g.key;
  return keys;
}

class ScanControllerTest : public ::testing::Test {
 protected:
  ScanControllerTest() {
    // Starts wait for ready(), which lets a test act in the gap between asking for a scan and the
    // scanner having begun.
    scanner.holdStarts = true;
    QObject::connect(&controller, &ScanController::runningChanged, [this](bool on) { busyChanges.push_back(on); });
    QObject::connect(&controller, &ScanController::stateChanged, [this](const ScanUiState&) { ++published; });
  }

  void startRunningScan() {
    // Start and ready belong together: events sent between the two are not folded.
    controller.start({ExactScanOptions{{"/data"}, 1}});
    scanner.ready();
  }

  HandFedScanner scanner;
  const MemoryFileSystem noDisk;
  // Built from the scanner and the file system, so it is declared after them and destroyed before
  // them.
  ScanController controller{scanner, noDisk};
  std::vector<bool> busyChanges;
  int published = 0;
};

TEST_F(ScanControllerTest, ScanFromStartToCompletion) {
  int cacheClears = 0;
  controller.setBeforeScanHook([&] { ++cacheClears; });
  controller.start({ExactScanOptions{{"/data"}, 1}});
  EXPECT_EQ(controller.state().phase, ScanPhase::enumerating);
  // The hook has already run, once, although the scanner has not yet answered the start.
  EXPECT_EQ(cacheClears, 1);
  EXPECT_EQ(busyChanges, std::vector<bool>{true});

  // Nothing is folded before the scanner has started.
  scanner.send(EnumeratingEvent{9, 9, "/early"});
  EXPECT_EQ(controller.state().directoriesScanned, 0);
  scanner.ready();

  scanner.send(EnumeratingEvent{1, 4, "/data"});
  scanner.send(HashingEvent{1, std::nullopt, "/data/a"});
  scanner.send(GroupFoundEvent{group("k1", {member("/data/a", 10, 1), member("/data/b", 10, 2)}), {}});
  scanner.send(ComparingEvent{3, 8});
  scanner.send(HashingEvent{2, 4, "/data/c"});
  EXPECT_EQ(busyChanges, std::vector<bool>{true});

  scanner.send(CompletedEvent{ScanStats{5, 4, 6, 100}});
  const ScanUiState& done = controller.state();
  EXPECT_EQ(done.phase, ScanPhase::completed);
  // The final counts come from the statistics: the 5 folders replace the 1 that the enumerating
  // event had reported.
  EXPECT_EQ(done.directoriesScanned, 5);
  EXPECT_EQ(done.filesFound, 4);
  ASSERT_TRUE(done.stats.has_value());
  EXPECT_EQ(done.stats->bytesProcessed, 100);
  EXPECT_EQ(keysOf(done.groups), QStringList{"k1"});
  // The signal fires on a change only, so five progress events in between add nothing to the list.
  EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(ScanControllerTest, FoldingFollowsEachEvent) {
  // Every progress field starts out filled, so one that an event should clear cannot pass by
  // having been empty already.
  ScanUiState before;
  before.phase = ScanPhase::hashing;
  before.directoriesScanned = 3;
  before.filesFound = 7;
  before.currentFolder = "/f";
  before.processed = 2;
  before.total = 7;
  before.currentFile = "/f/x";
  before.groups = {group("g", {member("/f/a", 1, 1), member("/f/b", 1, 2)})};
  before.stats = ScanStats{1, 1, 1, 1};

  const struct {
    const char* name;
    ScanEvent event;
    ScanPhase phase;
    std::int64_t directories, files;
    std::optional<QString> folder;
    std::int64_t processed;
    std::optional<std::int64_t> total;
    std::optional<QString> file;
    bool keepsStats;
    std::optional<QString> error;
  } cases[] = {
      {"enumerating", EnumeratingEvent{4, 9, "/g"}, ScanPhase::enumerating, 4, 9, "/g", 0, {}, {}, true, {}},
      {"hashing", HashingEvent{3, std::nullopt, "/f/y"}, ScanPhase::hashing, 3, 7, "/f", 3, {}, "/f/y", true, {}},
      {"comparing", ComparingEvent{5, 6}, ScanPhase::comparing, 3, 7, {}, 5, 6, {}, true, {}},
      {"cancelled", CancelledEvent{}, ScanPhase::cancelled, 3, 7, {}, 0, {}, {}, true, {}},
      {"failed", FailedEvent{"disk gone"}, ScanPhase::failed, 3, 7, {}, 0, {}, {}, false, "disk gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case folds one event into the same starting state. A hashing event keeps the current
    // folder, while comparing clears both folder and file; enumerating sets the processed count
    // back to 0. Only a failure drops the statistics, and it alone sets an error.
    const ScanUiState after = ScanController::progressed(before, c.event);
    EXPECT_EQ(after.phase, c.phase);
    EXPECT_EQ(after.directoriesScanned, c.directories);
    EXPECT_EQ(after.filesFound, c.files);
    EXPECT_EQ(after.currentFolder, c.folder);
    EXPECT_EQ(after.processed, c.processed);
    EXPECT_EQ(after.total, c.total);
    EXPECT_EQ(after.currentFile, c.file);
    EXPECT_EQ(after.stats.has_value(), c.keepsStats);
    EXPECT_EQ(after.error, c.error);
    // The group list is shared, never copied, by events that keep it.
    EXPECT_EQ(after.groups.constData(), before.groups.constData());
  }
}

// Waste is what the copies beyond the original take up: 10 for one copy of 10, 30 for two copies
// of 15, and 20 for one copy of 20. That gives the sorted order, the total of 60 and the 4
// duplicates.
TEST_F(ScanControllerTest, CompletionSortsByWastedBytes) {
  startRunningScan();
  scanner.send(GroupFoundEvent{group("ten", {member("/a", 10, 1), member("/b", 10, 2)}), {}});
  scanner.send(GroupFoundEvent{group("thirty", {member("/c", 15, 1), member("/d", 15, 2), member("/e", 15, 3)}), {}});
  scanner.send(GroupFoundEvent{group("twenty", {member("/f", 20, 1), member("/g", 20, 2)}), {}});
  // A copy taken before completion; it must keep the order of the reports when the controller
  // sorts its own list.
  const ScanUiState running = controller.state();
  scanner.send(CompletedEvent{});
  const ScanUiState done = controller.state();
  EXPECT_EQ(keysOf(done.groups), (QStringList{"thirty", "twenty", "ten"}));
  EXPECT_EQ(keysOf(running.groups), (QStringList{"ten", "thirty", "twenty"}));
  EXPECT_EQ(done.wastedBytes(), 60);
  EXPECT_EQ(done.duplicateCount(), 4);
}

TEST(MergeGroupTest, SameKeyUnitesMembersInPlace) {
  const QList<DuplicateGroup> groups = {group("first", {member("/x/1", 5, 1), member("/x/2", 5, 2)}),
                                        group("same", {member("/m/New", 7, 50), member("/m/b", 7, 60)}),
                                        group("last", {member("/y/1", 5, 1), member("/y/2", 5, 2)})};
  // The second report names /m/New again, brings an older file, and /m/new:
  // on Linux a different file, not the same one in other letter case.
  const GroupFoundEvent again{
      group("same", {member("/m/old", 9, 10), member("/m/New", 7, 50), member("/m/new", 7, 50)}), {}};
  const QList<DuplicateGroup> merged = mergeGroup(groups, again);

  EXPECT_EQ(keysOf(merged), (QStringList{"first", "same", "last"}));
  const DuplicateGroup& g = merged[1];
  // Members are ordered by time: 10, then the two at 50, then 60. The tie at 50 is settled by
  // path, where upper-case N comes before lower-case n. /m/New was in both reports and appears
  // once.
  EXPECT_EQ(pathsOf(g), (QStringList{"/m/old", "/m/New", "/m/new", "/m/b"}));
  // The size follows the new first member /m/old, which has 9 bytes where the earlier members have
  // 7.
  EXPECT_EQ(g.size, 9);
  EXPECT_TRUE(g.files[0].isOriginal);
  EXPECT_FALSE(g.files[1].isOriginal);
  EXPECT_FALSE(g.files[2].isOriginal);
  EXPECT_FALSE(g.files[3].isOriginal);
  // The old list is left as it was.
  EXPECT_EQ(pathsOf(groups[1]), (QStringList{"/m/New", "/m/b"}));
}

TEST(MergeGroupTest, EqualTimesOrderByPathCodeUnits) {
  const QList<DuplicateGroup> groups = {group("k", {member("/a", 1, 5), member("/b", 1, 5)})};
  // "/B" is another file than "/b" (names are case-sensitive) and, upper case
  // first, sorts before "/a".
  const QList<DuplicateGroup> merged =
      mergeGroup(groups, GroupFoundEvent{group("k", {member("/c", 1, 5), member("/B", 1, 5)}), {}});
  // The times are all equal, so the path alone decides; B has code 66 and a has code 97.
  EXPECT_EQ(pathsOf(merged[0]), (QStringList{"/B", "/a", "/b", "/c"}));
}

TEST(MergeGroupTest, RemovedKeysDropGroupsAndNewKeyGoesLast) {
  const QList<DuplicateGroup> groups = {group("a", {member("/a1", 1, 1), member("/a2", 1, 2)}),
                                        group("b", {member("/b1", 1, 1), member("/b2", 1, 2)}),
                                        group("c", {member("/c1", 1, 1), member("/c2", 1, 2)})};
  // The new group carries the members of a and c and names both keys as replaced, so no file is
  // left listed in two groups.
  const GroupFoundEvent absorbing{
      group("n", {member("/a1", 1, 1), member("/a2", 1, 2), member("/c1", 1, 1), member("/c2", 1, 2)}), {"a", "c"}};
  EXPECT_EQ(keysOf(mergeGroup(groups, absorbing)), (QStringList{"b", "n"}));
}

TEST_F(ScanControllerTest, DeletionPrunesMembersAndGroups) {
  startRunningScan();
  scanner.send(GroupFoundEvent{group("three", {member("/p/Old", 30, 1), member("/p/mid", 20, 2), member("/p/new", 20, 3)}), {}});
  scanner.send(GroupFoundEvent{group("two", {member("/q/a", 5, 1), member("/q/b", 5, 2)}), {}});
  scanner.send(CompletedEvent{ScanStats{2, 5, 5, 90}});

  // "/P/MID" names no member: paths compare exactly.
  controller.applyDeleted({"/p/Old", "/q/b", "/P/MID"});
  const ScanUiState& after = controller.state();
  EXPECT_EQ(after.phase, ScanPhase::completed);
  EXPECT_EQ(after.directoriesScanned, 2);
  EXPECT_EQ(after.filesFound, 5);
  ASSERT_TRUE(after.stats.has_value());
  EXPECT_EQ(after.stats->bytesProcessed, 90);
  ASSERT_EQ(after.groups.size(), 1);
  const DuplicateGroup& g = after.groups[0];
  EXPECT_EQ(pathsOf(g), (QStringList{"/p/mid", "/p/new"}));
  EXPECT_TRUE(g.files[0].isOriginal);
  EXPECT_FALSE(g.files[1].isOriginal);
  EXPECT_EQ(g.size, 20);
  // A deletion changes the groups of a finished scan without making the controller look busy
  // again.
  EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
}

// Groups put back from the trash return to the places they were listed in,
// not to the end of the list; a member joining a listed group stays in it.
TEST_F(ScanControllerTest, RestoredGroupsReturnToTheirPlaces) {
  const DuplicateGroup x = group("x", {member("/x/a", 50, 1), member("/x/b", 50, 2)});
  const DuplicateGroup y = group("y", {member("/y/a", 40, 1), member("/y/b", 40, 2), member("/y/c", 40, 3)});
  const DuplicateGroup z = group("z", {member("/z/a", 30, 1), member("/z/b", 30, 2)});
  // Fills the list without running a scan.
  controller.showReview(ScanRequest{ExactScanOptions{{"/data"}, 1}, {}, KeepRule::oldest}, at(0), {x, y, z});
  const QStringList listed = keysOf(controller.state().groups);
  ASSERT_EQ(listed, (QStringList{"x", "y", "z"}));
  // x and z are left with one member each and vanish, while y still has two and stays.
  controller.applyDeleted({"/x/b", "/y/c", "/z/b"});
  ASSERT_EQ(keysOf(controller.state().groups), (QStringList{"y"}));

  // The groups are passed in another order than they were listed, so their places can only come
  // from the second argument. The returning y holds /y/a and /y/c and is united with the listed
  // one, which still has /y/b.
  controller.applyRestored({z, x, group("y", {member("/y/a", 40, 1), member("/y/c", 40, 3)})}, listed);
  const QList<DuplicateGroup>& back = controller.state().groups;
  EXPECT_EQ(keysOf(back), listed);
  ASSERT_EQ(back.size(), 3);
  EXPECT_EQ(pathsOf(back[1]), (QStringList{"/y/a", "/y/b", "/y/c"}));

  // Without the order a returning group goes last, as before.
  controller.applyDeleted({"/x/b"});
  controller.applyRestored({x});
  // x was dropped when its second file went, and comes back behind y and z because no order was
  // given.
  EXPECT_EQ(keysOf(controller.state().groups), (QStringList{"y", "z", "x"}));
}

TEST_F(ScanControllerTest, StartIsIgnoredWhileRunning) {
  startRunningScan();
  scanner.send(ComparingEvent{1, 2});
  controller.start({ExactScanOptions{{"/other"}, 1}});
  EXPECT_EQ(scanner.started.size(), 1u);
  // An accepted second start would have put the phase back to enumerating and lost the running
  // scan's progress.
  EXPECT_EQ(controller.state().phase, ScanPhase::comparing);
}

TEST_F(ScanControllerTest, RefusedStartShowsTheError) {
  controller.start({ExactScanOptions{{"/data"}, 1}});
  // Passing a text to ready() makes the scanner refuse the start, and the controller shows that
  // text as the error.
  scanner.ready(QString("A scan is already running"));
  const ScanUiState& state = controller.state();
  EXPECT_EQ(state.phase, ScanPhase::failed);
  EXPECT_EQ(state.error, QString("A scan is already running"));
  EXPECT_TRUE(state.groups.isEmpty());
  EXPECT_FALSE(state.stats.has_value());
  // The controller counts as running from the moment of the request, so a refusal has to report
  // the end as well.
  EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(ScanControllerTest, EachEventIsFoldedOnceAcrossScans) {
  startRunningScan();
  scanner.send(CancelledEvent{});
  startRunningScan();
  const int before = published;
  scanner.send(HashingEvent{1, 2, "/x"});
  // One event gives one publication even in the second scan; a connection added at every start
  // would give two here.
  EXPECT_EQ(published, before + 1);

  // After disposal the scanner's events no longer reach the state.
  controller.dispose();
  scanner.send(HashingEvent{2, 2, "/y"});
  EXPECT_EQ(controller.state().currentFile, QString("/x"));
}

TEST_F(ScanControllerTest, CancelAndResetLeaveTheRestToTheScan) {
  startRunningScan();
  scanner.send(HashingEvent{1, std::nullopt, "/x"});
  controller.cancel();
  EXPECT_EQ(scanner.cancels, 1);
  // cancel() only passes the request on. The phase changes when the scanner reports the end, so
  // events still on their way are folded as usual.
  EXPECT_EQ(controller.state().phase, ScanPhase::hashing);
  scanner.send(FailedEvent{"boom"});
  controller.reset();
  EXPECT_EQ(controller.state().phase, ScanPhase::idle);
  EXPECT_FALSE(controller.state().error.has_value());
  // The failure had already ended the run, so the reset adds no further change.
  EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
}

// The window folds reports exactly as the command line does (both use the
// same fold); interleaved progress must not change the outcome, and the
// progress-only view never forces the group list to be rebuilt.
TEST_F(ScanControllerTest, FoldsTheSharedCasesLikeTheCommandLine) {
  for (const group_fold_cases::Case& c : group_fold_cases::cases()) {
    startRunningScan();
    for (const GroupFoundEvent& report : c.reports) {
      // A progress event goes before each report, so the fold is interrupted at every step and
      // must still end with the expected groups.
      scanner.send(HashingEvent{1, std::nullopt, "/p"});
      scanner.send(report);
      EXPECT_EQ(controller.progressState().phase, ScanPhase::hashing) << c.name;
    }
    if (c.completed) scanner.send(CompletedEvent{});
    QStringList described;
    for (const DuplicateGroup& g : controller.state().groups) described << group_fold_cases::describe(g);
    EXPECT_EQ(described, c.expected) << c.name;
    // An unfinished case is cancelled after its groups were read; otherwise the controller would
    // still be running and ignore the start of the next case.
    if (!c.completed) scanner.send(CancelledEvent{});
  }
}

}  // namespace

namespace {

// The policy of a scan decides each group's original at completion, drops
// the groups found only in reference folders, and follows a rule chosen
// later, for every group or for one; a deletion keeps the rule.
TEST_F(ScanControllerTest, TheKeepPolicyMarksOriginalsAndDropsReferenceOnlyGroups) {
  // The second argument names the reference folders and the third the rule, which completion then
  // applies to the groups.
  controller.start({ExactScanOptions{{"/data", "/ref"}, 1}, {"/ref"}, KeepRule::largest});
  scanner.ready();
  scanner.send(GroupFoundEvent{group("a", {member("/data/a", 10, 1), member("/data/x/a", 30, 2), member("/ref/a", 20, 3)}), {}});
  scanner.send(GroupFoundEvent{group("b", {member("/data/b", 10, 1), member("/data/long/b", 40, 2), member("/data/b2", 20, 3)}), {}});
  scanner.send(GroupFoundEvent{group("c", {member("/ref/c", 5, 1), member("/ref/d/c", 5, 2)}), {}});
  scanner.send(CompletedEvent{ScanStats{}});

  // Sorted by the waste the rule leaves: a keeps 20 of 60 bytes, b 40 of 70.
  ASSERT_EQ(keysOf(controller.state().groups), (QStringList{"a", "b"}));
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/ref/a");  // the reference member, though smaller
  // The rule moves its choice to the front and the others follow by age: /data/b has time 1 and
  // /data/b2 has time 3.
  EXPECT_EQ(pathsOf(controller.state().groups[1]), (QStringList{"/data/long/b", "/data/b", "/data/b2"}));

  // With a key the rule is applied to that group only, and the policy of the scan as a whole keeps
  // its own rule, as checked below.
  controller.applyKeepRule(KeepRule::oldest, QString("b"));
  EXPECT_EQ(pathsOf(controller.state().groups[1]).first(), "/data/b");
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/ref/a");
  EXPECT_EQ(controller.keepPolicy().rule, KeepRule::largest);
  controller.applyKeepRule(KeepRule::shortestPath);
  EXPECT_EQ(controller.keepPolicy().rule, KeepRule::shortestPath);
  // /data/b has 7 characters, fewer than /data/b2 with 8 and /data/long/b.
  EXPECT_EQ(pathsOf(controller.state().groups[1]).first(), "/data/b");
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/ref/a");

  // The original gone, the rule names the next; a group left with its
  // reference member alone goes.
  controller.applyDeleted({"/data/b", "/data/a", "/data/x/a"});
  ASSERT_EQ(keysOf(controller.state().groups), (QStringList{"b"}));
  // Left are /data/long/b and /data/b2, and the shorter path wins. The larger file would have come
  // first had the deletion gone back to the rule the scan began with.
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/data/b2");
  EXPECT_TRUE(controller.state().groups[0].files[0].isOriginal);
}

// A reopened review brings the reference folders and rule of the scan that
// saved it; the policy of the scan shown before does not hold for it.
TEST_F(ScanControllerTest, AReviewShownHoldsItsOwnReferenceFoldersAndRule) {
  controller.start({ExactScanOptions{{"/data", "/old"}, 1}, {"/old"}, KeepRule::largest});
  scanner.ready();
  // The first scan must be complete before the review is shown, so that its folder /old and its
  // rule are really in force and can be seen to be replaced.
  scanner.send(CompletedEvent{ScanStats{}});

  const QList<DuplicateGroup> review = {group("r", {member("/data/a", 10, 1), member("/ref/a", 10, 2)})};
  controller.showReview({ExactScanOptions{{"/data", "/ref"}, 1}, {"/ref"}, KeepRule::newest}, at(9), review);
  EXPECT_EQ(controller.keepPolicy().rule, KeepRule::newest);
  // Asks about a file path, not the folder itself: a file below /ref belongs to the reference
  // folders.
  EXPECT_TRUE(controller.keepPolicy().referenceFolders.contains("/ref/a"));
  EXPECT_FALSE(controller.keepPolicy().referenceFolders.contains("/old/a"));
  // The originals as the review left them, until a rule is chosen.
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/data/a");
  controller.applyKeepRule(KeepRule::oldest);
  // By age alone /data/a would be first; the reference member comes before any rule.
  EXPECT_EQ(pathsOf(controller.state().groups[0]).first(), "/ref/a");
  ASSERT_TRUE(controller.request());
  EXPECT_EQ(controller.request()->referenceFolders, QStringList{"/ref"});
  // Choosing a rule also updates the request, so what is saved or scanned from it carries the
  // latest choice and not the rule the review came with.
  EXPECT_EQ(controller.request()->keepRule, KeepRule::oldest);
  EXPECT_EQ(controller.foundAt(), at(9));
}

}  // namespace
