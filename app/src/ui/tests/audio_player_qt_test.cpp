#include "app/src/ui/audio_player_qt.h"

#include "core/src/platform/native_path.h"
#include "testing/temp_tree.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

namespace {

// The real player on whatever audio the machine has (often none): a missing
// file is refused at once, a file that is not audio fails once, later.
TEST(QtAudioPlayerTest, RefusesMissingFilesAndReportsBadOnesOnce) {
  TempTree tree;
  QtAudioPlayer player;
  EXPECT_THROW(player.setSource(pathFromNative(tree.path("missing.mp3"))), AudioPlayerError);

  const QString junk = pathFromNative(tree.write("junk\xff.mp3", std::string(4096, 'x')));
  int failures = 0;
  QObject::connect(&player, &AudioPlayer::failed, [&](const QString& path) {
    EXPECT_EQ(path, junk);
    ++failures;
  });
  player.setStopAtEnd();
  player.setVolume(0.0);
  player.setSource(junk);
  player.resume();
  EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 10000));
  QTest::qWait(300);
  EXPECT_EQ(failures, 1);
  player.stop();
}

TEST(NativeFileUrlTest, KeepsTheExactBytesOfTheName) {
  struct Case {
    std::string native;
    QByteArray encoded;
  };
  const Case cases[] = {
      {"/tmp/plain.mp3", "file:///tmp/plain.mp3"},
      {"/tmp/with space#and%.mp3", "file:///tmp/with%20space%23and%25.mp3"},
      {"/tmp/\xc3\xa9t\xc3\xa9.mp3", "file:///tmp/%C3%A9t%C3%A9.mp3"},
      {"/tmp/bad\xff\xfe.mp3", "file:///tmp/bad%FF%FE.mp3"},
  };
  for (const Case& c : cases) {
    const QUrl url = nativeFileUrl(pathFromNative(c.native));
    EXPECT_TRUE(url.isValid()) << c.native;
    EXPECT_TRUE(url.isLocalFile()) << c.native;
    EXPECT_EQ(url.toEncoded(), c.encoded) << c.native;
  }
}

}  // namespace
