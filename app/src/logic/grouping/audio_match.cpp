/*
 * Reduces song tags to plain words and measures how many words two keys share. audioMatchKey()
 * normalises artist and title and joins them into a key; keys are compared one pair at a time by
 * audioTokenSimilarity() or, when there are many, through AudioKeyTokens, which splits each key
 * once. parseAudioFilename() stands apart and returns its parts as written, not normalised. The
 * patterns and the word set are built on first use and shared by later calls.
 */
#include "app/src/logic/grouping/audio_match.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The dot is required: "(feat. x)" goes as a whole, while "(feat x)" loses only its brackets and
// the noise word later on and keeps "x".
const QRegularExpression& featuringInParentheses() {
  static const QRegularExpression re(QStringLiteral("\\((feat|ft|with)\\.[^)]*\\)"));
  return re;
}

const QRegularExpression& featuringInBrackets() {
  static const QRegularExpression re(QStringLiteral("\\[(feat|ft|with)\\.[^\\]]*\\]"));
  return re;
}

// PCRE2 works on code points here, so a character outside the basic plane is
// one match and becomes one space.
const QRegularExpression& notLetterNumberOrSpace() {
  static const QRegularExpression re(QStringLiteral("[^\\p{L}\\p{N}\\s]"),
                                     QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

const QRegularExpression& whitespaceRun() {
  static const QRegularExpression re(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

// Looked up after lower-casing and letter plaining, so an entry with capitals or accents from the
// table would never match. "4k" and "1080p" are listed because the digits-only test does not catch
// them.
const QSet<QString>& noiseWords() {
  static const QSet<QString> words{
      QStringLiteral("official"), QStringLiteral("video"),   QStringLiteral("audio"),
      QStringLiteral("lyrics"),   QStringLiteral("lyric"),   QStringLiteral("hd"),
      QStringLiteral("hq"),       QStringLiteral("4k"),      QStringLiteral("remaster"),
      QStringLiteral("remastered"), QStringLiteral("version"), QStringLiteral("edit"),
      QStringLiteral("explicit"), QStringLiteral("mv"),      QStringLiteral("clip"),
      QStringLiteral("1080p"),    QStringLiteral("720p"),    QStringLiteral("480p"),
      QStringLiteral("full"),     QStringLiteral("feat"),    QStringLiteral("ft"),
      QStringLiteral("widescreen"), QStringLiteral("sub"),   QStringLiteral("subs"),
      QStringLiteral("eng"),      QStringLiteral("rus"),     QStringLiteral("cover"),
      QStringLiteral("live")};
  return words;
}

bool isAsciiDigitsOnly(QStringView token) {
  for (QChar c : token) {
    if (c < u'0' || c > u'9') return false;
  }
  return !token.isEmpty();
}

// Every source letter lies in the basic plane, so a surrogate never matches
// and walking code units maps exactly what walking code points would.
char16_t plainLetter(char16_t c) {
  switch (c) {
    case u'á': case u'à': case u'ä': case u'â': case u'ã': case u'å': return u'a';
    case u'é': case u'è': case u'ë': case u'ê': return u'e';
    case u'í': case u'ì': case u'ï': case u'î': return u'i';
    case u'ó': case u'ò': case u'ö': case u'ô': case u'õ': case u'ő': return u'o';
    case u'ú': case u'ù': case u'ü': case u'û': case u'ű': return u'u';
    case u'ñ': return u'n';
    case u'ç': case u'ć': return u'c';
    case u'ý': case u'ÿ': return u'y';
    case u'š': return u's';
    case u'ž': return u'z';
    case u'ł': return u'l';
    case u'đ': return u'd';
    default: return c;
  }
}

// A lone surrogate is not a character PCRE2 accepts in a subject; it is
// neither letter, number nor space, so it becomes the space step 5 would give.
QString withoutLoneSurrogates(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A proper pair is stepped over as a unit, or its low half would be taken for a lone one next.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      text[i] = u' ';
    }
  }
  return text;
}

std::optional<QString> nonEmpty(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

QString stripDiacritics(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = QChar(plainLetter(c.unicode()));
  return out;
}

// The order matters: the patterns, letter table and noise words know only lower case, and the
// featuring parts must go while their brackets still stand. "Café del Mar (feat. X) [Official
// Video] 2004" becomes "cafe del mar". A text of only noise words and digits, such as "1999",
// comes out empty.
QString normalizeAudioText(const QString& text) {
  QString s = withoutLoneSurrogates(text.toLower().trimmed());
  s.replace(featuringInParentheses(), QStringLiteral(" "));
  s.replace(featuringInBrackets(), QStringLiteral(" "));
  s = stripDiacritics(s);
  s.replace(notLetterNumberOrSpace(), QStringLiteral(" "));

  QStringList kept;
  const QSet<QString>& noise = noiseWords();
  for (const QString& token : s.split(whitespaceRun(), Qt::SkipEmptyParts)) {
    if (noise.contains(token) || isAsciiDigitsOnly(token)) continue;
    kept.append(token);
  }
  return kept.join(u' ');
}

// An empty title gives "t:" even when the artist is known, so an artist alone never forms a key.
// Normalised text cannot contain "|", which keeps the border between the parts clear. No space
// surrounds it, so in "a:queen|bohemian rhapsody" the pieces compared later are "a:queen|bohemian"
// and "rhapsody".
QString audioMatchKey(const std::optional<QString>& artist, AudioMatchFields fields,
                      const std::optional<QString>& title) {
  const QString t = normalizeAudioText(title.value_or(QString()));
  if (fields != AudioMatchFields::title && !t.isEmpty()) {
    const QString a = normalizeAudioText(artist.value_or(QString()));
    if (!a.isEmpty()) return QStringLiteral("a:") + a + u'|' + t;
  }
  return QStringLiteral("t:") + t;
}

double audioTokenSimilarity(const QString& a, const QString& b) {
  const auto tokenSet = [](const QString& text) {
    QSet<QStringView> set;
    for (QStringView piece : QStringView(text).split(u' ', Qt::SkipEmptyParts)) set.insert(piece);
    return set;
  };
  const QSet<QStringView> left = tokenSet(a);
  const QSet<QStringView> right = tokenSet(b);
  if (left.isEmpty() || right.isEmpty()) return 0.0;
  qsizetype common = 0;
  for (QStringView token : left) common += right.contains(token) ? 1 : 0;
  // For "a b c" and "b c d" two pieces are common, so this is 3 + 3 - 2 = 4 and the result 0.5.
  const qsizetype all = left.size() + right.size() - common;
  return static_cast<double>(common) / static_cast<double>(all);
}

std::pair<std::optional<QString>, std::optional<QString>> parseAudioFilename(const QString& path) {
  // Either slash may end the folder part; with neither, -1 makes mid() start at 0.
  const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  QString name = path.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);

  const qsizetype separator = name.indexOf(QStringLiteral(" - "));
  // The first separator splits, so "A - B - C.mp3" gives artist "A" and title "B - C".
  if (separator <= 0) return {std::nullopt, nonEmpty(name.trimmed())};
  return {nonEmpty(name.left(separator).trimmed()), nonEmpty(name.mid(separator + 3).trimmed())};
}

// Ids are handed out in order of first appearance across all keys. Keys "a b a" and "b c" give ids
// 0 1 and 1 2 with starts 0, 2, 4; an empty key repeats the previous start. The views in the hash
// point into the keys, but only numbers outlive the constructor.
AudioKeyTokens::AudioKeyTokens(const QStringList& keys) {
  QHash<QStringView, std::uint32_t> idOf;
  starts_.reserve(keys.size() + 1);
  starts_.push_back(0);
  for (const QString& key : keys) {
    const std::size_t begin = ids_.size();
    for (QStringView piece : QStringView(key).split(u' ', Qt::SkipEmptyParts)) {
      auto it = idOf.constFind(piece);
      if (it == idOf.constEnd()) it = idOf.insert(piece, static_cast<std::uint32_t>(idOf.size()));
      ids_.push_back(*it);
    }
    std::sort(ids_.begin() + begin, ids_.end());
    ids_.erase(std::unique(ids_.begin() + begin, ids_.end()), ids_.end());
    starts_.push_back(ids_.size());
  }
}

// Both indexes must be below the number of keys; they are not checked. The walk relies on each
// list being ascending and free of repeats: the smaller id cannot occur further on in the other
// list, so its side moves on alone.
double AudioKeyTokens::similarity(std::size_t i, std::size_t j) const {
  const std::uint32_t* a = ids_.data() + starts_[i];
  const std::uint32_t* aEnd = ids_.data() + starts_[i + 1];
  const std::uint32_t* b = ids_.data() + starts_[j];
  const std::uint32_t* bEnd = ids_.data() + starts_[j + 1];
  const std::size_t sizeA = aEnd - a;
  const std::size_t sizeB = bEnd - b;
  if (sizeA == 0 || sizeB == 0) return 0.0;
  std::size_t common = 0;
  while (a != aEnd && b != bEnd) {
    if (*a < *b) {
      ++a;
    } else if (*b < *a) {
      ++b;
    } else {
      ++common;
      ++a;
      ++b;
    }
  }
  return static_cast<double>(common) / static_cast<double>(sizeA + sizeB - common);
}
