// Tag reading on real files made by ffmpeg, in every container the fixtures
// can write, plus the broken files a music folder tends to hold.
#include "app/src/logic/media/audio_tags.h"
#include "app/src/logic/engines/tests/audio_fixtures.h"
#include "core/src/platform/native_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

QString lossless(const std::string& nativePath) { return pathFromNative(nativePath); }

// The spaces around the title and the full date are deliberate: the test expects the title trimmed
// and the year 1975 taken out of "1975-10-31".
const SongTags kFullTags = {{"title", "  Bohemian Rhapsody "}, {"artist", "Queen"}, {"album", "A Night at the Opera"},
                            {"date", "1975-10-31"},           {"genre", "Rock"}};

class AudioTagsFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempTree tree;
};

TEST_P(AudioTagsFileTest, ReadsEveryFieldOfEachContainer) {
  const std::string extension = GetParam();
  const QString path = lossless(writeSong(tree, "song" + extension, 3.0, kFullTags));

  const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), path);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->title, QStringLiteral("Bohemian Rhapsody"));
  EXPECT_EQ(info->artist, QStringLiteral("Queen"));
  EXPECT_EQ(info->album, QStringLiteral("A Night at the Opera"));
  EXPECT_EQ(info->year, 1975);
  EXPECT_EQ(info->genre, QStringLiteral("Rock"));
  ASSERT_TRUE(info->duration.has_value());
  EXPECT_NEAR(static_cast<double>(info->duration->count()), 3000.0, 250.0);  // encoder padding
  ASSERT_TRUE(info->bitrateKbps.has_value());
  EXPECT_GT(*info->bitrateKbps, 0);
  EXPECT_LT(*info->bitrateKbps, 1000);  // kbit/s, not bit/s
}

INSTANTIATE_TEST_SUITE_P(Containers, AudioTagsFileTest, ::testing::Values(".mp3", ".flac", ".ogg", ".m4a", ".wav"));

TEST(AudioTagsFile, NameThatIsNotUtf8StillOpens) {
  TempTree tree;
  // 0xe9 followed by a space and a lone 0xff are both invalid in UTF-8, so this name cannot pass
  // through an ordinary QString conversion unharmed.
  const QString path = lossless(writeSong(tree, "caf\xe9 \xff.flac", 1.0, {{"title", "Tagged"}}));
  // Makes sure the path really carries escaped bytes; without them the rest of the test would
  // prove nothing about such names.
  ASSERT_TRUE(hasEscapedBytes(path));
  const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), path);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->title, QStringLiteral("Tagged"));
  EXPECT_TRUE(info->duration.has_value());
}

TEST(AudioTagsFile, UntaggedSongFallsBackToItsName) {
  TempTree tree;
  // No tags are passed, so both expected values can come only from splitting the name at " - ":
  // artist before it, title after it.
  const QString path = lossless(writeSong(tree, "Queen - Bohemian Rhapsody.flac", 1.0));
  const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), path);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->title, QStringLiteral("Bohemian Rhapsody"));
  EXPECT_EQ(info->artist, QStringLiteral("Queen"));
  EXPECT_TRUE(info->duration.has_value());  // the tags were read, they just hold no title
}

TEST(AudioTagsFile, RawId3Values) {
  TempTree tree;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> frames;
    QString title;
    std::optional<QString> genre;
  };
  // With its encoding byte this makes a frame body of 10,485,761 bytes, large but still within the
  // 268,435,455 that a sync-safe size can hold.
  const std::string huge(10 * 1024 * 1024, 'x');
  // Values with a NUL inside are built with an explicit length, since a plain literal would end
  // there: "Rock\0Pop" is 4 + 1 + 3 = 8 bytes. Of those two genres the first is expected. The
  // cover case puts 10 MiB of picture data in the tag and checks that the title is still read.
  const Case cases[] = {
      // The reader drops a value that is not UTF-8 whole; the name stands in.
      {"invalid_utf8.mp3", {{"TIT2", id3Utf8Text("Bad \xff\xfe Bytes \xc3")}}, QStringLiteral("invalid_utf8"),
       std::nullopt},
      {"first_genre.mp3", {{"TIT2", id3Utf8Text("Song")}, {"TCON", id3Utf8Text(std::string("Rock\0Pop", 8))}},
       QStringLiteral("Song"), QStringLiteral("Rock")},
      {"huge_title.mp3", {{"TIT2", id3Utf8Text(huge)}}, QString::fromStdString(huge), std::nullopt},
      {"huge_cover.mp3",
       {{"TIT2", id3Utf8Text("Covered")}, {"APIC", std::string("\x00image/png\x00\x03\x00", 13) + huge}},
       QStringLiteral("Covered"), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), lossless(writeMp3WithRawId3(tree, c.name, c.frames)));
    ASSERT_TRUE(info.has_value()) << c.name;
    EXPECT_EQ(info->title, c.title) << c.name;
    // Both sides are optionals, so a nullopt case demands that no genre is reported, not that it
    // is an empty string.
    EXPECT_EQ(info->genre, c.genre) << c.name;
    // A duration shows that the reader also got past the tag to the audio, which matters most for
    // the cases with 10 MiB in front of it.
    EXPECT_TRUE(info->duration.has_value()) << c.name;
  }
}

