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
  QtAudioPlayer player(localFileSystem());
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

}  // namespace
