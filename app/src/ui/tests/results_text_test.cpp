/*
 * Checks the functions that turn paths, dates and media details into the text of a row. Locales
 * are passed in, so the results do not depend on the machine's settings. Details that are unknown
 * drop out together with their separator, and tag pieces carry a flag that says whether they
 * differ from the original's.
 */
#include "app/src/ui/results_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The last separator of either kind splits the path, so mixed Windows paths work too. A file
// directly under the root has an empty folder, not "/".
TEST(ResultsText, NameAndFolder) {
  const struct {
    const char* path;
    const char* name;
    const char* folder;
  } cases[] = {
      {"/music/a/song.mp3", "song.mp3", "/music/a"},
      {"C:\\Photos\\img.jpg", "img.jpg", "C:\\Photos"},
      {"C:\\mixed/dir\\x.bin", "x.bin", "C:\\mixed/dir"},
      {"/top.txt", "top.txt", ""},
      {"bare.txt", "bare.txt", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileNameOf(c.path), QString(c.name)) << c.path;
    EXPECT_EQ(folderOf(c.path), QString(c.folder)) << c.path;
  }
}

TEST(ResultsText, DatesAndImageLine) {
  const QLocale sv(QStringLiteral("sv")), de(QStringLiteral("de"));
  EXPECT_EQ(formatModified(QDateTime(QDate(2024, 3, 7), QTime(23, 59)), sv), "2024-03-07");
  // The year is padded to four digits.
  EXPECT_EQ(formatModified(QDateTime(QDate(999, 12, 1), QTime(0, 0)), sv), "0999-12-01");
  EXPECT_EQ(formatModified(QDateTime(QDate(2024, 3, 7), QTime(23, 59)), de), "07.03.2024");
  // An invalid date gives empty text.
  EXPECT_EQ(formatModified(QDateTime(), de), "");
  // Sizes count in units of 1024: 2202009 / 1048576 is about 2.1. The no-break space keeps number
  // and unit on one line.
  EXPECT_EQ(imageLine(ImageFileInfo{4000, 3000, "jpeg", 2202009, std::nullopt}, QLocale::c()),
            QString::fromUtf8("4000 × 3000 · JPEG · 2.1\u00A0MB"));
  EXPECT_EQ(imageLine(ImageFileInfo{4000, 3000, "jpeg", 2202009, std::nullopt}, de),
            QString::fromUtf8("4000 × 3000 · JPEG · 2,1\u00A0MB"));
}

// Lengths are cut to whole seconds, 62500 ms giving 01:02, and gain an hour part when needed: 3725
// s is 1:02:05. Rates keep at most two decimals, so 25.0 becomes 25. The bit rate follows the
// locale's digit grouping, 12.000 in German. An empty codec, a rate of 0 and a missing bit rate
// are left out.
TEST(ResultsText, VideoLineLeavesOutWhatIsUnknown) {
  const QLocale de(QStringLiteral("de"));
  const struct {
    const char* name;
    VideoFileInfo info;
    const QLocale locale;
    const char* expected;
  } cases[] = {
      {"everything, fractional rate", {62500ms, 1920, 1080, "h264", 29.97003, 4500, {}}, QLocale::c(),
       "1920 × 1080 · H264 · 29.97 fps · 01:02 · 4500 kbps"},
      {"whole rate, German digits", {3725000ms, 640, 360, "hevc", 25.0, 12000, {}}, de,
       "640 × 360 · HEVC · 25 fps · 1:02:05 · 12.000 kbps"},
      {"rate, bit rate and codec unknown", {9000ms, 320, 180, "", 0.0, std::nullopt, {}}, QLocale::c(),
       "320 × 180 · 00:09"},
  };
  for (const auto& c : cases) EXPECT_EQ(videoLine(c.info, c.locale), QString::fromUtf8(c.expected)) << c.name;
}

// A piece is marked when the original has a value for that tag and it is another one.
TEST(ResultsText, TagLineMarksWhatDiffersFromTheOriginal) {
  AudioFileInfo original;
  original.title = "Song";
  original.artist = "Band";
  original.year = 1999;
  original.duration = 185s;
  AudioFileInfo copy = original;
  copy.artist = "Band feat. X";  // differs
  copy.album = "Live";           // the original has no album: plain
  copy.year = 1999;
  copy.genre = "";               // empty: left out
  copy.bitrateKbps = 320;

  // The last argument says whether the row is the original's own; when true, nothing is marked.
  const QList<TagPiece> pieces = audioTagPieces(copy, &original, false);
  // The bit rate is plain because the original has none; 185 s reads 03:05.
  const QList<TagPiece> expected{{"Song", false},  {"Band feat. X", true}, {"Live", false},
                                 {"1999", false},  {"03:05", false},       {"320 kbps", false}};
  EXPECT_EQ(pieces, expected);

  // The original's own row marks nothing, even against itself.
  for (const TagPiece& piece : audioTagPieces(copy, &original, true)) EXPECT_FALSE(piece.differs);

  // Years compare as text; an empty artist on the original still differs.
  AudioFileInfo blankArtist = original;
  // Present but empty, unlike the album, which is absent and therefore marks nothing.
  blankArtist.artist = QString("");
  copy.year = 2001;
  const QList<TagPiece> second = audioTagPieces(copy, &blankArtist, false);
  // Pieces come as title, artist, album, year, so 1 is the artist and 3 the year.
  EXPECT_TRUE(second[1].differs);
  EXPECT_EQ(second[3], (TagPiece{"2001", true}));
}

}  // namespace
