/*
 * Pins down how tags and the file name combine into the audio info used for matching, and which
 * extensions count as audio. Most checks go through audioInfoFromTags() with tags built in memory,
 * so no sound file is read. The paths are plain strings from which title and artist may be taken.
 */
#include "app/src/logic/media/audio_files.h"
#include "app/src/logic/media/audio_tags.h"
#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

namespace {

// A blank title and an empty one differ: three spaces make the file be skipped, while an empty
// string counts as no title and lets the name step in. Title and artist fall back separately, so a
// tagged artist can stand beside a title from the name.
TEST(AudioInfoFromTags, TitleFallbackAndTrimming) {
  struct Case {
    const char* label;
    QString path;
    std::optional<AudioTags> tags;
    std::optional<QString> title;  // nullopt: the file is skipped
    std::optional<QString> artist;
    bool titleFromName = false;
  };
  // Passing nullopt leaves a tag absent, while QString() makes it present but empty; the cases
  // rely on that difference.
  const auto tags = [](std::optional<QString> title, std::optional<QString> artist) {
    AudioTags t;
    t.title = std::move(title);
    t.artist = std::move(artist);
    return t;
  };
  const Case cases[] = {
      {"no tags: the name gives both", "/m/Queen - Bohemian Rhapsody.mp3", std::nullopt,
       QStringLiteral("Bohemian Rhapsody"), QStringLiteral("Queen"), true},
      {"tags trimmed", "/m/x.mp3", tags(QStringLiteral("  Song \t"), QStringLiteral(" Band ")), QStringLiteral("Song"),
       QStringLiteral("Band")},
      {"blank title skips, name unused", "/m/Queen - Bohemian Rhapsody.mp3", tags(QStringLiteral("   "), std::nullopt),
       std::nullopt, std::nullopt},
      {"empty title uses the name", "/m/A - B.mp3", tags(QString(), std::nullopt), QStringLiteral("B"),
       QStringLiteral("A"), true},
      {"tag artist wins over the name", "/m/A - B.mp3", tags(std::nullopt, QStringLiteral("Tagged")),
       QStringLiteral("B"), QStringLiteral("Tagged"), true},
      {"empty tag artist stays empty", "/m/A - B.mp3", tags(std::nullopt, QString()), QStringLiteral("B"), QString(), true},
      {"name without a title", "/m/Artist - .mp3", std::nullopt, std::nullopt, std::nullopt},
      {"name of only an extension", "/m/.mp3", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<AudioFileInfo> info = audioInfoFromTags(c.path, c.tags);
    // Stops the test on a mismatch, so that past the next line both the result and c.title hold a
    // value and can be dereferenced.
    ASSERT_EQ(info.has_value(), c.title.has_value()) << c.label;
    if (!info) continue;
    EXPECT_EQ(info->title, *c.title) << c.label;
    // Compares the optionals themselves, so an empty artist and an absent one are not taken for
    // equal.
    EXPECT_EQ(info->artist, c.artist) << c.label;
    EXPECT_EQ(info->titleFromFileName, c.titleFromName) << c.label;
  }
}

TEST(AudioInfoFromTags, CarriesTheOtherFieldsAndTrimsTheAlbum) {
  AudioTags tags;
  tags.title = QStringLiteral("Song");
  tags.album = QStringLiteral(" Album ");
  tags.year = 1999;
  tags.genre = QStringLiteral("Jazz");
  tags.duration = Milliseconds(123456);
  tags.bitrateKbps = 320;
  const std::optional<AudioFileInfo> info = audioInfoFromTags(QStringLiteral("/m/x.flac"), tags);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->album, QStringLiteral("Album"));
  EXPECT_EQ(info->year, 1999);
  EXPECT_EQ(info->genre, QStringLiteral("Jazz"));
  EXPECT_EQ(info->duration, Milliseconds(123456));
  EXPECT_EQ(info->bitrateKbps, 320);
  // Neither the tags nor the name "x" gives an artist, so the field must stay absent rather than
  // become an empty string.
  EXPECT_FALSE(info->artist.has_value());
}

TEST(AudioInfoFromTags, NameThatIsNotUtf8GivesAShowableTitle) {
  const QString path = pathFromNative("/m/Band - Caf\xe9.mp3");  // a lone Latin-1 byte
  // Guards the premise: the byte must have survived as an escape in the path, or the title check
  // below would prove nothing.
  ASSERT_TRUE(hasEscapedBytes(path));
  const std::optional<AudioFileInfo> info = audioInfoFromTags(path, std::nullopt);
  ASSERT_TRUE(info.has_value());
  // The escaped byte is shown as one replacement character, U+FFFD, in place of the é it stood for
  // in Latin-1.
  EXPECT_EQ(info->title, QStringLiteral("Caf") + QChar(0xFFFD));
  EXPECT_EQ(info->artist, QStringLiteral("Band"));
}

// Letter case is ignored and the last extension decides, so song.mp3.bak is refused. A dot in a
// folder name does not count, nor does a file called just mp3.
TEST(IsAudioFile, ByExtensionOfTheWholePath) {
  const std::pair<const char*, bool> cases[] = {
      {"/m/song.mp3", true},      {"/m/song.MP3", true},     {"/m/a.flac", true},  {"/m/a.ogg", true},
      {"/m/a.oga", true},         {"/m/a.m4a", true},        {"/m/a.mp4", true},   {"/m/a.wav", true},
      {"/m/a.wma", true},         {"/m/a.ApE", true},        {"/m/song.mp3.bak", false},
      {"/m/x.mp3/noext", false},  {"/m/a.opus", false},      {"/m/mp3", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(isAudioFile(QString::fromUtf8(path)), expected) << path;
}

}  // namespace
