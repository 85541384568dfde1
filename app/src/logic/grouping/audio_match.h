#pragma once
// Text functions behind music matching: a tag's comparable normal form, the
// match key songs are bucketed under, how alike two keys are, and artist and
// title guessed from a file name. Pure and deterministic (no locale), safe to
// call from any thread.
#include "app/src/logic/scan/models.h"

#include <QString>

#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Lower-cases, drops "(feat. ...)" style parts, plain-letters the accented
// lower-case letters of a fixed table, turns everything but letters, numbers
// and whitespace into spaces, and keeps the words that are neither noise
// words ("official", "remastered", ...) nor digits only, joined by one space.
QString normalizeAudioText(const QString& text);

// Replaces the accented lower-case letters of the fixed table by plain ones;
// every other character, upper-case accented letters included, is kept.
QString stripDiacritics(const QString& text);

// "a:" + artist + "|" + title when both take part and are non-empty after
// normalisation, else "t:" + title (possibly just "t:"). Absent = empty.
QString audioMatchKey(const std::optional<QString>& artist, AudioMatchFields fields,
                      const std::optional<QString>& title);

// Jaccard index of the sets of pieces between single spaces (empty pieces
// dropped); 0.0 when either set is empty.
double audioTokenSimilarity(const QString& a, const QString& b);

// Many keys split once into sorted token ids, so that comparing two of them
// is a merge of two short lists with no allocation. similarity(i, j) gives
// exactly audioTokenSimilarity(keys[i], keys[j]), the same double.
class AudioKeyTokens {
 public:
  explicit AudioKeyTokens(const QStringList& keys);
  double similarity(std::size_t i, std::size_t j) const;

 private:
  std::vector<std::uint32_t> ids_;    // each key's distinct token ids, ascending
  std::vector<std::size_t> starts_;   // key i owns ids_[starts_[i], starts_[i + 1])
};

// (artist, title) from "Artist - Title.ext"; the name alone is the title when
// there is no " - " after its first character. Empty parts are absent.
std::pair<std::optional<QString>, std::optional<QString>> parseAudioFilename(const QString& path);
