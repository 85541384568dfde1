/*
 * Drives TaskbarIconAnimator against a recording fake of the taskbar shell and a temporary folder,
 * so its life cycle can be checked without a real window. The tests run the event loop until an
 * expected number of loads or frames is reached, then compare the calls the fake recorded. The
 * path covered is start, the build that writes and loads the icon files, the window lookup, the
 * ticking, stop with the window's own icons put back, and dispose, which releases the frames and
 * removes the folder.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

#include "core/src/app/taskbar_icon_animation.h"
#include "core/src/app/tests/taskbar_fake_shell.h"
#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

namespace {

using Shell = FakeTaskbarShell;

// Serves tests that must show something does not happen, which a wait for a condition cannot do: a
// leftover timer or queued build gets the full span to fire. The 10 ms limit per pass lets the
// clock be checked again even while events keep coming.
void runEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The operations handed to the animator act on this shell object, so a test may change its fields
// after the animator exists. The animator is a local of the test and is therefore destroyed first,
// while the shell it calls on the way out is still alive.
class TaskbarIconAnimatorTest : public ::testing::Test {
 protected:
  std::unique_ptr<TaskbarIconAnimator> makeAnimator(bool supported = true, const QString& source = {}) {
    TaskbarIconAnimatorConfig config;
    config.ops = shell.ops();
    config.iconSource = source;
    config.tempRoot = tempRoot();
    config.supported = supported;
    return std::make_unique<TaskbarIconAnimator>(std::move(config));
  }
  QString tempRoot() const { return pathFromNative(tmp.root()); }
  QStringList tempEntries() const { return QDir(tempRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
  // Counts load attempts, failed ones included, so a build that fails at load 4 is finished at 4.
  // Reaching the count only says that the last load was asked for; tests that look at what follows
  // process events once more.
  bool buildFinished(int loads = 12) const { return static_cast<int>(shell.loadedPaths.size()) == loads; }

  TempTree tmp;
  Shell shell;
};

// Mean column of the opaque pixels in the top rows: right of centre when the
// icon leans clockwise.
double topWeightColumn(const QImage& frame) {
  double sum = 0, weight = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const int alpha = frame.pixelColor(x, y).alpha();
      // Weighting by alpha lets half-transparent edge pixels count in part, so a lean of less than
      // a pixel still moves the mean.
      sum += alpha * x;
      weight += alpha;
    }
  }
  // The top 40 rows must hold some pixel that is not fully transparent; otherwise this is 0 / 0
  // and no comparison with the result holds.
  return sum / weight;
}

TEST_F(TaskbarIconAnimatorTest, WritesTwelveIconFilesThatLoadAsTiltedIcons) {
  auto animator = makeAnimator();
  animator->start();
  ASSERT_TRUE(waitUntil([&] { return buildFinished(); }));

  const QFileInfo folder(animator->frameFolder());
  EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("tovrel_taskbar_icon_")));
  EXPECT_EQ(folder.absolutePath(), tempRoot());
  for (int i = 0; i < 12; ++i) {
    const QString path = animator->frameFolder() + QStringLiteral("/frame_%1.ico").arg(i);
    EXPECT_EQ(shell.loadedPaths[i], path);
    // 22 bytes of icon header, 40 of bitmap header, 96 * 96 * 4 = 36864 of pixels and 96 * 12 =
    // 1152 of mask.
    EXPECT_EQ(QFileInfo(path).size(), 38078) << "frame " << i;
  }

  // The files are real icons with straight alpha: clear corners, solid middle.
  const QString dir = animator->frameFolder();
  const QImage upright(dir + "/frame_0.ico", "ICO");
  // Frames 3 and 9 are the two ends of the swing, +12 and -12 degrees, where the lean is easiest
  // to measure.
  const QImage right(dir + "/frame_3.ico", "ICO");
  const QImage left(dir + "/frame_9.ico", "ICO");
  ASSERT_EQ(upright.size(), QSize(96, 96));
  EXPECT_EQ(upright.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(upright.pixelColor(48, 48).alpha(), 255);
  const double middle = topWeightColumn(upright);
  // Columns run from 0 to 95, so a balanced icon has its mean at 95 / 2 = 47.5.
  EXPECT_NEAR(middle, 47.5, 0.5);
  EXPECT_GT(topWeightColumn(right), middle + 0.5) << "positive angles lean clockwise";
  EXPECT_LT(topWeightColumn(left), middle - 0.5);

  // The loads above went through the fake. This handle comes from the free function instead, so
  // the test releases it itself; a missing file gives 0.
  const TaskbarIcon loaded = loadIconFromFile(dir + "/frame_3.ico");
  EXPECT_NE(loaded, 0u);
  destroyIcon(loaded);
  EXPECT_EQ(loadIconFromFile(dir + "/missing.ico"), 0u);
}

TEST_F(TaskbarIconAnimatorTest, RepeatedStartAndStopActOnce) {
  auto animator = makeAnimator();
  animator->start();
  animator->start();
  // Thirteen frames are a whole round of twelve plus the first one again, so the wrap from frame
  // 11 to frame 0 is seen.
  ASSERT_TRUE(waitUntil([&] { return shell.framesShown().size() >= 13; }));
  EXPECT_EQ(shell.windowLookups, 1);
  EXPECT_EQ(shell.loadedPaths.size(), 12u);
  const auto shown = shell.framesShown();
  // The fake numbers icons in load order, so tick 12 must show kFirstFrame + 0 again.
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], Shell::kFirstFrame + i % 12) << "tick " << i;
  // Looked at before stop, while the list holds frames only; the restore adds an entry with the
  // window's own two icons.
  for (const auto& [window, big, small] : shell.sets) {
    EXPECT_EQ(window, shell.window);
    EXPECT_EQ(big, small);
  }

  animator->stop();
  animator->stop();
  const auto setsAtStop = shell.sets.size();
  EXPECT_EQ(shell.sets.back(), std::make_tuple(shell.window, Shell::kOwnBig, Shell::kOwnSmall));
  // Three periods give a timer that survived stop several chances to show itself.
  runEventsFor(3 * TaskbarIconAnimator::kPeriodMs);
  EXPECT_EQ(shell.sets.size(), setsAtStop) << "no tick after stop, no second restore";
  EXPECT_FALSE(animator->isRunning());
}

TEST_F(TaskbarIconAnimatorTest, StopWhileBuildingGivesUpAndKeepsTheFrames) {
  // 0: stop before the build begins; otherwise during that load.
  for (int stopAtLoad : {0, 1, 5, 12}) {
    SCOPED_TRACE(stopAtLoad);
    shell = Shell();
    auto animator = makeAnimator();
    // Loads are counted from 1, so 0 matches none of them and the stop after start takes its
    // place.
    shell.onLoad = [&](int n) {
      if (n == stopAtLoad) animator->stop();
    };
    animator->start();
    if (stopAtLoad == 0) animator->stop();
    // All twelve loads still happen: stop cancels the animation that would follow, not the build.
    ASSERT_TRUE(waitUntil([&] { return buildFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.sets.empty()) << "the window icon stays untouched";
    EXPECT_EQ(shell.windowLookups, 0);
    EXPECT_FALSE(animator->isRunning());
    EXPECT_EQ(animator->frameCount(), 12);

    animator->start();
    // True without running the event loop in between, because the frames are already there and
    // nothing has to be queued.
    EXPECT_TRUE(animator->isAnimating());
    EXPECT_EQ(shell.loadedPaths.size(), 12u) << "frames are never built twice";
  }
}

TEST_F(TaskbarIconAnimatorTest, AFailingLoadEndsTheBuildAtThatFrame) {
  // failingLoad counts from 1 and frames is what the animator keeps. A failure at load 4 leaves
  // three frames, enough to animate; at load 2 it leaves one, which is released and counted as 0;
  // at load 1 there is nothing to release.
  struct Case { int failingLoad; int frames; std::vector<TaskbarIcon> releasedAtOnce; };
  const Case cases[] = {
      {4, 3, {}},
      {2, 0, {Shell::kFirstFrame}},  // one frame is no animation; it is released
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingLoad);
    shell = Shell();
    shell.failingLoad = c.failingLoad;
    auto animator = makeAnimator();
    animator->start();
    ASSERT_TRUE(waitUntil([&] { return buildFinished(c.failingLoad); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(animator->frameCount(), c.frames);
    EXPECT_EQ(shell.destroyed, c.releasedAtOnce);
    // Load n belongs to frame n - 1, so load 4 is frame_3.ico, and no later file was tried.
    EXPECT_EQ(shell.loadedPaths.back(), animator->frameFolder() + QStringLiteral("/frame_%1.ico").arg(c.failingLoad - 1));
    if (c.frames == 0) {
      EXPECT_FALSE(animator->isRunning());
      EXPECT_EQ(shell.windowLookups, 0);
      continue;
    }
    // Four shown frames are needed to see three of them wrap round to the first.
    ASSERT_TRUE(waitUntil([&] { return shell.framesShown().size() >= 4; }));
    const auto shown = shell.framesShown();
    EXPECT_EQ(std::vector<TaskbarIcon>(shown.begin(), shown.begin() + 4),
              (std::vector<TaskbarIcon>{1000, 1001, 1002, 1000}));
  }
}

TEST_F(TaskbarIconAnimatorTest, WithoutAWindowALaterStartTriesAgain) {
  // Zero stands for no window found. The build still completes and keeps its frames, but no icon
  // is set.
  shell.window = 0;
  auto animator = makeAnimator();
  animator->start();
  ASSERT_TRUE(waitUntil([&] { return buildFinished(); }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(animator->isRunning());
  EXPECT_TRUE(shell.sets.empty());

  shell.window = 9;
  animator->start();
  // The second start only has to look up the window again, so it animates at once.
  EXPECT_TRUE(animator->isAnimating());
  animator->stop();
  EXPECT_EQ(shell.sets.back(), std::make_tuple(TaskbarWindow{9}, Shell::kOwnBig, Shell::kOwnSmall));
}

TEST_F(TaskbarIconAnimatorTest, DisposeRestoresTheIconReleasesFramesAndDeletesTheFolder) {
  auto animator = makeAnimator();
  animator->start();
  // Waits for the animation rather than the build, so that dispose has a window icon to put back.
  ASSERT_TRUE(waitUntil([&] { return animator->isAnimating(); }));
  const QString folder = animator->frameFolder();
  ASSERT_TRUE(QFileInfo(folder).isDir());

  animator->dispose();
  EXPECT_EQ(shell.sets.back(), std::make_tuple(shell.window, Shell::kOwnBig, Shell::kOwnSmall));
  std::vector<TaskbarIcon> all;
  for (int i = 0; i < 12; ++i) all.push_back(Shell::kFirstFrame + i);
  // Compares the order too: frames are released in the order they were loaded.
  EXPECT_EQ(shell.destroyed, all);
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(tempEntries().isEmpty());

  // Dispose is final: a second call releases nothing and a later start is ignored.
  animator->dispose();
  animator->start();
  QCoreApplication::processEvents();
  EXPECT_EQ(shell.destroyed.size(), 12u) << "each icon released exactly once";
  EXPECT_FALSE(animator->isRunning());
}

TEST_F(TaskbarIconAnimatorTest, DisposeBeforeTheBuildRanLeavesNothingBehind) {
  {
    auto animator = makeAnimator();
    animator->start();
  }  // destroyed, hence disposed, before the event loop ran the build
  // The build was only queued by start, so the loop must run here to show that it does not go
  // ahead once its animator is gone.
  runEventsFor(50);
  EXPECT_TRUE(shell.loadedPaths.empty());
  EXPECT_TRUE(tempEntries().isEmpty());
}

TEST_F(TaskbarIconAnimatorTest, UnsupportedOrMissingAssetNeverAnimates) {
  struct Case { const char* name; bool supported; QString source; };
  const Case cases[] = {
      {"under the test harness", false, {}},
      {"missing asset", true, QStringLiteral(":/no/such/icon.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell = Shell();
    auto animator = makeAnimator(c.supported, c.source);
    animator->start();
    runEventsFor(50);
    EXPECT_FALSE(animator->isRunning());
    EXPECT_TRUE(shell.loadedPaths.empty());
    EXPECT_TRUE(shell.sets.empty());
    EXPECT_TRUE(tempEntries().isEmpty()) << "no frame folder";
  }
}

TEST(TaskbarAnimationSupportTest, TheHarnessVariableDisablesIt) {
  // A null array means the variable was not set, which differs from set but empty; the last line
  // relies on this to leave the environment as it was.
  const QByteArray saved = qgetenv("TOVREL_TEST_HARNESS");
  struct Case { const char* value; bool supported; };
  for (const Case& c : {Case{"true", false}, Case{"1", false}, Case{"false", true}, Case{"", true}}) {
    qputenv("TOVREL_TEST_HARNESS", c.value);
    EXPECT_EQ(taskbarAnimationSupported(), c.supported) << "'" << c.value << "'";
  }
  qunsetenv("TOVREL_TEST_HARNESS");
  EXPECT_TRUE(taskbarAnimationSupported());
  if (!saved.isNull()) qputenv("TOVREL_TEST_HARNESS", saved);
}

}  // namespace
