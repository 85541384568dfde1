/*
 * Tests how PlaybackController drives one audio player, using a FakePlayer that logs calls in
 * order and can be told to fail. The fixture hands the controller a factory in place of a player,
 * so the tests can see when it is first made. They toggle paths, let the fake finish or fail, and
 * compare both the resulting PlaybackState and the exact sequence in the log.
 */
#include "app/src/di/playback_controller.h"

#include "core/src/app/state_container.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

namespace {

// Records every call in order; refuses the sources it is told to refuse,
// either at once (throwing) or through the failure signal during setSource.
class FakePlayer final : public AudioPlayer {
 public:
  explicit FakePlayer(QStringList* log) : log_(log) {}
  // Writes to the log while being destroyed, so the log must outlive the player.
  ~FakePlayer() override { *log_ << QStringLiteral("dispose"); }

  void stop() override { *log_ << QStringLiteral("stop"); }
  void setStopAtEnd() override { *log_ << QStringLiteral("stopAtEnd"); }
  void setVolume(double volume) override { *log_ << QStringLiteral("volume %1").arg(volume); }
  void setSource(const QString& path) override {
    *log_ << QStringLiteral("source ") + path;
    // The two refusals reach the controller differently: this one leaves setSource by exception,
    // while the next emits the failure signal before setSource has returned.
    if (unopenable.contains(path)) throw AudioPlayerError("cannot open");
    if (rejectedAtOnce.contains(path)) Q_EMIT failed(path);
  }
  void resume() override { *log_ << QStringLiteral("resume"); }
  bool hasOutputDevice() const override { return outputDevice; }

  void finish() { Q_EMIT completed(); }
  void fail(const QString& path) { Q_EMIT failed(path); }

  QSet<QString> unopenable;
  QSet<QString> rejectedAtOnce;
  bool outputDevice = true;

 private:
  QStringList* log_;
};

class PlaybackControllerTest : public ::testing::Test {
 protected:
  PlaybackControllerTest()
      : controller([this] {
          // Runs when the first playback asks for a player, not when the fixture is built. The
          // controller owns the result; the raw pointer is kept only so tests can steer the fake.
          ++playersMade;
          auto made = std::make_unique<FakePlayer>(&log);
          player = made.get();
          return made;
        }) {}

  // The player, made by the first toggle.
  FakePlayer& fake() {
    // Use only after a toggle: the expectation reports a missing player but does not stop the
    // test.
    EXPECT_NE(player, nullptr);
    return *player;
  }

  // Declared before the controller, and so destroyed after it, because the player's destructor
  // still writes here.
  QStringList log;
  int playersMade = 0;
  FakePlayer* player = nullptr;
  PlaybackController controller;
};

const QString kA = QStringLiteral("/music/a.mp3");
const QString kB = QStringLiteral("/music/b.mp3");

TEST_F(PlaybackControllerTest, ToggleSamePathPlaysThenStops) {
  controller.toggle(kA);
  EXPECT_EQ(controller.state(), (PlaybackState{kA, 1.0}));
  // Stop mode and volume are set before the source, so they already hold when playback begins with
  // resume.
  EXPECT_EQ(log, (QStringList{"stop", "stopAtEnd", "volume 1", "source " + kA, "resume"}));

  log.clear();
  controller.toggle(kA);
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 1.0}));
  EXPECT_EQ(log, QStringList{"stop"});
}

TEST_F(PlaybackControllerTest, ToggleAnotherPathStopsBeforeSwitching) {
  controller.toggle(kA);
  log.clear();
  controller.toggle(kB);
  EXPECT_EQ(controller.state().path, kB);
  EXPECT_EQ(log, (QStringList{"stop", "stopAtEnd", "volume 1", "source " + kB, "resume"}));
  EXPECT_EQ(playersMade, 1) << "one player serves every playback";
}

TEST_F(PlaybackControllerTest, PathsDifferingOnlyInCaseAreDifferentFiles) {
  // Linux names are case-sensitive: the upper-case path is another song.
  controller.toggle(kA);
  controller.toggle(kA.toUpper());
  EXPECT_EQ(controller.state().path, kA.toUpper());
  EXPECT_TRUE(log.contains("source " + kA.toUpper()));

  EXPECT_FALSE(PlaybackController::samePath(std::nullopt, kA));
  EXPECT_TRUE(PlaybackController::samePath(kA, kA));
  EXPECT_FALSE(PlaybackController::samePath(kA, QStringLiteral("/MUSIC/A.mp3")));
  EXPECT_FALSE(PlaybackController::samePath(kA, kB));
}

