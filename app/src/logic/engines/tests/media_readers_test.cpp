// The media readers module as the program loads it: it reads what the
// readers linked into this test read, and a module that cannot serve is an
// error value naming the file and why.
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/engines/tests/audio_fixtures.h"
#include "app/src/logic/engines/tests/sound_test_audio.h"
#include "app/src/logic/media/audio_tags.h"
#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/media/image_decode.h"
#include "app/src/logic/media/image_fingerprint.h"
#include "app/src/logic/media/media_readers.h"
#include "core/src/platform/file_system.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

QByteArray jpegOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  // A new QImage has uninitialised pixels, so the whole area is painted before the block is drawn.
  painter.fillRect(image.rect(), Qt::white);
  painter.fillRect(QRect(0, 0, width / 2, height / 3), Qt::darkBlue);
  // Drawing has to be finished before the image is saved.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

TEST(MediaReaders, TheProgramsModuleReadsWhatTheLinkedReadersRead) {
  const MediaReadersLoad& load = programMediaReaders();
  // Stops here with the load error, since the next line dereferences the readers.
  ASSERT_TRUE(load.readers) << load.error.toStdString();
  const MediaReaders& readers = *load.readers;

  const QByteArray jpeg = jpegOf(320, 240);
  const std::optional<ImageFingerprint> print = readers.imageFingerprint(jpeg, CancelToken());
  // The linked reader decodes at reduced scale because its hash must equal the module's. Changing
  // the scale on one side only could make them differ.
  const std::optional<ImageFingerprint> linked = fingerprintImage(jpeg, DecodeScale::reduced);
  ASSERT_TRUE(print && linked);
  EXPECT_EQ(print->hash, linked->hash);
  EXPECT_EQ(print->width, 320);
  EXPECT_EQ(print->format, QStringLiteral("jpeg"));
  EXPECT_FALSE(readers.imageFingerprint("not an image", CancelToken()));
  EXPECT_FALSE(readers.exceedsPixelBudget(jpeg));
  // Compares only whether EXIF data was found, not what it holds.
  EXPECT_EQ(readers.exif(jpeg).has_value(), extractExif(jpeg).has_value());

  TempTree tree;
  const QString song = scanPath(writeSong(tree, "song.mp3", 2, {{"title", "Song"}, {"artist", "Band"}}));
  const std::optional<AudioFileInfo> info = readers.audioInfo(localFileSystem(), song);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, QStringLiteral("Song"));
  EXPECT_EQ(info->artist, QStringLiteral("Band"));
  // Measured against the linked reader rather than a fixed number of seconds.
  EXPECT_EQ(info->duration, readAudioInfo(localFileSystem(), song)->duration);
  // No tags: the title comes from the file name, as the linked reader has it.
  const QString empty = scanPath(tree.write("Band - Empty.mp3", ""));
  // An empty file still yields a value, with the title flagged below as taken from the name.
  ASSERT_TRUE(readers.audioInfo(localFileSystem(), empty));
  EXPECT_EQ(readers.audioInfo(localFileSystem(), empty)->title, readAudioInfo(localFileSystem(), empty)->title);
  EXPECT_TRUE(readers.audioInfo(localFileSystem(), empty)->titleFromFileName);

  const QString tone = scanPath(encodeAudio(tree, "tone.flac", "sine=f=440:r=22050:d=5"));
  const SoundDecoding decoded = readers.soundFingerprint(localFileSystem(), tone, CancelToken());
  ASSERT_TRUE(decoded.fingerprint);
  EXPECT_EQ(decoded.stop, SoundDecoding::Stop::none);
  EXPECT_EQ(decoded.fingerprint->sampleRate, 22050);
  // Four bytes of a RIFF header hold no audio, so there is no fingerprint.
  EXPECT_FALSE(readers.soundFingerprint(localFileSystem(), scanPath(tree.write("noise.wav", "RIFF")), CancelToken())
                   .fingerprint);
  CancelToken cancelled;
  // Cancelled before the call. The stop reason is what tells this apart from a file that could not
  // be decoded.
  cancelled.cancel();
  EXPECT_EQ(readers.soundFingerprint(localFileSystem(), tone, cancelled).stop, SoundDecoding::Stop::cancelled);
}

TEST(MediaReaders, AModuleThatCannotServeIsAnErrorValue) {
  TempTree tree;
  const struct {
    const char* what;
    // The last path is a bare library name that the dynamic loader looks up itself. That library
    // does load, so its case reaches the later check and gets a different message.
    std::string path;
    const char* says;
  } cases[] = {
      {"missing", tree.path("nowhere/sorvinde-media.so"), "could not be loaded"},
      {"not a shared object", tree.write("text.so", "just text"), "could not be loaded"},
      {"another library", "libm.so.6", "not a media readers module"},
  };
  for (const auto& c : cases) {
    const MediaReadersLoad load = loadMediaReaders(c.path);
    EXPECT_FALSE(load.readers) << c.what;
    EXPECT_NE(load.error.toStdString().find(c.says), std::string::npos) << c.what << ": " << load.error.toStdString();
    // The path has to be in the message as well, so that a user can tell which file failed.
    EXPECT_NE(load.error.toStdString().find(c.path), std::string::npos) << c.what;
  }
}

}  // namespace