TEST(AudioTagsFile, EmbeddedNulEndsTheValue) {
  TempTree tree;
  const std::string path =
      writeMp3WithRawId3(tree, "nul.mp3", {{"TIT2", id3Utf8Text(std::string("First\0Second", 12))},
                                           {"TPE1", id3Utf8Text(std::string("\0Hidden", 7))}});
  const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), lossless(path));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->title, QStringLiteral("First"));
  EXPECT_FALSE(info->title.contains(QChar(u'\0')));
  // The artist value starts with a NUL, so nothing precedes the cut. The test leaves open whether
  // that gives no artist or some other value, as long as no NUL gets through.
  if (info->artist) {
    EXPECT_FALSE(info->artist->contains(QChar(u'\0')));
  }
}

// Broken files are skipped or fall back to their names; none may crash or
// hang the reader.
TEST(AudioTagsFile, BrokenFilesFallBackToTheirNames) {
  TempTree tree;
  const std::string song = writeSong(tree, "source.mp3", 2.0, {{"title", "Whole"}});
  std::string songBytes;
  {
    std::ifstream in(song, std::ios::binary);
    songBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // An ID3 header that promises far more tag than the file holds.
  const std::string overlong = std::string("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) + "TIT2";

  struct Case {
    std::string name;
    std::string bytes;
    QString title;
    std::optional<QString> artist;
  };
  const QString band = QStringLiteral("Band");
  // Most cases start like their format and then stop or turn to nonsense, so a check of the first
  // bytes alone would not reject them. The overlong tag claims 268,435,455 bytes while four
  // follow. The truncated song keeps its first third, enough to hold the small tag that ffmpeg
  // writes at the front of an MP3.
  const Case cases[] = {
      {"Band - Text.mp3", "this is not audio at all\n", "Text", band},
      {"Band - Text.flac", "fLaC but nothing after the marker", "Text", band},
      {"Band - Text.ogg", std::string(1, 'O'), "Text", band},
      {"Band - Text.m4a", std::string(4096, '\0'), "Text", band},
      {"Band - Text.wav", "RIFF\xff\xff\xff\xffWAVEfmt ", "Text", band},
      {"Band - Text.ape", "MAC ", "Text", band},
      {"Band - Overlong.mp3", overlong, "Overlong", band},
      // The tag at the front survives the cut; the title comes from it.
      {"Band - Truncated.mp3", songBytes.substr(0, songBytes.size() / 3), "Whole", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<AudioFileInfo> info = readAudioInfo(localFileSystem(), lossless(tree.write(c.name, c.bytes)));
    // Even a file with no readable audio must yield an info object, because the name alone can
    // fill it.
    ASSERT_TRUE(info.has_value()) << c.name;
    EXPECT_EQ(info->title, c.title) << c.name;
    // The truncated song expects no artist although its name starts with "Band - ": once a title
    // is read from the tag, the name is not used to fill in the artist.
    EXPECT_EQ(info->artist, c.artist) << c.name;
  }
  // This calls readAudioTags instead of readAudioInfo, and a file that does not exist gives no
  // tags at all.
  EXPECT_FALSE(readAudioTags(localFileSystem(), lossless(tree.path("missing.mp3"))).has_value());
}

}  // namespace
