/*
 * Checks the text rules that turn audio tags and file names into comparable keys, and the score
 * given to two such keys. The tests follow the path of the data: text is normalized and its
 * accents mapped, artist and title become one prefixed key, and keys are compared by the tokens
 * they share. Most tests walk a table of inputs and expected results. The similarity table serves
 * two tests, because one result can be computed by two routes that must agree to the last bit.
 */
#include "app/src/logic/grouping/audio_match.h"

#include <gtest/gtest.h>

namespace {

// Both strings go through QString::fromUtf8, so characters outside ASCII can be given as raw UTF-8
// bytes.
struct TextCase {
  const char* input;  // UTF-8
  const char* expected;
};

TEST(NormalizeAudioText, Cases) {
  // The first row shows the steps together: the bracketed "feat." part goes whole, "Official" and
  // "Video" go as noise words, and the remaining punctuation collapses to single spaces, which
  // leaves "artist song".
  const TextCase cases[] = {
      {"Artist - Song (feat. Someone) [Official Video]", "artist song"},
      {"Song (Remastered 2011)", "song"},
      {"Song (Remix)", "song remix"},
      {"Song (with Someone)", "song with someone"},
      {"Song (With. Someone) tail", "song tail"},
      {"Song [ft. Someone] tail", "song tail"},
      {"Song (feat Someone)", "song someone"},          // no period: only the noise word goes
      {"Song ( feat. Someone)", "song someone"},        // the word must follow the bracket
      {"Song (feat. A) (Remix) (ft. B)", "song remix"},  // each part ends at its own bracket
      {"Song (feat. Unclosed", "song unclosed"},
      {"Beyoncé", "beyonce"},
      {"Motörhead", "motorhead"},
      {"Ørjan", "ørjan"},
      {"ÉTÉ", "ete"},  // lower-cased before the table applies
      {"Dvořák Straße Łódź", "dvořak straße lodź"},
      {"Official Video 2020", ""},
      {"01 Intro", "intro"},
      {"4K 1080p HD Mix", "mix"},
      {"2pac 50cent", "2pac 50cent"},
      {"Track ² ٣", "track ² ٣"},  // only 0-9 count as digits
      {"AC/DC", "ac dc"},
      {"T.N.T.", "t n t"},
      {"Rock'n'Roll & Blues", "rock n roll blues"},
      {"  Song\tTwo\u00A0Three\n ", "song two three"},
      {"Song \xF0\x9F\x8E\xB5 Title", "song title"},       // a symbol outside the basic plane is one space
      {"\xF0\x90\x90\x80 Deseret", "\xF0\x90\x90\xA8 deseret"},  // letter outside the basic plane, lower-cased
      {"", ""},
      {"   ", ""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(normalizeAudioText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
  }
}

// Index 2 is the space of "ab cd". It becomes a low surrogate with no high one before it, set
// directly in the QString because UTF-8 decoding would not yield one. The expected text has the
// space back, so half a pair must act as a separator.
TEST(NormalizeAudioText, LoneSurrogateIsNotALetter) {
  QString text = QStringLiteral("ab cd");
  text[2] = QChar(0xDC81);
  EXPECT_EQ(normalizeAudioText(text), QStringLiteral("ab cd"));
}

TEST(StripDiacritics, MapsExactlyTheTable) {
  EXPECT_EQ(stripDiacritics(QString::fromUtf8("áàäâãå éèëê íìïî óòöôõő úùüûű ñ çć ýÿ š ž ł đ")),
            QStringLiteral("aaaaaa eeee iiii oooooo uuuuu n cc yy s z l d"));
  // Capitals must pass through unchanged, so a caller has to lower-case first. Letters outside the
  // table stay too, which is why the normalized "Łódź" above ends in "ź".
  const QString untouched = QString::fromUtf8("ÁÉÖ øæßčřąęśźżń abc \xF0\x90\x90\xA8 \xF0\x9F\x8E\xB5");
  EXPECT_EQ(stripDiacritics(untouched), untouched);
}

// The artist takes part only when it was asked for, is present and still has text after
// normalizing; otherwise the key falls back to "t:" and the title. An empty title gives a bare
// "t:" even beside a usable artist such as Queen.
TEST(AudioMatchKey, Cases) {
  struct Case {
    std::optional<QString> artist;
    AudioMatchFields fields;
    std::optional<QString> title;
    QString expected;
  };
  const Case cases[] = {
      {QStringLiteral("AC/DC"), AudioMatchFields::titleArtist, QStringLiteral("T.N.T."), QStringLiteral("a:ac dc|t n t")},
      {QStringLiteral("AC/DC"), AudioMatchFields::title, QStringLiteral("T.N.T."), QStringLiteral("t:t n t")},
      {std::nullopt, AudioMatchFields::titleArtist, QStringLiteral("T.N.T."), QStringLiteral("t:t n t")},
      {QStringLiteral("Official HD"), AudioMatchFields::titleArtist, QStringLiteral("T.N.T."), QStringLiteral("t:t n t")},
      {QStringLiteral("Queen"), AudioMatchFields::titleArtist, QStringLiteral("Official Video 2020"), QStringLiteral("t:")},
      {std::nullopt, AudioMatchFields::title, std::nullopt, QStringLiteral("t:")},
      {QStringLiteral("Sigur Rós"), AudioMatchFields::titleArtist, QStringLiteral("Hoppípolla (Live)"),
       QStringLiteral("a:sigur ros|hoppipolla")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audioMatchKey(c.artist, c.fields, c.title), c.expected) << c.expected.toStdString();
  }
}

// The expected score is the number of shared tokens divided by the distinct tokens of both keys.
// "t:hello world" and "t:hello world remix" share 2 of 3, hence 2/3. Two keys without tokens score
// 0, not 1.
struct SimilarityCase {
  const char* a;
  const char* b;
  double expected;
};

const SimilarityCase kSimilarityCases[] = {
    {"a:queen|bohemian rhapsody", "a:queen|bohemian rhapsody", 1.0},
    {"t:", "t:", 1.0},
    {"t:hello world", "t:hello world remix", 2.0 / 3.0},
    {"t:a b", "a:q|a b", 1.0 / 3.0},  // the prefix sticks to the first token
    {"t:one", "t:two", 0.0},
    {"", "t:x", 0.0},
    {"", "", 0.0},
    {"t:a a a", "t:a", 1.0 / 2.0},  // a set: repeats count once
    {"t:a  b ", "t:a b", 1.0},      // single-space split, empty pieces dropped
    {"t:a\tb", "t:a b", 0.0},       // only the plain space separates
};

TEST(AudioTokenSimilarity, Cases) {
  for (const SimilarityCase& c : kSimilarityCases) {
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    EXPECT_DOUBLE_EQ(audioTokenSimilarity(a, b), c.expected) << c.a << " / " << c.b;
    // Swapping the arguments must not change even the last bit, so this compares exactly, while
    // the line above allows a few units of rounding.
    EXPECT_EQ(audioTokenSimilarity(a, b), audioTokenSimilarity(b, a)) << c.a << " / " << c.b;
  }
}

// The engine compares pairs through AudioKeyTokens; thresholds are compared
// on the exact double, so both must give bit-identical values.
TEST(AudioKeyTokens, AgreesExactlyWithTokenSimilarity) {
  QStringList keys;
  for (const SimilarityCase& c : kSimilarityCases) {
    keys << QString::fromUtf8(c.a) << QString::fromUtf8(c.b);
  }
  // Longer keys with a less simple ratio: 6 and 8 tokens, of which "a:x", "q", "r" and "s" are
  // shared, give 4/10.
  keys << QStringLiteral("a:x y z|p q r s") << QStringLiteral("a:x y|p q r s t u v");
  const AudioKeyTokens tokens(keys);
  // Covers both orders of a pair and a key against itself, by index into the same list the tokens
  // were built from.
  for (qsizetype i = 0; i < keys.size(); ++i) {
    for (qsizetype j = 0; j < keys.size(); ++j) {
      EXPECT_EQ(tokens.similarity(i, j), audioTokenSimilarity(keys[i], keys[j])) << keys[i].toStdString() << " / "
                                                                                   << keys[j].toStdString();
    }
  }
}

TEST(ParseAudioFilename, Cases) {
  struct Case {
    QString path;
    std::optional<QString> artist;
    std::optional<QString> title;
  };
  // The first " - " splits the name, so "A - B - C" keeps "B - C" as its title. A separator at the
  // very start does not split: " - Title" becomes the title "- Title", while one more space in
  // front gives a blank artist, reported as absent.
  const Case cases[] = {
      {QStringLiteral("C:\\Music\\Queen - Bohemian Rhapsody.mp3"), QStringLiteral("Queen"),
       QStringLiteral("Bohemian Rhapsody")},
      {QStringLiteral("D:/x/01 - Intro.flac"), QStringLiteral("01"), QStringLiteral("Intro")},
      {QStringLiteral("song.mp3"), std::nullopt, QStringLiteral("song")},
      {QStringLiteral("/m/ - Title.mp3"), std::nullopt, QStringLiteral("- Title")},
      {QStringLiteral("/m/  - Title.mp3"), std::nullopt, QStringLiteral("Title")},
      {QStringLiteral("A - B - C.wav"), QStringLiteral("A"), QStringLiteral("B - C")},
      {QStringLiteral("/m/Artist - .mp3"), QStringLiteral("Artist"), std::nullopt},
      {QStringLiteral("/m/.mp3"), std::nullopt, std::nullopt},
      {QStringLiteral("/m/Artist -Title.mp3"), std::nullopt, QStringLiteral("Artist -Title")},
      {QStringLiteral("/m.d/no extension"), std::nullopt, QStringLiteral("no extension")},
      {QStringLiteral("/m/a.b.c - d.e.ogg"), QStringLiteral("a.b.c"), QStringLiteral("d.e")},
      {QStringLiteral("/m/"), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto [artist, title] = parseAudioFilename(c.path);
    EXPECT_EQ(artist, c.artist) << c.path.toStdString();
    EXPECT_EQ(title, c.title) << c.path.toStdString();
  }
}

}  // namespace
