/*
 * Turns file records into the short texts of a row: name and folder, date, image and video lines
 * and audio tag pieces, and also words the minimum size note and the keep rules. The functions
 * keep no state; dates and byte sizes follow the locale passed in, while pixel dimensions are
 * plain digits. The video line and the audio pieces leave out missing values, and audio tags are
 * compared with those of the group's original through addTag().
 */
#include "app/src/ui/results_text.h"

#include "app/src/l10n/app_strings.h"
#include "app/src/l10n/format.h"

#include <QStringList>

#include <cmath>

namespace {

// The later of the two separators counts: in "C:\a/b.txt" they stand at 2 and 4, so the name
// starts at 5. With neither, both searches give -1 and fileNameOf() takes the text from 0.
qsizetype lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Adds a tag piece when the value is present and not empty; it differs when
// the original has a value (even an empty one) that is not this value.
void addTag(QList<TagPiece>& out, const std::optional<QString>& value, const std::optional<QString>& original,
            bool mark) {
  if (!value || value->isEmpty()) return;
  out.append({*value, mark && original && *original != *value});
}

std::optional<QString> yearText(const std::optional<int>& year) {
  if (!year) return std::nullopt;
  return QString::number(*year);
}

}  // namespace

QString fileNameOf(const QString& path) { return path.mid(lastSeparator(path) + 1); }

QString folderOf(const QString& path) {
  const qsizetype at = lastSeparator(path);
  return at < 0 ? QString() : path.left(at);
}

QString formatModified(const QDateTime& moment, const QLocale& locale) {
  if (!moment.isValid()) return QString();
  return formatDate(moment.date(), locale);
}

QString imageLine(const ImageFileInfo& info, const QLocale& locale) {
  // Pixel dimensions stay plain digits ("4000 × 3000"), as pictures are named.
  return QStringLiteral("%1 × %2 · %3 · %4")
      .arg(QString::number(info.width), QString::number(info.height), info.format.toUpper(),
           formatBytes(info.fileSize, locale));
}

QString videoLine(const VideoFileInfo& info, const QLocale& locale) {
  QStringList parts;
  if (info.width > 0 && info.height > 0) {
    parts << QStringLiteral("%1 × %2").arg(QString::number(info.width), QString::number(info.height));
  }
  if (!info.codec.isEmpty()) parts << info.codec.toUpper();
  if (info.frameRate > 0) {
    // Two decimals only where the rate needs them (29.97, but 25).
    const double rounded = std::round(info.frameRate * 100) / 100;
    // A rate of 25.004 rounds to 25 and is shown without decimals; 23.976 rounds to 23.98 and
    // keeps two.
    const int decimals = rounded == std::round(rounded) ? 0 : 2;
    parts << locale.toString(rounded, 'f', decimals) + QStringLiteral(" fps");
  }
  if (info.duration.count() > 0) parts << formatDuration(info.duration);
  if (info.bitrateKbps) parts << locale.toString(*info.bitrateKbps) + QStringLiteral(" kbps");
  return parts.join(QStringLiteral(" · "));
}

QList<TagPiece> audioTagPieces(const AudioFileInfo& info, const AudioFileInfo* original, bool isOriginalRow) {
  const bool mark = original != nullptr && !isOriginalRow;
  const AudioFileInfo none;
  // `none` stands in when there is no original, so the fields below can be read without a check;
  // `mark` is false then, and no piece differs.
  const AudioFileInfo& o = original ? *original : none;
  QList<TagPiece> out;
  // An original with an empty title still counts as having one, so a copy titled "Song" is marked;
  // an artist the original lacks marks nothing.
  addTag(out, info.title, original ? std::optional<QString>(o.title) : std::nullopt, mark);
  addTag(out, info.artist, o.artist, mark);
  addTag(out, info.album, o.album, mark);
  addTag(out, yearText(info.year), yearText(o.year), mark);
  addTag(out, info.genre, o.genre, mark);
  if (info.duration) out.append({formatDuration(*info.duration), false});
  if (info.bitrateKbps) out.append({QStringLiteral("%1 kbps").arg(*info.bitrateKbps), false});
  return out;
}

bool isSimilarKind(const DuplicateFile& file) { return !std::holds_alternative<std::monostate>(file.info.value()); }

QString belowMinSizeText(const AppStrings& strings, const ScanStats& stats, const ScanOptions& options) {
  std::int64_t limit = 0;
  // Options of other modes match neither type and leave the limit at 0, which gives the empty
  // text.
  if (const auto* exact = std::get_if<ExactScanOptions>(&options)) limit = exact->minSize;
  if (const auto* images = std::get_if<ImageScanOptions>(&options)) limit = images->minSize;
  if (limit <= 0 || stats.filesBelowMinSize <= 0) return {};
  return strings.belowMinSizeNote(stats.filesBelowMinSize, kbytes(limit, strings.locale()));
}

QString keepRuleText(const AppStrings& s, KeepRule rule) {
  switch (rule) {
    case KeepRule::oldest: return s.keepOldest();
    case KeepRule::newest: return s.keepNewest();
    case KeepRule::largest: return s.keepLargest();
    case KeepRule::resolution: return s.keepResolution();
    case KeepRule::bitrate: return s.keepBitrate();
    case KeepRule::longest: return s.keepLongest();
    case KeepRule::shortestPath: return s.keepShortestPath();
    case KeepRule::firstFolder: return s.keepFirstFolder();
  }
  // Reached only for a value outside the cases above, since each of them returns.
  return s.keepOldest();
}