TEST_F(PlaybackControllerTest, VolumeIsClampedAndAppliedToLaterSources) {
  struct Case {
    double requested;
    double stored;
  };
  for (const Case& c : {Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{0.25, 0.25}}) {
    controller.setVolume(c.requested);
    EXPECT_DOUBLE_EQ(controller.state().volume, c.stored) << c.requested;
  }
  EXPECT_EQ(playersMade, 0) << "a volume change before any playback only changes the state";
  EXPECT_TRUE(log.isEmpty());

  controller.toggle(kA);
  EXPECT_TRUE(log.contains("volume 0.25"));
  log.clear();
  // With a player in place a new volume goes straight to it and the song plays on: no stop or new
  // source appears in the log.
  controller.setVolume(0.5);
  EXPECT_EQ(controller.state(), (PlaybackState{kA, 0.5}));
  EXPECT_EQ(log, QStringList{"volume 0.5"});
}

TEST_F(PlaybackControllerTest, PlayingToTheEndReturnsToIdle) {
  controller.setVolume(0.4);
  controller.toggle(kA);
  fake().finish();
  // Only the path is cleared at the end of a song; the chosen volume 0.4 stays for the next one.
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 0.4}));
}

// The row of a file that cannot be played says so: the state names it.
TEST_F(PlaybackControllerTest, UnplayableFilesLeaveTheStateIdleNamingTheFile) {
  controller.setVolume(0.3);
  controller.toggle(kA);
  fake().unopenable << kB;
  fake().rejectedAtOnce << QStringLiteral("/music/c.mp3");

  controller.toggle(kB);
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 0.3, kB, false})) << "refused by setSource";
  // endsWith looks at the last log entry, so this shows that a refused source was not started.
  EXPECT_FALSE(log.endsWith("resume"));

  controller.toggle(QStringLiteral("/music/c.mp3"));
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 0.3, QStringLiteral("/music/c.mp3"), false}))
      << "rejected during setSource";

  // A failure found only once playback began, reported twice by the player.
  controller.toggle(kA);
  fake().fail(kA);
  // The second report arrives when nothing is playing any more, and must leave the named failure
  // as it is.
  fake().fail(kA);
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 0.3, kA, false}));

  // Playing another file afterwards forgets the failure.
  fake().unopenable.clear();
  controller.toggle(kB);
  EXPECT_EQ(controller.state(), (PlaybackState{kB, 0.3}));
}

// Without a sound device playback would run silently: it is refused, and
// the state says why.
TEST_F(PlaybackControllerTest, NoOutputDeviceRefusesPlaybackAndSaysWhy) {
  controller.toggle(kA);
  // Playback is stopped but the player stays, so the fake can lose its output device before the
  // next toggle.
  controller.stop();
  fake().outputDevice = false;
  log.clear();
  controller.toggle(kB);
  // The last field is true only for a missing device; the files refused in the test above leave it
  // false.
  EXPECT_EQ(controller.state(), (PlaybackState{std::nullopt, 1.0, kB, true}));
  EXPECT_FALSE(log.contains(QStringLiteral("resume")));
}

TEST_F(PlaybackControllerTest, LateFailureOfAnEarlierSourceKeepsTheCurrentOne) {
  controller.toggle(kA);
  controller.toggle(kB);
  // The failure signal carries the path it is about. As /music/a.mp3 is no longer the current
  // source, the report must not stop /music/b.mp3.
  fake().fail(kA);
  EXPECT_EQ(controller.state().path, kB);
}

TEST_F(PlaybackControllerTest, StopWithoutPlayerOnlyChangesTheState) {
  QList<PlaybackState> seen;
  QObject::connect(&controller, &PlaybackController::stateChanged, [&](const PlaybackState& s) { seen << s; });
  controller.stop();
  EXPECT_EQ(playersMade, 0);
  // The state is announced even though nothing was playing and its value is the same as before.
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.first(), (PlaybackState{std::nullopt, 1.0}));
}

TEST_F(PlaybackControllerTest, DisposeReleasesThePlayerOnce) {
  controller.toggle(kA);
  controller.dispose();
  controller.dispose();
  // Counted while the controller still exists, so the one release comes from dispose and not from
  // the destructor.
  EXPECT_EQ(log.count("dispose"), 1);
}

TEST(PlaybackEntryTest, ContainerBuildsOnFirstReadAndDisposesThePlayer) {
  // Lives outside the inner block, so the count after it also covers the container's destruction,
  // which must not release the player again.
  QStringList log;
  {
    StateContainer container;
    definePlaybackEntry(container, [&log] { return std::make_unique<FakePlayer>(&log); });
    EXPECT_FALSE(container.isCreated<PlaybackController>());
    container.get<PlaybackController>().toggle(kA);
    container.dispose();
    EXPECT_EQ(log.count("dispose"), 1);
  }
  EXPECT_EQ(log.count("dispose"), 1);
}

}  // namespace
